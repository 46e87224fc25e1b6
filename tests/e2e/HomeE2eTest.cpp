// The home page as a user meets it: the bar's Home button opens the panel on the greeting
// and the cards of the fake service's home data; the 3C info button explains the scores
// in a popover that closes on Escape and on a click elsewhere; "All meetings" moves on.
#include "Cadro/home/HomeModel.h"
#include "Cadro/panel/AppPanelModel.h"
#include "tests/e2e/DesktopE2eFixture.h"
#include "tests/support/Wait.h"

#include <QProcess>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace cadro;
using namespace cadro::test;

namespace {

class HomeE2eTest : public DesktopE2eFixture {};

bool xdotool(const QStringList &arguments) { return QProcess::execute("xdotool", arguments) == 0; }

} // namespace

TEST_F(HomeE2eTest, HomeGreetsExplainsTheScoresAndLeadsToTheMeetings)
{
    ASSERT_NO_FATAL_FAILURE(startApplication());

    ASSERT_TRUE(does(QStringLiteral("click Home")));
    // The demo user is "Demo User"; the band is the hour's, read as the page reads it.
    const QString greeting = home::HomeModel::greetingFor(QDateTime::currentDateTime(),
                                                               QTimeZone::systemTimeZone(), QStringLiteral("Demo"));
    ASSERT_TRUE(does(QStringLiteral("wait ") + greeting));
    ASSERT_TRUE(does(QStringLiteral("wait Calls this week: 0")));

    // The popover opens on the info button and closes on Escape.
    ASSERT_TRUE(does(QStringLiteral("click About the 3C scores")));
    ASSERT_TRUE(does(QStringLiteral("wait Rapport and listening.")));
    snapshot(QStringLiteral("home-popover"));
    ASSERT_TRUE(xdotool({"key", "Escape"}));
    ASSERT_TRUE(does(QStringLiteral("gone Rapport and listening.")));
    // Escape closed the popover, not the panel.
    ASSERT_TRUE(does(QStringLiteral("wait ") + greeting));

    // A click outside the overlay's regions closes it too.
    ASSERT_TRUE(does(QStringLiteral("click About the 3C scores")));
    ASSERT_TRUE(does(QStringLiteral("wait Rapport and listening.")));
    ASSERT_TRUE(xdotool({"mousemove", "4", "790", "click", "1"}));
    ASSERT_TRUE(does(QStringLiteral("gone Rapport and listening.")));

    ASSERT_TRUE(does(QStringLiteral("click All meetings")));
    ASSERT_TRUE(waitUntil([&] { return desktop->appPanel().section() == panel::AppSection::Sessions; }));
}
