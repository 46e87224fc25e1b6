// The main use, end to end, as a user drives it: a meeting on the fake service's demo
// script, from the bar's Start to its summary. Time in the meeting moves only when the
// test moves the manual clock.
#include "Cadro/live/CardText.h"
#include "Cadro/live/LiveController.h"
#include "Cadro/panel/AppPanelModel.h"
#include "CadroCore/live/LiveEvent.h"
#include "CadroCore/live/LiveMessages.h"
#include "ServiceKit/DemoMeeting.h"
#include "tests/e2e/DesktopE2eFixture.h"
#include "tests/support/Wait.h"
#include "tests/support/fake/FakeService.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace cadro;
using namespace cadro::test;

namespace {

// The first suggestion of the demo meeting, and when it comes.
struct ScriptedSuggestion {
    LiveClock::Duration at{};
    LiveSignal signal;
};

ScriptedSuggestion firstSuggestion()
{
    for (const DemoMeeting::Beat &beat : DemoMeeting::script()) {
        const auto event = LiveEvent::parse(beat.text);
        if (!event || !*event)
            continue;
        if (const auto *signal = std::get_if<LiveEvent::Signal>(&(**event).payload))
            return {beat.at, signal->signal};
    }
    return {};
}

class DesktopE2eTest : public DesktopE2eFixture {};

} // namespace

TEST_F(DesktopE2eTest, AMeetingFromStartToSummary)
{
    ASSERT_NO_FATAL_FAILURE(startApplication());
    const ScriptedSuggestion first = firstSuggestion();
    ASSERT_FALSE(first.signal.id.isEmpty());
    const QString card = live::CardText::body(first.signal);

    // The bar has the user's template, whose notes go to the service first.
    ASSERT_TRUE(waitUntil([&] { return desktop->live().currentSetup().has_value(); }));
    const SavedSetup setup = *desktop->live().currentSetup();

    // Start, and agree to the notice about recording laws.
    ASSERT_TRUE(does(QStringLiteral("click Start a meeting")));
    ASSERT_TRUE(does(QStringLiteral("wait Before you start")));
    ASSERT_TRUE(does(QStringLiteral("click Start meeting")));
    ASSERT_TRUE(does(QStringLiteral("gone Before you start")));

    // The bar goes live once the service listens; no time has passed since it accepted.
    ASSERT_TRUE(service.waitForSocketPeers(1, 10000));
    accepted = clock->now();
    FakeSocketPeer *peer = service.socketPeers().first();
    ASSERT_TRUE(does(QStringLiteral("wait Live bar >> ") + bar.expandToolTip()));

    // The meeting's audio goes out while the call runs.
    for (int i = 0; i < 3; ++i)
        audio->deliverPair(QByteArray(3200, 'm'), QByteArray(3200, 's'));
    ASSERT_TRUE(waitUntil([&] { return !peer->binaries().isEmpty(); }));

    // The first suggestion drops as a card, and the bar flashes its label.
    playUntil(first.at);
    ASSERT_TRUE(does(QStringLiteral("wait ") + card));
    const QString flash = live::LiveController::flashLabelText(first.signal);
    ASSERT_TRUE(does(QStringLiteral("wait Live bar >> ") + flash));
    snapshot(QStringLiteral("live-drop"));

    // Pinned, it stays as a docked card that offers to unpin.
    ASSERT_TRUE(does(QStringLiteral("click %1 >> Pin").arg(card)));
    ASSERT_TRUE(does(QStringLiteral("wait %1 >> Unpin").arg(card)));
    EXPECT_EQ(desktop->live().pinnedIDs(), QStringList{first.signal.id});

    // Expanded, the panel lists it; collapsed, the docked card is back.
    const QString expand = bar.expandToolTip();
    ASSERT_TRUE(does(QStringLiteral("click ") + expand));
    ASSERT_TRUE(does(QStringLiteral("wait Live panel >> ") + card));
    ASSERT_TRUE(does(QStringLiteral("click ") + bar.expandToolTip()));
    ASSERT_TRUE(does(QStringLiteral("gone Live panel")));
    ASSERT_TRUE(does(QStringLiteral("wait %1 >> Unpin").arg(card)));

    // Far enough into the call that ending keeps it, then end: the button, then "End".
    // The call is analysed and its summary offered; "Open summary" opens the meeting's
    // page in the panel, for reviewing the call.
    ASSERT_NO_FATAL_FAILURE(endKeptMeeting());
    ASSERT_TRUE(does(QStringLiteral("wait Live bar >> ") + bar.completionText()));
    ASSERT_TRUE(does(QStringLiteral("click Open summary")));
    ASSERT_TRUE(waitUntil([&] { return desktop->mode() == shell::DesktopMode::Panel; }));
    const panel::AppPanelModel &appPanel = desktop->appPanel();
    EXPECT_EQ(appPanel.section(), panel::AppSection::Sessions);
    EXPECT_EQ(appPanel.path(), QList{panel::AppRoute::sessionDetail(QString::fromLatin1(DemoMeeting::sessionID), true)});

    // What the service received: the session, the context, audio, the stop, the end.
    EXPECT_EQ(service.requestCount("POST", "/sessions"), 1);
    ASSERT_TRUE(peer->waitForDisconnected());
    const QStringList texts = peer->texts();
    ASSERT_GE(texts.size(), 2);
    EXPECT_EQ(texts.first(), LiveMessages::sessionContext(setup.context));
    EXPECT_FALSE(peer->binaries().isEmpty());
    EXPECT_EQ(texts.last(), LiveMessages::stop());
    const auto ends = service.requests("POST", QStringLiteral("/sessions/%1/end").arg(DemoMeeting::sessionID));
    ASSERT_EQ(ends.size(), 1);
    EXPECT_FALSE(ends.first().json()["transcript"].toArray().isEmpty());
}
