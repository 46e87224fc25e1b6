// The demo account of the local service (the fake service run as a program), through the
// application's own authentication service: what a newcomer's first sign-in and the next
// start go through.
#include "AuthServiceFixture.h"

#include "tests/support/fake/CannedRoutes.h"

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
    ASSERT_TRUE(store->save(QStringLiteral("stale"), store->refreshToken()).hasValue());
    wait(auth->restoreSession());
    EXPECT_TRUE(auth->state().isSignedIn());
    EXPECT_EQ(store->accessToken(), QStringLiteral("local-1-access"));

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
