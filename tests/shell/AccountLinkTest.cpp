// Account links opened into the application: the e-mail confirmation and the password
// reset with their alerts (scripted), against the fake service.
#include "Cadro/onboarding/SocialSignIn.h"
#include "Cadro/platform/SingleInstance.h"
#include "Cadro/shell/AccountLinkHandler.h"
#include "CadroCore/account/AppleWebAuthorization.h"
#include "tests/shell/DesktopFixture.h"
#include "tests/support/RunningTask.h"
#include "tests/support/Wait.h"
#include "tests/support/fake/FakeService.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrlQuery>

using namespace cadro;
using namespace cadro::test;
using shell::AccountLinkHandler;
using toolkit::Alert;
using toolkit::TypedAnswer;

namespace {

const QString kConfirmPath = QStringLiteral("/auth/email/confirm");
// Serves two steps: GET checks the link's token, and POST sends the new password.
const QString kResetPath = QStringLiteral("/auth/password/reset/confirm");

// The handler is not made in SetUp because it needs the desktop: a test calls build(), then
// restore() if the session matters, then makeHandler().
class AccountLinkTest : public DesktopTest {
public:
    void makeHandler()
    {
        handler = std::make_unique<AccountLinkHandler>(*desktop);
    }

    void TearDown() override
    {
        // The handler was constructed on the desktop, so it is destroyed before the base class
        // takes that down.
        handler.reset();
        DesktopTest::TearDown();
    }

    // Static and public because the parameter table below calls it from outside any fixture
    // object.
    static FakeReply tokenCheck(const QString &email, bool valid = true)
    {
        return FakeReply::json(200, QJsonObject{{"valid", valid}, {"email", email}});
    }
    static FakeReply refused(int status, const QString &detail)
    {
        return FakeReply::json(status, QJsonObject{{"detail", detail}});
    }

