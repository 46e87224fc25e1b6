// The sign-in with Apple and with Google in the browser, driven as the application drives
// them: a fake browser, the manual clock, and for Google a real fake provider on 127.0.0.1.
#include "CadroCore/account/AppleWebSignIn.h"
#include "CadroCore/account/BrowserLauncher.h"
#include "CadroCore/account/GoogleSignIn.h"
#include "tests/support/FakeBrowser.h"
#include "tests/support/ManualLiveClock.h"
#include "tests/support/RunningTask.h"
#include "tests/support/Wait.h"
#include "tests/support/oauth/FakeOAuthProvider.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace cadro;
using namespace cadro::test;
using namespace std::chrono_literals;

namespace {

// Decodes the value fully, so that it can be compared with plain text; a missing item gives an
// empty string.
QString queryOf(const QUrl &url, const char *name)
{
    return QUrlQuery(url).queryItemValue(QString::fromLatin1(name), QUrl::FullyDecoded);
}

const QUrl kApi("http://127.0.0.1:9/api");

using AppleOutcome = Expected<AppleWebSignIn::Result, AppleWebSignIn::Failure>;
using AppleFailure = AppleWebSignIn::Failure;

// Builds the whole expected failure, so that a comparison covers the message as well as the kind.
AppleFailure failure(AppleFailure::Kind kind, QString message = {})
{
    return AppleFailure{kind, std::move(message)};
}

// The clock and the browser are declared before the sign-in that is built from them, so they exist
// first and are destroyed last.
class AppleWebSignInTest : public ::testing::Test {
protected:
    ManualLiveClock clock;
    FakeBrowser browser;
    AppleWebSignIn apple{browser, clock};
};

TEST_F(AppleWebSignInTest, EachAttemptOpensFreshNonceAndState)
{
    // RunningTask lets the attempt wait while the test acts on it; after finish() succeeds, its
    // result is set.
    RunningTask<AppleOutcome> first(apple.signIn(kApi));
    RunningTask<AppleOutcome> second(apple.signIn(kApi));
    // Both pages have been opened by the time signIn first suspends, so nothing has to be awaited
    // here.
    ASSERT_EQ(browser.opened.size(), 2);
    const QUrl a = browser.opened[0], b = browser.opened[1];
    EXPECT_NE(queryOf(a, "state"), queryOf(b, "state"));
    EXPECT_NE(queryOf(a, "nonce"), queryOf(b, "nonce"));
    EXPECT_NE(queryOf(a, "state"), QString());

    // The second attempt overtook the first, which ends as a cancellation.
    ASSERT_TRUE(first.finish());
    EXPECT_EQ(first.result->error(), failure(AppleFailure::Kind::cancelled));
    // The first attempt's answer no longer counts; the second compares with its own state.
    EXPECT_TRUE(apple.takeCallback("cadro://auth/apple-web?state=" + queryOf(a, "state") + "&id_token=t1"));
    ASSERT_TRUE(second.finish());
    EXPECT_EQ(second.result->error(), failure(AppleFailure::Kind::invalidResponse));
}

TEST_F(AppleWebSignInTest, SuccessGivesTokenNameAndTheRawNonceBehindTheHash)
{
    RunningTask<AppleOutcome> attempt(apple.signIn(kApi));
    ASSERT_EQ(browser.opened.size(), 1);
    const QString state = queryOf(browser.opened[0], "state");
    // The name decodes to " Ada " and must come back trimmed.
    EXPECT_TRUE(apple.takeCallback("cadro://auth/apple-web?state=" + state + "&id_token=tok.en&name=%20Ada%20"));
    ASSERT_TRUE(attempt.finish());
    ASSERT_TRUE(attempt.result->hasValue());
    const auto &result = attempt.result->value();
    EXPECT_EQ(result.identityToken, "tok.en");
    EXPECT_EQ(result.displayName, QString("Ada"));
    // The page is given the hash, while the caller gets the raw nonce, from which the hash can be
    // computed again.
    EXPECT_EQ(AppleWebAuthorization::hashedNonce(result.rawNonce), queryOf(browser.opened[0], "nonce"));
    EXPECT_FALSE(apple.isWaiting());
    // A replayed answer finds nobody waiting.
    EXPECT_FALSE(apple.takeCallback("cadro://auth/apple-web?state=" + state + "&id_token=tok.en"));
}

// What a callback addressed to the web sign-in gives the waiting attempt; "STATE" stands
// for the attempt's own state.
TEST_F(AppleWebSignInTest, CallbackTable)
{
    using Kind = AppleFailure::Kind;
    // The state is checked before the rest: with a foreign state even a cancellation is an invalid
    // response. With the right state an error outweighs a token, and a missing or empty token is
    // judged last. The first row has the right state and a token, so its upper-case scheme is what
    // turns it down, although the link is still claimed.
    const struct {
        const char *callback;
        Kind kind;
        const char *message = "";
    } cases[] = {
        {"CADRO://auth/apple-web?state=STATE&id_token=t", Kind::invalidResponse},
        {"cadro://auth/apple-web?state=other&id_token=t", Kind::invalidResponse},
        {"cadro://auth/apple-web?id_token=t", Kind::invalidResponse},
        {"cadro://auth/apple-web?state=other&error=user_cancelled_authorize", Kind::invalidResponse},
        {"cadro://auth/apple-web?state=STATE&error=user_cancelled_authorize&id_token=t", Kind::cancelled},
        {"cadro://auth/apple-web?state=STATE&error=invalid_request", Kind::apple, "invalid_request"},
        {"cadro://auth/apple-web?state=STATE", Kind::invalidResponse},
        {"cadro://auth/apple-web?state=STATE&id_token=", Kind::invalidResponse},
    };
    for (const auto &c : cases) {
        // Each row needs an attempt of its own, because a claimed callback ends the wait.
        RunningTask<AppleOutcome> attempt(apple.signIn(kApi));
        const QString state = queryOf(browser.opened.last(), "state");
        // The replacement is case-sensitive, so the parameter name "state" stays as it is.
        EXPECT_TRUE(apple.takeCallback(QString::fromLatin1(c.callback).replace("STATE", state))) << c.callback;
        ASSERT_TRUE(attempt.finish()) << c.callback;
        ASSERT_FALSE(attempt.result->hasValue()) << c.callback;
        EXPECT_EQ(attempt.result->error(), failure(c.kind, c.message)) << c.callback;
    }
}

// Links of another host or path are not the sign-in's: the attempt keeps waiting, and
// the link goes on to the account links.
TEST_F(AppleWebSignInTest, ForeignLinksAreLeftToOthers)
{
    RunningTask<AppleOutcome> attempt(apple.signIn(kApi));
    const QString state = queryOf(browser.opened.last(), "state");
    // The last three carry the right state and still do not belong to the sign-in, because of the
    // host, the path or the scheme. A trailing slash already makes another path.
    const QStringList links{"cadro://auth/email/confirm?token=x", "cadro://other/apple-web?state=" + state,
                            "cadro://auth/apple-web/?state=" + state, "https://auth/apple-web?state=" + state};
    for (const QString &link : links)
        EXPECT_FALSE(apple.takeCallback(link)) << link.toStdString();
    EXPECT_TRUE(apple.isWaiting());
    apple.cancel();
    ASSERT_TRUE(attempt.finish());
}

TEST_F(AppleWebSignInTest, CancelAndTimeLimitEndTheWaitAsCancelled)
{
    RunningTask<AppleOutcome> cancelled(apple.signIn(kApi));
    apple.cancel();
    ASSERT_TRUE(cancelled.finish());
    EXPECT_EQ(cancelled.result->error(), failure(AppleFailure::Kind::cancelled));

    RunningTask<AppleOutcome> forgotten(apple.signIn(kApi));
    // One second short of the limit the attempt still waits; the next second reaches the limit
    // exactly and ends it.
    clock.advance(BrowserWait::limit - 1s);
    EXPECT_TRUE(apple.isWaiting());
    clock.advance(1s);
    ASSERT_TRUE(forgotten.finish());
    EXPECT_EQ(forgotten.result->error(), failure(AppleFailure::Kind::cancelled));
    EXPECT_FALSE(apple.isWaiting());
    // With no newer attempt waiting, a late answer is not even claimed.
    EXPECT_FALSE(apple.takeCallback("cadro://auth/apple-web?state=" + queryOf(browser.opened.last(), "state")
                                    + "&id_token=late"));
}

TEST_F(AppleWebSignInTest, NoBrowserIsAnInvalidResponse)
{
    // A browser that cannot be opened ends the attempt at once, and as a fault rather than as the
    // user's cancellation.
    browser.works = false;
    RunningTask<AppleOutcome> attempt(apple.signIn(kApi));
    ASSERT_TRUE(attempt.finish());
    EXPECT_EQ(attempt.result->error(), failure(AppleFailure::Kind::invalidResponse));
    EXPECT_FALSE(apple.isWaiting());
}

TEST_F(AppleWebSignInTest, DestroyedWhileWaitingEndsTheAttempt)
{
    auto owned = std::make_unique<AppleWebSignIn>(browser, clock);
    RunningTask<AppleOutcome> attempt(owned->signIn(kApi));
    // The task outlives the sign-in object, so the destruction itself has to end the wait; the
    // caller then sees an ordinary cancellation.
    owned.reset();
    ASSERT_TRUE(attempt.finish());
    EXPECT_EQ(attempt.result->error(), failure(AppleFailure::Kind::cancelled));
}

using GoogleOutcome = Expected<GoogleSignIn::Result, GoogleSignInError>;

// The fake browser follows the address it is given, so a whole round trip runs without a step from
// the test: authorization at the provider, the redirect to the sign-in's loopback listener and the
// exchange of the code.
class GoogleSignInTest : public ::testing::Test {
protected:
    GoogleSignInTest()
    {
        browser.follows = true;
    }

