// The settings page, end to end, as a user drives it: opened from the bar's menu, the name
// changed and saved, the bar switched to the light theme, and the user signed out.
#include "Cadro/shell/DesktopController.h"
#include "CadroCore/account/AuthService.h"
#include "tests/e2e/DesktopE2eFixture.h"
#include "tests/support/Wait.h"
#include "tests/support/fake/CannedRoutes.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

using namespace cadro;
using namespace cadro::test;

namespace {

class SettingsE2eTest : public DesktopE2eFixture {
public:
    // Runs xdotool with `arguments` (keys to the focused window, the wheel under the pointer).
    static bool xdotool(const QStringList &arguments)
    {
        QProcess run;
        run.start(QStringLiteral("xdotool"), arguments);
        return run.waitForFinished(10000) && run.exitCode() == 0;
    }
    // Turns the wheel over the control called `name`, `clicks` notches down (or up when
    // negative), so that what lies below the page's fold comes into view.
    ::testing::AssertionResult scrollOver(const QString &name, int clicks)
    {
        const QString answer = driver.ask(QStringLiteral("wait ") + name);
        if (!AtspiDriver::isOk(answer))
            return ::testing::AssertionFailure() << answer.toStdString();
        const QStringList box = answer.split(u' ');
        const int x = box[1].toInt() + box[3].toInt() / 2;
        const int y = box[2].toInt() + box[4].toInt() / 2;
        QStringList arguments{QStringLiteral("mousemove"), QString::number(x), QString::number(y)};
        for (int i = 0; i < std::abs(clicks); ++i)
            arguments << QStringLiteral("click") << (clicks > 0 ? QStringLiteral("5") : QStringLiteral("4"));
        return xdotool(arguments) ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "xdotool";
    }
};

} // namespace

TEST_F(SettingsE2eTest, ChangeTheNameThemeAndSignOut)
{
    ASSERT_NO_FATAL_FAILURE(startApplication());
    ASSERT_EQ(desktop->barTheme(), shell::BarTheme::Dark);

    // The bar's menu opens the Settings section.
    ASSERT_TRUE(does(QStringLiteral("click More")));
    ASSERT_TRUE(does(QStringLiteral("click Settings")));
    ASSERT_TRUE(does(QStringLiteral("wait Sign out")));

    // A new name, saved; the service gets only the name.
    service.enqueue("PATCH", "/auth/me", FakeReply::json(200, QJsonObject{{"user", QJsonObject{
        {"id", 1}, {"email", QString::fromLatin1(demoEmail)}, {"name", "Ann Lee"}, {"email_confirmed", true}, {"is_guest", false}}}}));
    ASSERT_TRUE(does(QStringLiteral("click Your name")));
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+a")}));
    ASSERT_TRUE(xdotool({QStringLiteral("type"), QStringLiteral("Ann Lee")}));
    ASSERT_TRUE(does(QStringLiteral("click Save")));
    ASSERT_TRUE(does(QStringLiteral("wait Saved.")));
    const QList<RecordedRequest> patches = service.requests("PATCH", "/auth/me");
    ASSERT_EQ(patches.size(), 1);
    EXPECT_EQ(QJsonDocument::fromJson(patches[0].body).object(), (QJsonObject{{"name", "Ann Lee"}}));

    // The theme's Light segment turns the bar light.
    ASSERT_TRUE(scrollOver(QStringLiteral("Sign out"), 5));
    ASSERT_TRUE(does(QStringLiteral("click Light")));
    ASSERT_TRUE(waitUntil([&] { return desktop->barTheme() == shell::BarTheme::Light; }));
    snapshot(QStringLiteral("settings-light"));

    // Sign out: the panel folds into the signed-out bar.
    ASSERT_TRUE(scrollOver(QStringLiteral("Light"), -10));
    ASSERT_TRUE(does(QStringLiteral("click Sign out")));
    ASSERT_TRUE(does(QStringLiteral("wait Sign in")));
    EXPECT_TRUE(desktop->auth().state().isSignedOut());
    EXPECT_EQ(desktop->mode(), shell::DesktopMode::Bar);
}