    std::unique_ptr<AccountLinkHandler> handler;
};

TEST_F(AccountLinkTest, ConfirmationWhileSignedOutTouchesNoSession)
{
    build();
    restore(false);
    makeHandler();
    service.enqueue("POST", kConfirmPath, FakeReply::json(200, QJsonObject{{"user", userJson(9)}}));
    // Runs the event loop until the coroutine has finished, so the requests and alerts can be
    // checked straight afterwards.
    QCoro::waitFor(handler->confirmEmailLink("tok-1"));
    EXPECT_EQ(QJsonDocument::fromJson(service.requests("POST", kConfirmPath)[0].body)["token"], "tok-1");
    EXPECT_EQ(service.requestCount("GET", "/profile"), 0);
    EXPECT_FALSE(desktop->isSignedIn());
    EXPECT_EQ(alerts->shown, QList{Alert::notice("Email confirmed", "user9@example.test is confirmed.")});
}

TEST_F(AccountLinkTest, ConfirmationWhileSignedInRestoresFirstAndNamesTheConfirmedAddress)
{
    build();
    // User 7 is signed in while the link confirms user 9, so the address in the alert reveals
    // which reply it was taken from.
    restore(true, 7);
    makeHandler();
    service.enqueue("POST", kConfirmPath, FakeReply::json(200, QJsonObject{{"user", userJson(9)}}));
    service.enqueue("GET", "/profile", profileReply(userJson(7)));
    QCoro::waitFor(handler->confirmEmailLink("tok-2"));
    EXPECT_EQ(service.requestCount("GET", "/profile"), 1) << "the signed-in state is read again";
    EXPECT_EQ(alerts->shown, QList{Alert::notice("Email confirmed", "user9@example.test is confirmed.")})
        << "the address the server confirmed, not the signed-in one";
}

TEST_F(AccountLinkTest, FailedConfirmationShowsTheServersText)
{
    build();
    makeHandler();
    // The reply's "detail" text has to reach the alert unchanged, under the handler's own title.
    service.enqueue("POST", kConfirmPath, refused(400, "This link was already used."));
    QCoro::waitFor(handler->confirmEmailLink("used"));
    EXPECT_EQ(alerts->shown, QList{Alert::notice("Couldn't confirm your email", "This link was already used.")});
}

// One reset link from start to finish. No `signedInAs` means signed out, and no `reset` means no
// reply is queued for the POST; `passwordSent` says whether that POST is expected.
struct ResetCase {
    const char *name;
    std::optional<qint64> signedInAs;
    FakeReply check;
    TypedAnswer typed;
    std::optional<FakeReply> reset;
    QList<Alert> expectedAlerts;
    bool passwordSent;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name on failure;
// without it a struct like this is dumped as raw bytes.
void PrintTo(const ResetCase &c, std::ostream *os) { *os << c.name; }

// DesktopTest already brings in testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ResetLinkTest : public AccountLinkTest, public ::testing::WithParamInterface<ResetCase> {};

// The address comes from the token check, so each case that gets as far as this question has its
// check answer with user7.
const Alert kAsk = Alert::question(Alert::Style::Informational, "Choose a new password",
                                             "user7@example.test", "Save password", "Cancel");

TEST_P(ResetLinkTest, Flow)
{
    const ResetCase &c = GetParam();
    build();
    if (c.signedInAs)
        restore(true, *c.signedInAs);
    else
        restore(false);
    makeHandler();
    // The answer is scripted before the flow starts, because the alert is answered while waitFor
    // is still running.
    alerts->secret = c.typed;
    service.enqueue("GET", kResetPath, c.check);
    if (c.reset)
        service.enqueue("POST", kResetPath, *c.reset);

    QCoro::waitFor(handler->resetPasswordLink("reset-tok"));
    // Compares the whole list, so an extra alert or a changed order fails as well.
    EXPECT_EQ(alerts->shown, c.expectedAlerts);
    // ASSERT rather than EXPECT, since the next line indexes the first recorded request.
    ASSERT_EQ(service.requestCount("GET", kResetPath), 1);
    EXPECT_EQ(service.requests("GET", kResetPath)[0].queryItems, (QList<QPair<QString, QString>>{{"token", "reset-tok"}}));
    // Zero matters as much as one: a cancelled, expired or foreign link must not send a password.
    ASSERT_EQ(service.requestCount("POST", kResetPath), c.passwordSent ? 1 : 0);
    if (c.passwordSent) {
        const QJsonObject body = QJsonDocument::fromJson(service.requests("POST", kResetPath)[0].body).object();
        EXPECT_EQ(body["token"], "reset-tok");
        EXPECT_EQ(body["password"], c.typed.text) << "exactly as typed";
    }
}

// A link can end as expired in two ways: a 400 brings the server's own text, while a 200 with
// valid set to false shows fixed advice. With user 8 signed in and a link for user 7, the flow
// stops before the question, so kAsk is not in that list. "abcde" has five characters, one under
// the minimum, and its alert is expected with no POST. " new pass " keeps both outer spaces, which
// the body check would miss if they were trimmed.
INSTANTIATE_TEST_SUITE_P(
    Links, ResetLinkTest,
    ::testing::Values(
        ResetCase{"ExpiredLinkAsksNothing", std::nullopt, AccountLinkTest::refused(400, "Reset link expired."), {},
                  std::nullopt, {Alert::notice("This reset link has expired", "Reset link expired.")}, false},
        ResetCase{"TokenTheServerCallsInvalid", std::nullopt, AccountLinkTest::tokenCheck("", false), {}, std::nullopt,
                  {Alert::notice("This reset link has expired", "Ask for a new link from the sign-in screen.")},
                  false},
        ResetCase{"AnotherAccountIsSignedIn", 8, AccountLinkTest::tokenCheck("user7@example.test"), {}, std::nullopt,
                  {Alert::notice("This link is for another account",
                                      "The reset link is for user7@example.test, but you're signed in as "
                                      "user8@example.test. Sign out first to use it.")},
                  false},
        ResetCase{"CancelSendsNothing", std::nullopt, AccountLinkTest::tokenCheck("user7@example.test"),
                  TypedAnswer{false, "secret1"}, std::nullopt, {kAsk}, false},
        ResetCase{"TooShortIsRefusedByTheService", std::nullopt, AccountLinkTest::tokenCheck("user7@example.test"),
                  TypedAnswer{true, "abcde"}, std::nullopt,
                  {kAsk, Alert::notice("Couldn't change your password", "Password must be at least 6 characters.")},
                  false},
        ResetCase{"ServerRefusesTheNewPassword", std::nullopt, AccountLinkTest::tokenCheck("user7@example.test"),
                  TypedAnswer{true, " new pass "}, AccountLinkTest::refused(400, "Token already used."),
                  {kAsk, Alert::notice("Couldn't change your password", "Token already used.")}, true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(AccountLinkTest, ResetForTheSameAccountInOtherLettersChangesThePasswordAndOpensSignIn)
{
    build();
    restore(true, 7);
    makeHandler();
    // Pins the starting mode, so that SignIn further down proves a change and not a default.
    ASSERT_EQ(desktop->accountMode(), onboarding::AccountMode::Create);
    alerts->secret = TypedAnswer{true, "brand-new-1"};
    service.enqueue("GET", kResetPath, tokenCheck("USER7@Example.TEST"));
    service.enqueue("POST", kResetPath, FakeReply::json(200, QJsonObject{}));

    QCoro::waitFor(handler->resetPasswordLink("tok"));
    ASSERT_EQ(alerts->shown.size(), 2);
    // The question shows the address as the server spelled it, although the comparison ignores
    // case.
    EXPECT_EQ(alerts->shown[0].informative, "USER7@Example.TEST");
    EXPECT_EQ(alerts->placeholders.last(), "New password (min 6)");
    EXPECT_EQ(alerts->shown[1], Alert::notice("Password changed", "Sign in with your new password."));
    EXPECT_FALSE(desktop->isSignedIn()) << "the old session is gone with the old password";
    EXPECT_EQ(desktop->accountMode(), onboarding::AccountMode::SignIn);
    EXPECT_EQ(desktop->mode(), DesktopMode::Panel);
    EXPECT_EQ(desktop->panelContent(), PanelContent::Onboarding);
    // The onboarding model moves to the account step on the clock.
    while (desktop->onboarding().isTransitioning() && clock->advanceToNextDeadline())
        settle();
    // The loop also ends when the clock has no deadline left, so it is this check that proves the
    // step was reached.
    EXPECT_EQ(desktop->onboarding().step(), Step::CreateAccount);
}

// A link that opened the application arrives while the stored session is still being
// restored: it waits for the restore's answer, so another account restored meanwhile is
// still told apart.
TEST_F(AccountLinkTest, ALinkHandedOverDuringTheRestoreWaitsForItsAnswer)
{
    build();
    makeHandler();
    // Puts tokens straight into the store, because the fixture's restore() would not leave the
    // session half restored.
    store->put(QStringLiteral("A1"), QStringLiteral("R1"));
    // Holds back the profile reply until release(), which keeps the restore pending for as long as
    // the test needs.
    const auto profileHeld = HeldReply::create();
    FakeReply profile = profileReply(userJson(8));
    profile.hold = profileHeld;
    service.enqueue("GET", "/profile", profile);
    Running restoring(desktop->auth().restoreSession());
    // Makes sure the profile request has reached the service, so the link really arrives in the
    // middle of the restore.
    ASSERT_TRUE(profileHeld->waitForArrivals());
    ASSERT_TRUE(desktop->auth().isRestoringSession());

    service.enqueue("GET", kResetPath, tokenCheck("user7@example.test"));
    alerts->secret = TypedAnswer{true, "brand-new-1"};
    handler->handleOpenedURLs({"cadro://auth/password/reset?token=r1"});
    // The link has checked its token while the restore still waits for the profile.
    ASSERT_TRUE(waitUntil([&] { return service.requestCount("GET", kResetPath) == 1; }));
    // Released only after the token check was seen. From here on user 8 is known to be signed in,
    // and the link for user 7 can be turned down.
    profileHeld->release();
    ASSERT_TRUE(restoring.wait());
    ASSERT_TRUE(waitUntil([&] { return !alerts->shown.isEmpty(); }));
    EXPECT_EQ(alerts->shown, QList{Alert::notice("This link is for another account",
                                                 "The reset link is for user7@example.test, but you're "
                                                 "signed in as user8@example.test. Sign out first to use it.")});
    // A password is scripted and ready, so a handler that did not wait would have asked and sent
    // it.
    EXPECT_EQ(service.requestCount("POST", kResetPath), 0);
}

// What the system hands over is outside input: only exact account links reach the
// service, and the sign-in client's own redirects never do.
TEST_F(AccountLinkTest, OnlyAccountLinksReachTheService)
{
    build();
    makeHandler();
    QStringList offered;
    // Returning true claims the address and ends its handling; false passes it on to the account
    // links.
    handler->offerToSignIn = [&](const QString &url) {
        offered << url;
        return url.startsWith("cadro://oauth");
    };
    // Each entry after the first spoils one thing: the scheme and host, the host's case, a longer
    // host, a missing or empty token, an empty token followed by a filled one, extra path
    // segments, an unknown path, or text that is no link. The first is a well-formed redirect that
    // the sign-in client claims.
    handler->handleOpenedURLs({
        "cadro://oauth/callback?code=1&token=t",
        "https://evil.test/auth/email/confirm?token=t",
        "cadro://AUTH/email/confirm?token=t",
        "cadro://auth.evil.test/email/confirm?token=t",
        "cadro://auth/email/confirm",
        "cadro://auth/email/confirm?token=",
        "cadro://auth/email/confirm?token=&token=second",
        "cadro://auth/email/confirm/../../sessions?token=t",
        "cadro://auth/password/forgot?token=t",
        "not a link at all",
        "",
    });
    // Lets pending work run, so the zero counts below do not just mean that a request had no time
    // to start.
    settle();
    EXPECT_EQ(offered.size(), 11) << "every address is offered to the sign-in client first";
    EXPECT_EQ(service.requests().size(), 0);
    EXPECT_TRUE(alerts->shown.isEmpty()) << "ignored without a word";

    service.enqueue("POST", kConfirmPath, FakeReply::json(200, QJsonObject{{"user", userJson(3)}}));
    service.enqueue("GET", kResetPath, tokenCheck("user3@example.test"));
    // The scheme may be in capitals, unlike the host "AUTH" above. Both links come in one call and
    // both must be handled. The token is split off before it is decoded, so a%26b arrives as a&b
    // and is not cut at the ampersand.
    handler->handleOpenedURLs({"CADRO://auth/email/confirm?token=a%26b", "cadro://auth/password/reset?token=r1"});
    ASSERT_TRUE(waitUntil([&] { return alerts->shown.size() == 2; }));
    EXPECT_EQ(QJsonDocument::fromJson(service.requests("POST", kConfirmPath)[0].body)["token"], "a&b");
    EXPECT_EQ(service.requests("GET", kResetPath)[0].queryItems.value(0).second, "r1");
}

// The answer of the sign-in with Apple comes back as a link opened in a second copy of
// the application, which hands it over to the running copy: the waiting attempt takes it
// before the account links, with an ID token of a realistic size. With nobody waiting, the
// same link is dropped without a word.
TEST_F(AccountLinkTest, AppleCallbackHandedOverBySecondCopyReachesTheWaitingAttempt)
{
    build();
    makeHandler();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("instance"));
    // The path is what the copies share: the first launch() on it returns true and becomes the
    // running copy, and later ones get false.
    platform::SingleInstance running(path, *clock);
    ASSERT_TRUE(running.launch());
    QObject::connect(&running, &platform::SingleInstance::linksOpened, handler.get(),
                     &AccountLinkHandler::handleOpenedURLs);

    // Starts the attempt without blocking, so the test can play the browser's part while it waits.
    RunningTask<onboarding::SocialSignInResult> attempt(desktop->socialSignIn().signIn(SocialProvider::apple));
    ASSERT_EQ(browser->opened.size(), 1);
    const QUrlQuery asked(browser->opened[0]);
    // The parameter is percent-encoded inside the opened address, so it is fully decoded before
    // the comparison.
    EXPECT_EQ(QUrl(asked.queryItemValue("redirect_uri", QUrl::FullyDecoded)).toString(),
              service.baseUrl() + "/auth/apple/web/callback");
    // Three parts and two dots make 3000 + 1500 + 700 + 2 = 5202 characters, all of which must
    // survive the handover between copies.
    const QString idToken = QString(3000, u'a') + "." + QString(1500, u'b') + "." + QString(700, u'c');
    // Repeats the state from the address just opened, which ties the answer to this attempt; %20
    // in the name must come out as a space.
    const QString callback = "cadro://auth/apple-web?state=" + asked.queryItemValue("state")
        + "&id_token=" + idToken + "&name=Ada%20Lovelace";

    ManualLiveClock laterClock;
    platform::SingleInstance later(path, laterClock);
    ASSERT_FALSE(later.launch());
    later.openLinks({QStringLiteral("cadro"), callback});
    ASSERT_TRUE(attempt.finish());
    ASSERT_TRUE(attempt.result->hasValue());
    EXPECT_EQ(attempt.result->value().identityToken, idToken);
    EXPECT_EQ(attempt.result->value().displayName, QString("Ada Lovelace"));
    // The opened address carried only the hashed nonce while the result carries the plain one, so
    // hashing the result must give the value asked for. value_or turns a missing nonce into a
    // failed comparison instead of undefined access.
    EXPECT_EQ(AppleWebAuthorization::hashedNonce(attempt.result->value().nonce.value_or(QString())),
              asked.queryItemValue("nonce"));

    ManualLiveClock thirdClock;
    platform::SingleInstance third(path, thirdClock);
    ASSERT_FALSE(third.launch());
    // Watches for the third copy asking to quit, which marks the end of its part in the handover.
    QSignalSpy quit(&third, &platform::SingleInstance::quitRequested);
    third.openLinks({QStringLiteral("cadro"), callback});
    ASSERT_TRUE(waitUntil([&] { return quit.count() == 1; }));
    settle();
    // Covers the whole test: neither the answer that was taken nor the repeated one may reach the
    // service as an account link.
    EXPECT_EQ(service.requests().size(), 0);
    EXPECT_TRUE(alerts->shown.isEmpty());
}

} // namespace