    GoogleSignInSettings settings() const
    {
        return {provider.authorizeUrl(), provider.tokenUrl(), FakeOAuthProvider::clientId,
                FakeOAuthProvider::clientSecret};
    }

    FakeOAuthProvider provider;
    ManualLiveClock clock;
    FakeBrowser browser;
    // Must stay the last member: settings() reads the provider's addresses while this one is being
    // initialised.
    GoogleSignIn google{settings(), browser, clock};
};

TEST_F(GoogleSignInTest, GrantGivesIdTokenAndNameWithPkce)
{
    RunningTask<GoogleOutcome> attempt(google.signIn());
    ASSERT_TRUE(attempt.finish());
    ASSERT_TRUE(attempt.result->hasValue()) << attempt.result->error().code;
    EXPECT_EQ(attempt.result->value().idToken, FakeOAuthProvider::idTokenFor(QString("Ada Lovelace")));
    EXPECT_EQ(attempt.result->value().name, QString("Ada Lovelace"));
    // With PKCE the verifier in the token request must hash to the challenge sent with the
    // authorization, here by SHA-256.
    EXPECT_EQ(provider.verifierMatched, true);

    const QUrlQuery &asked = provider.lastAuthorization;
    EXPECT_EQ(asked.queryItemValue("response_type"), "code");
    EXPECT_EQ(asked.queryItemValue("code_challenge_method"), "S256");
    EXPECT_EQ(asked.queryItemValue("client_id"), FakeOAuthProvider::clientId);
    EXPECT_TRUE(asked.queryItemValue("scope", QUrl::FullyDecoded).split(' ').contains("openid"));
    // The redirect address is itself a URL inside a query, so it has to be decoded before it can
    // be parsed.
    EXPECT_TRUE(QUrl(asked.queryItemValue("redirect_uri", QUrl::FullyDecoded)).host() == "127.0.0.1");
    EXPECT_FALSE(google.isWaiting());
}

// The provider's answers that end an attempt without a token, each with its code.
TEST_F(GoogleSignInTest, AnswersWithoutTokenTable)
{
    // Just the denial counts as a cancellation. A refused code fails later than the others, at the
    // token request, after the authorization has succeeded.
    const struct {
        FakeOAuthProvider::Answer answer;
        int code;
    } cases[] = {
        {FakeOAuthProvider::Answer::deny, GoogleSignInError::cancelled},
        {FakeOAuthProvider::Answer::fail, GoogleSignInError::failed},
        {FakeOAuthProvider::Answer::grantNoId, GoogleSignInError::noIdToken},
        {FakeOAuthProvider::Answer::refuseCode, GoogleSignInError::failed},
    };
    // The rows share one sign-in object, so each attempt must leave it ready for the next.
    for (const auto &c : cases) {
        provider.answer = c.answer;
        RunningTask<GoogleOutcome> attempt(google.signIn());
        ASSERT_TRUE(attempt.finish()) << int(c.answer);
        ASSERT_FALSE(attempt.result->hasValue()) << int(c.answer);
        EXPECT_EQ(attempt.result->error().code, c.code) << int(c.answer);
        EXPECT_EQ(isGoogleSignInCancellation(attempt.result->error()), c.code == GoogleSignInError::cancelled);
        EXPECT_FALSE(google.isWaiting());
    }
    EXPECT_EQ(provider.verifierMatched, true) << "the refused exchange was refused for its own reason";
}

TEST_F(GoogleSignInTest, AnswerWithAnotherStateIsRefused)
{
    provider.answer = FakeOAuthProvider::Answer::wrongState;
    RunningTask<GoogleOutcome> attempt(google.signIn());
    // The browser has been answered by the loopback listener; the code was not exchanged.
    ASSERT_TRUE(waitUntil([&] { return !provider.lastAuthorization.isEmpty(); }));
    QNetworkAccessManager network;
    // The listener's address is not exposed by the sign-in, so it is taken from the authorization
    // request that the provider recorded.
    const QUrl redirect(provider.lastAuthorization.queryItemValue("redirect_uri", QUrl::FullyDecoded));
    // A forged refusal without the state is refused too.
    QUrl forged = redirect;
    // access_denied is OAuth's code for the user's refusal; with a foreign state it must not end
    // the attempt.
    forged.setQuery("error=access_denied&state=forged");
    std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(forged)));
    // Once the reply is finished the listener has dealt with the request, so the checks below do
    // not come too early.
    ASSERT_TRUE(waitUntil([&] { return reply->isFinished(); }));
    EXPECT_TRUE(google.isWaiting());
    EXPECT_EQ(provider.tokenRequests, 0);
    EXPECT_FALSE(attempt.result.has_value());

    // Neither answer ended the attempt, so the test has to.
    google.cancel();
    ASSERT_TRUE(attempt.finish());
    EXPECT_TRUE(isGoogleSignInCancellation(attempt.result->error()));
}

