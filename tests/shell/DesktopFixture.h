#pragma once

#include "Cadro/live/LiveController.h"
#include "Cadro/onboarding/OnboardingModel.h"
#include "Cadro/panel/AppPanelModel.h"
#include "Cadro/practice/PracticeController.h"
#include "Cadro/shell/DesktopController.h"
#include "CadroCore/account/AuthService.h"
#include "CadroCore/api/AppConfigService.h"
#include "CadroCore/api/UserDefaults.h"
#include "tests/account/AuthServiceFixture.h"
#include "tests/live/LiveSessionTestSupport.h"
#include "tests/support/FakeBrowser.h"
#include "tests/support/ManualLiveClock.h"
#include "tests/support/shell/RecordingOverlayHost.h"
#include "tests/support/ScriptedAlerts.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace cadro::test {

using shell::BarHint;
using shell::DesktopMode;
using shell::PanelContent;
using Step = onboarding::OnboardingStep;
using Section = panel::AppSection;

// A desktop controller over the fake service, a preferences file of its own, the manual
// clock, test sockets and audio, a recording overlay and scripted alerts.
class DesktopTest : public ::testing::Test {
public:
    void SetUp() override
    {
        ASSERT_TRUE(service.start()) << service.errorString().toStdString();
        defaults = std::make_shared<UserDefaults>(dir.filePath("cadro.json"));
    }

    void TearDown() override { dropDesktop(); }

    // Lets the controller's requests finish, drops it and its sockets, and runs what they
    // left queued, so that no task outlives the test.
    void dropDesktop()
    {
        if (desktop) {
            EXPECT_TRUE(waitForNetworkIdle(desktop->network()));
        }
        desktop.reset();
        sockets->made.clear();
        drainEvents();
    }

    // Builds the controller over whatever the preferences file holds now.
    void build(QStringList arguments = {QStringLiteral("cadro")})
    {
        shell::DesktopParts parts;
        parts.arguments = std::move(arguments);
        parts.defaults = defaults;
        parts.environment = AppEnvironment{"test", QUrl(service.baseUrl()), QUrl(service.webSocketBaseUrl()), false};
        parts.tokenStore = keyring ? keyring : std::shared_ptr<TokenStore>(store);
        parts.clock = clock;
        parts.audio = audio;
        parts.sockets = sockets;
        parts.browser = browser;
        desktop = std::make_unique<shell::DesktopController>(std::move(parts));
        auto host = std::make_unique<RecordingOverlayHost>();
        overlay = host.get();
        desktop->setOverlay(std::move(host));
        desktop->setAlerts(alerts);
    }

    // Drops the controller and starts over with empty preferences and no stored tokens.
    void reset()
    {
        dropDesktop();
        defaults = std::make_shared<UserDefaults>(dir.filePath(QStringLiteral("cadro-%1.json").arg(++m_files)));
        store->clear();
        service.clearRequests();
        alerts->shown.clear();
        alerts->answers.clear();
    }

    // The restore decides: signed in as user `id`, or signed out. Forgets the traffic.
    void restore(bool signedIn, qint64 id = 7)
    {
        store->clear();
        if (signedIn) {
            store->put(QStringLiteral("A1"), QStringLiteral("R1"));
            service.enqueue("GET", "/profile", profileReply(userJson(id)));
        }
        QCoro::waitFor(desktop->auth().restoreSession());
        ASSERT_EQ(desktop->isSignedIn(), signedIn);
        service.clearRequests();
    }

    void requireUpdate()
    {
        service.enqueue("GET", "/app-config",
                        FakeReply::json(200, QJsonObject{{"version", QJsonObject{{"status", "update_required"}}}}));
        QCoro::waitFor(desktop->appConfig().refresh(true));
        ASSERT_TRUE(desktop->appConfig().isUpdateRequired());
    }

    // --- the live session's phases, played by the fake service and a test socket ---

    void liveConnecting()
    {
        service.enqueue("POST", "/sessions", FakeReply::json(200, QJsonObject{{"id", "s1"}, {"ws_token", "tok"}}));
        Running starting(desktop->live().session().start(
            SessionStartRequest("sales", std::nullopt, "en-US", "explicit", std::nullopt, std::nullopt, "balanced")));
        ASSERT_TRUE(starting.wait());
        ASSERT_EQ(livePhase(), LivePhase::Kind::Connecting);
    }
    void liveLive()
    {
        liveConnecting();
        sockets->made.back()->serverSends(R"({"type":"status","status":"listening"})");
        ASSERT_TRUE(waitUntil([&] { return livePhase() == LivePhase::Kind::Live; }));
    }
    void liveEnding()
    {
        liveLive();
        // Long enough and with something said, or the end discards the session.
        sockets->made.back()->serverSends(R"({"type":"transcript","text":"Hello there","is_final":true})");
        ASSERT_TRUE(waitUntil([&] { return desktop->live().session().hasContent(); }));
        clock->advance(std::chrono::seconds(31));
        desktop->live().session().end();
        ASSERT_TRUE(waitUntil([&] { return livePhase() == LivePhase::Kind::Ending; }));
    }
    LivePhase::Kind livePhase() const { return desktop->live().session().phase().kind(); }

    void practicePhase(PracticePhase phase) { desktop->practice().session().setPhase(phase); }

    // Runs the queued work the controller left for the event loop.
    static void settle() { drainEvents(); }

    QTemporaryDir dir;
    FakeService service;
    std::shared_ptr<UserDefaults> defaults;
    std::shared_ptr<TestTokenStore> store = std::make_shared<TestTokenStore>();
    // Used instead of `store` when set (a keyring store over a test Secret Service).
    std::shared_ptr<TokenStore> keyring;
    std::shared_ptr<ManualLiveClock> clock = std::make_shared<ManualLiveClock>();
    std::shared_ptr<TestAudioFrameSource> audio = std::make_shared<TestAudioFrameSource>();
    std::shared_ptr<TestLiveSocketFactory> sockets = std::make_shared<TestLiveSocketFactory>();
    std::shared_ptr<ScriptedAlerts> alerts = std::make_shared<ScriptedAlerts>();
    std::shared_ptr<FakeBrowser> browser = std::make_shared<FakeBrowser>();
    std::unique_ptr<shell::DesktopController> desktop;
    RecordingOverlayHost *overlay = nullptr;

private:
    int m_files = 0;
};

} // namespace cadro::test
