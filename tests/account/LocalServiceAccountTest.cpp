// The demo account of the local service (the fake service run as a program), through the
// application's own authentication service: what a newcomer's first sign-in and the next
// start go through.
#include "AuthServiceFixture.h"

#include "tests/support/fake/CannedRoutes.h"

#include <QCryptographicHash>

using namespace cadro;
using namespace cadro::test;

TEST_F(AuthServiceTest, TheLocalServiceSignsTheDemoAccountInAndRestoresItOnTheNextStart)
{
    installCannedRoutes(service);

    // A first start: nothing stored, signed out.
    wait(auth->restoreSession());
    EXPECT_TRUE(auth->state().isSignedOut());

    const auto wrong = wait(auth->signIn(QString::fromLatin1(demoEmail), QStringLiteral("not-the-password")));
    ASSERT_FALSE(wrong.hasValue());
    EXPECT_EQ(wrong.error().message(), "Incorrect email or password.");
    EXPECT_FALSE(auth->state().isSignedIn());

    const auto user = wait(auth->signIn(QStringLiteral(" Demo@Cadro.local "), QString::fromLatin1(demoPassword)));
    ASSERT_TRUE(user.hasValue()) << user.error().message().toStdString();
    EXPECT_EQ(user->email, QString::fromLatin1(demoEmail));
    EXPECT_TRUE(auth->state().isSignedIn());

    // The next start restores the stored session; an expired access token is refreshed.
    store->put(QStringLiteral("stale"), store->tokens().refreshToken);
    wait(auth->restoreSession());
    EXPECT_TRUE(auth->state().isSignedIn());
    EXPECT_EQ(store->tokens().accessToken, QStringLiteral("local-1-access"));

    wait(auth->signOut());
    EXPECT_TRUE(auth->state().isSignedOut());
}

// A newcomer signs up on the local service: the onboarding answers go up with the first
// sign-in and come back with the profile; the account signs in again later, and its
// address cannot be taken twice.
TEST_F(AuthServiceTest, TheLocalServiceSignsANewAccountUpAndKeepsItsAnswers)
{
    installCannedRoutes(service);
    pendingAnswers = JSONValue::Object{{"role", JSONValue(QStringLiteral("ae"))}};

    const auto user = wait(auth->registerAccount("Ann", "ann@example.test", "secret1"));
    ASSERT_TRUE(user.hasValue()) << user.error().message().toStdString();
    EXPECT_EQ(user->email, "ann@example.test");
    EXPECT_TRUE(auth->state().isSignedIn());
    EXPECT_EQ(answersSynced, 1);
    EXPECT_EQ(requestCount("PATCH", "/profile"), 1);

    pendingAnswers.reset();
    wait(auth->signOut());
    const auto again = wait(auth->signIn("Ann@Example.test", "secret1"));
    ASSERT_TRUE(again.hasValue()) << again.error().message().toStdString();
    EXPECT_EQ(again->id, user->id);
    ASSERT_NE(auth->state().profile(), nullptr);
    EXPECT_EQ(auth->state().profile()->conversationProfile.value("role"), JSONValue(QStringLiteral("ae")));

    const auto taken = wait(auth->registerAccount("Ann", "ann@example.test", "secret1"));
    ASSERT_FALSE(taken.hasValue());
    EXPECT_EQ(taken.error().message(), "An account with this email already exists.");
}

// A sign-in with Apple or Google on the local service: the token's e-mail claim names the
// account, made at the first sign-in without a password; Apple's nonce claim must be the
// hash of the nonce sent beside the token.
TEST_F(AuthServiceTest, TheLocalServiceSignsInWithAProviderToken)
{
    installCannedRoutes(service);
    const QString rawNonce = QStringLiteral("raw-nonce");
    const QString hashed = QString::fromLatin1(
        QCryptographicHash::hash(rawNonce.toUtf8(), QCryptographicHash::Sha256).toHex());
    const struct {
        const char *what;
        SocialProvider provider;
        QString token;
        std::optional<QString> nonce;
        QString error; // empty: signed in
    } cases[] = {
        {"no claims", SocialProvider::google, QStringLiteral("not-a-jwt"), {}, "Invalid identity token."},
        {"no e-mail", SocialProvider::google, localIdentityToken({{"sub", "1"}}), {}, "Invalid identity token."},
        {"another nonce", SocialProvider::apple,
         localIdentityToken({{"email", "ann@example.test"}, {"nonce", hashed}}), QStringLiteral("other"),
         "Invalid identity token."},
        {"nonce matches", SocialProvider::apple,
         localIdentityToken({{"email", "ann@example.test"}, {"nonce", hashed}}), rawNonce, {}},
        {"the demo account", SocialProvider::google, localIdentityToken({{"email", "DEMO@cadro.local"}}), {}, {}},
    };
    for (const auto &c : cases) {
        const auto user = wait(auth->signInWithProvider(c.provider, c.token, QStringLiteral("Ann"), c.nonce));
        if (!c.error.isEmpty()) {
            ASSERT_FALSE(user.hasValue()) << c.what;
            EXPECT_EQ(user.error().message(), c.error) << c.what;
            continue;
        }
        ASSERT_TRUE(user.hasValue()) << c.what << ": " << user.error().message().toStdString();
        EXPECT_TRUE(auth->state().isSignedIn()) << c.what;
        wait(auth->signOut());
    }
    EXPECT_EQ(service.requests("POST", "/auth/social/exchange").size(), 5);

    // The account the provider made has no password to sign in with.
    const auto passwordless = wait(auth->signIn(QStringLiteral("ann@example.test"), QString()));
    ASSERT_FALSE(passwordless.hasValue());
    EXPECT_EQ(passwordless.error().message(), "Incorrect email or password.");
}
