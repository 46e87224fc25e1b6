/*
 * Covers both ends of signing in with Apple through the browser: the authorize URL an attempt
 * builds and the callback link it reads back. An attempt holds the API base, a raw nonce, a state
 * and a client id. The nonce goes out only as its SHA-256 digest, and the state must return
 * unchanged before anything else in a callback counts. Reading ends in a Result with the token and
 * an optional name, or in a Failure whose kind tells a cancelled sign-in, an error from Apple and
 * an invalid response apart.
 */
#include "CadroCore/account/AppleWebAuthorization.h"
#include "CadroCore/account/LinkComponents.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace cadro;
using Failure = AppleWebAuthorization::Failure;
using Result = AppleWebAuthorization::Result;

namespace {

// Shared by attempt() and the callback links, which must agree on it. Its lower-case letters let a
// row below show that STATE-123 does not match.
const QString kState = "state-123";

// Only the base varies between callers; nonce, state and client id are fixed.
AppleWebAuthorization attempt(const QString &base = "https://api.example.test")
{
    return AppleWebAuthorization(QUrl(base), "raw-nonce", kState, "app.example.web");
}

std::string describe(const Expected<Result, Failure> &r)
{
    if (r)
        return "Result(" + r->identityToken.toStdString() + ", " + r->displayName.value_or("<none>").toStdString() + ")";
    return "Failure(" + std::to_string(int(r.error().kind)) + ", " + r.error().message.toStdString() + ")";
}

} // namespace

TEST(AppleWebAuthorization, RawNonceIsFreshBase64Url)
{
    // Base64url without padding turns 32 bytes into 43 characters.
    const QRegularExpression alphabet("^[A-Za-z0-9_-]{43}$");
    const QString a = AppleWebAuthorization::makeRawNonce();
    const QString b = AppleWebAuthorization::makeRawNonce();
    EXPECT_NE(a, b);
    for (const QString &n : {a, b})
        EXPECT_TRUE(alphabet.match(n).hasMatch()) << n.toStdString();
}