TEST_F(GoogleSignInTest, TimeLimitAndNoBrowser)
{
    // The page is opened but no answer comes back, which leaves the clock to end the attempt.
    browser.follows = false;
    RunningTask<GoogleOutcome> forgotten(google.signIn());
    clock.advance(BrowserWait::limit);
    ASSERT_TRUE(forgotten.finish());
    EXPECT_EQ(forgotten.result->error().code, GoogleSignInError::cancelled);

    // Unlike the time limit, this is reported as a failure and not as a cancellation.
    browser.works = false;
    RunningTask<GoogleOutcome> noBrowser(google.signIn());
    ASSERT_TRUE(noBrowser.finish());
    EXPECT_EQ(noBrowser.result->error().code, GoogleSignInError::failed);
    EXPECT_FALSE(google.isWaiting());
}

TEST(GoogleIdToken, NameFromClaims)
{
    EXPECT_EQ(GoogleAnswer::nameFromIdToken(FakeOAuthProvider::idTokenFor(QString("Grace"))), QString("Grace"));
    EXPECT_EQ(GoogleAnswer::nameFromIdToken(FakeOAuthProvider::idTokenFor(std::nullopt)), std::nullopt);
    // An empty name counts as no name, so callers meet a single form of absence.
    EXPECT_EQ(GoogleAnswer::nameFromIdToken(FakeOAuthProvider::idTokenFor(QString())), std::nullopt);
    EXPECT_EQ(GoogleAnswer::nameFromIdToken("not-a-jwt"), std::nullopt);
    // It has the three parts of a token, but "!" is outside the base64url alphabet, so the middle
    // part cannot be decoded.
    EXPECT_EQ(GoogleAnswer::nameFromIdToken("a.!!!.c"), std::nullopt);
}

} // namespace
