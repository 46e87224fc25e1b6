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
    EXPECT_EQ(store->accessToken(), QStringLiteral("local-demo-access"));

    wait(auth->signOut());
    EXPECT_TRUE(auth->state().isSignedOut());
}