TEST(AppleWebAuthorization, AuthorizeUrlCarriesDigestAndItemsInOrder)
{
    const QString raw = AppleWebAuthorization::makeRawNonce();
    const AppleWebAuthorization auth(QUrl("https://api.example.test"), raw, "st_ate-9", "app.example.web");
    // The digest is computed here with Qt directly, so hashedNonce is not checked against itself.
    // It is taken over the UTF-8 text of the nonce, not over the bytes that text encodes.
    const QString digest = QString::fromLatin1(QCryptographicHash::hash(raw.toUtf8(), QCryptographicHash::Sha256).toHex());
    EXPECT_EQ(AppleWebAuthorization::hashedNonce(raw), digest);
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]{64}$").match(digest).hasMatch());

    // The fully encoded form keeps escapes such as %20 visible. Comparing the whole text also
    // fixes the order of the items.
    const QString text = auth.authorizeUrl().toString(QUrl::FullyEncoded);
    EXPECT_EQ(text,
              "https://appleid.apple.com/auth/authorize"
              "?client_id=app.example.web"
              "&redirect_uri=https://api.example.test/auth/apple/web/callback"
              "&response_type=code%20id_token"
              "&response_mode=form_post"
              "&scope=name%20email"
              "&nonce=" + digest +
              "&state=st_ate-9");
    EXPECT_FALSE(text.contains(raw)); // only the digest goes to Apple
    EXPECT_EQ(auth.rawNonce(), raw);

    // Known vector: SHA-256("abc").
    EXPECT_EQ(AppleWebAuthorization::hashedNonce("abc"),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(AppleWebAuthorization, RedirectUriFollowsTheBase)
{
    // Reads the one item back decoded, so these cases do not depend on the rest of the URL. A
    // trailing slash on the base must not double, and a base path such as /v1 is kept in front of
    // the callback path.
    const auto redirect = [](const QString &base) {
        return QUrlQuery(attempt(base).authorizeUrl()).queryItemValue("redirect_uri", QUrl::FullyDecoded);
    };
    EXPECT_EQ(redirect("https://api.example.test"), "https://api.example.test/auth/apple/web/callback");
    EXPECT_EQ(redirect("https://api.example.test/"), "https://api.example.test/auth/apple/web/callback");
    EXPECT_EQ(redirect("http://127.0.0.1:8010/v1"), "http://127.0.0.1:8010/v1/auth/apple/web/callback");

    // Values that would break the query are escaped.
    const AppleWebAuthorization odd(QUrl("https://api.example.test"), "n", "a&b=c+d#e", "id");
    const QString text = odd.authorizeUrl().toString(QUrl::FullyEncoded);
    // Left bare, the ampersand would start a new item and the hash sign a fragment, so the state
    // would come back cut short.
    EXPECT_TRUE(text.endsWith("&state=a%26b%3Dc%2Bd%23e")) << text.toStdString();
}

TEST(AppleWebAuthorization, ParsesCallbacks)
{
    // Rows built on this already carry the right state, so they differ only in what follows it.
    const QString base = "cadro://auth/apple-web?state=" + kState;
    // Names lose surrounding spaces, tabs and no-break spaces, and one that is then empty counts
    // as missing. An error with a value, even an empty one, outranks a token in the same link. As
    // in the account links, a bare plus in a token stays a plus.
    const struct {
        QString url;
        Expected<Result, Failure> expected;
    } cases[] = {
        {base + "&id_token=tok&name=%20Ada%20Lovelace%09", Result{"tok", "Ada Lovelace"}},
        {base + "&id_token=tok&name=%C2%A0%20", Result{"tok", std::nullopt}},
        {base + "&id_token=tok&name=", Result{"tok", std::nullopt}},
        {base + "&id_token=tok", Result{"tok", std::nullopt}},
        {base + "&id_token=a.b+c%2Bd", Result{"a.b+c+d", std::nullopt}},
        {base + "&id_token=tok&name=A%0A", Result{"tok", "A\n"}}, // line breaks are not padding
        {base + "&id_token=tok&error", Result{"tok", std::nullopt}}, // "error" without value is no error
        {"cadro://auth/apple-web?id_token=tok&state=" + kState, Result{"tok", std::nullopt}},
        // Apple's own failures
        {base + "&error=user_cancelled_authorize&id_token=tok", Unexpected{Failure{Failure::Kind::cancelled, {}}}},
        {base + "&error=invalid_request", Unexpected{Failure{Failure::Kind::apple, "invalid_request"}}},
        {base + "&error=", Unexpected{Failure{Failure::Kind::apple, ""}}},
    };
    const AppleWebAuthorization auth = attempt();
    for (const auto &c : cases) {
        const auto got = auth.parseCallback(c.url);
        EXPECT_EQ(describe(got), describe(c.expected)) << c.url.toStdString();
    }
}

TEST(AppleWebAuthorization, RefusesCallbacksOfOtherAttemptsAndPlaces)
{
    // A good token follows most of the bad addresses and states, so the token cannot be the cause
    // of the refusal.
    const QString tail = "&id_token=tok";
    // The scheme must be lower case here, although AuthDeepLink::parse takes any case. The first
    // state decides, so a right one after a wrong one does not help. A cancellation carrying
    // another state is refused as invalid and not reported as cancelled, which means the state is
    // judged before the error.
    const QString refused[] = {
        "CADRO://auth/apple-web?state=" + kState + tail,
        "https://auth/apple-web?state=" + kState + tail,
        "cadro://Auth/apple-web?state=" + kState + tail,
        "cadro://other/apple-web?state=" + kState + tail,
        "cadro://auth/apple-web/?state=" + kState + tail,
        "cadro://auth/apple-web/..?state=" + kState + tail,
        "cadro://auth/email/confirm?token=x&state=" + kState + tail,
        "cadro://auth/apple-web?id_token=tok",
        "cadro://auth/apple-web?state" + tail,
        "cadro://auth/apple-web?state=" + tail,
        "cadro://auth/apple-web?state=other" + tail,
        "cadro://auth/apple-web?state=STATE-123" + tail,
        "cadro://auth/apple-web?state=other&state=" + kState + tail,
        "cadro://auth/apple-web?state=other&error=user_cancelled_authorize",
        "cadro://auth/apple-web?state=" + kState + "&id_token=",
        "cadro://auth/apple-web?state=" + kState + "&id_token",
        "cadro://auth/apple-web?state=" + kState + "#id_token=tok",
        "cadro://auth/apple-web?state=" + kState + "&id_token=%E0%80",
        "cadro://auth/apple-web?state=" + kState + "&id_token=" + QString(LinkComponents::maxLength, u'a'),
        "not a url",
        "",
    };
    const AppleWebAuthorization auth = attempt();
    for (const QString &url : refused) {
        const auto got = auth.parseCallback(url);
        // An accepted link has no error to read, so the test must stop here instead of going on to
        // the comparison.
        ASSERT_FALSE(got.hasValue()) << url.left(120).toStdString();
        // Every refusal gives the same kind with an empty message, whatever part of the link was
        // wrong.
        EXPECT_EQ(got.error(), (Failure{Failure::Kind::invalidResponse, {}})) << url.left(120).toStdString();
    }
}
