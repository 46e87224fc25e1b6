// The main use, end to end, as a user drives it: the real application in this process
// (desktop controller, overlay window, alert windows, live controller and engine) on the
// fake service playing its demo meeting, on the X server of scripts/with-test-services.sh
// with a compositor. Controls are found by their accessible names over AT-SPI and clicked
// with xdotool by tests/e2e/atspi_driver.py. Time in the meeting moves only when the test
// moves the manual clock; every wait is a bounded wait for a name to appear.
#include "Cadro/live/CardText.h"
#include "Cadro/live/LiveBarPresenter.h"
#include "Cadro/live/LiveController.h"
#include "Cadro/panel/AppPanelModel.h"
#include "Cadro/platform/CompositorProbe.h"
#include "Cadro/platform/X11Connection.h"
#include "Cadro/shell/DesktopController.h"
#include "Cadro/shell/OverlayWindow.h"
#include "Cadro/toolkit/WindowAlerts.h"
#include "CadroCore/account/AuthService.h"
#include "CadroCore/api/UserDefaults.h"
#include "CadroCore/live/LiveEvent.h"
#include "CadroCore/live/LiveMessages.h"
#include "tests/account/AuthServiceFixture.h"
#include "tests/capture/PipeWireRig.h"
#include "tests/e2e/AtspiDriver.h"
#include "tests/live/LiveSessionTestSupport.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/ManualLiveClock.h"
#include "tests/support/fake/CannedRoutes.h"
#include "tests/support/fake/DemoMeeting.h"
#include "tests/support/fake/FakeService.h"
#include "tests/support/shell/FakeNetworkMonitor.h"

#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

Q_IMPORT_QML_PLUGIN(Cadro_PanelViewPlugin)
Q_IMPORT_QML_PLUGIN(Cadro_PanelPlugin)
Q_IMPORT_QML_PLUGIN(Cadro_OverlayPlugin)
Q_IMPORT_QML_PLUGIN(Cadro_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Cadro_LivePlugin)
Q_IMPORT_QML_PLUGIN(Cadro_ToolkitPlugin)

using namespace cadro;
using namespace cadro::test;
using namespace std::chrono_literals;

namespace {

const QUrl kOverlayRoot(QStringLiteral("qrc:/qt/qml/Cadro/Overlay/DesktopOverlayView.qml"));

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

class DesktopE2eTest : public ::testing::Test {
public:
    void SetUp() override
    {
        if (!platform::X11Connection::current())
            GTEST_SKIP() << "needs the xcb platform and an X server (scripts/with-test-services.sh)";
        // The software renderer, as on machines without a GPU.
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));

        compositor.start(QStringLiteral("xcompmgr"), {});
        ASSERT_TRUE(compositor.waitForStarted(5000));
        ASSERT_TRUE(waitUntil([] { return platform::isCompositorRunning(); }));

        // A microphone, so that the start's check finds one; what it hears is never read:
        // the meeting's audio comes from the test's frame source.
        const QString reason = capture::test::PipeWireRig::unreachableReason();
        ASSERT_TRUE(reason.isEmpty()) << reason.toStdString();
        ASSERT_FALSE(pipewire.addMicrophone(QStringLiteral("cadro_e2e_mic")).isEmpty())
            << pipewire.lastError().toStdString();

        installCannedRoutes(service);
        DemoMeeting::install(service, clock);
        ASSERT_TRUE(service.start()) << service.errorString().toStdString();
    }

    void TearDown() override
    {
        driver.stop();
        bar.setController(nullptr);
        if (desktop) {
            EXPECT_TRUE(waitForNetworkIdle(desktop->network()));
            desktop.reset();
        }
        alerts.reset();
        drainEvents();
        if (compositor.state() != QProcess::NotRunning) {
            compositor.terminate();
            compositor.waitForFinished(5000);
            EXPECT_TRUE(waitUntil([] { return !platform::isCompositorRunning(); }));
        }
    }

    // The application as main.cpp builds it, over the fake service, the manual clock and
    // the test's frame source, signed in with the demo account through the account
    // service, its bar on screen; then the driver, attached to this process.
    void startApplication()
    {
        // The user chose the demo template for sales calls on an earlier run.
        defaults->setString(live::LiveController::kSetupKeyPrefix + QStringLiteral("sales"),
                            QString::fromLatin1(DemoMeeting::setupID));

        shell::DesktopParts parts;
        parts.arguments = {QStringLiteral("cadro")};
        parts.defaults = defaults;
        parts.environment =
            AppEnvironment{"local", QUrl(service.baseUrl()), QUrl(service.webSocketBaseUrl()), false};
        parts.tokenStore = tokens;
        parts.clock = clock;
        parts.audio = audio;
        desktop = std::make_unique<shell::DesktopController>(std::move(parts));
        alerts = std::make_shared<toolkit::WindowAlerts>(&engine);
        desktop->setAlerts(alerts);

        const auto user = await(desktop->auth().signIn(QString::fromLatin1(demoEmail), QString::fromLatin1(demoPassword)));
        ASSERT_TRUE(user) << user.error().message().toStdString();

        shell::StartupParts startup;
        startup.makeOverlay = [this](shell::DesktopController &d) -> std::unique_ptr<shell::OverlayHost> {
            auto made = std::make_unique<shell::OverlayWindow>(d, engine, kOverlayRoot);
            window = made.get();
            return made;
        };
        startup.network = std::make_unique<FakeNetworkMonitor>();
        desktop->start(std::move(startup));
        ASSERT_TRUE(window->loadErrors().isEmpty()) << window->loadErrors().toStdString();
        ASSERT_TRUE(waitUntil([&] { return desktop->isSignedIn() && window->isExposed(); }));
        bar.setController(&desktop->live());

        ASSERT_TRUE(driver.start(QStringLiteral(CADRO_E2E_DIR "/atspi_driver.py"))) << driver.errors().toStdString();
    }

    // One command to the driver, as an assertion that it succeeded.
    ::testing::AssertionResult does(const QString &command)
    {
        const QString answer = driver.ask(command);
        if (AtspiDriver::isOk(answer))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << command.toStdString() << " -> " << answer.toStdString();
    }

    // What the driver reads inside `name`.
    QString textIn(const QString &name)
    {
        const QString answer = driver.ask(QStringLiteral("text ") + name);
        return AtspiDriver::isOk(answer) ? answer.mid(3) : QString();
    }

    // Moves the meeting to `at` after the socket's acceptance.
    void playUntil(LiveClock::Duration at)
    {
        if (accepted + at > clock->now())
            clock->advance(accepted + at - clock->now());
    }

    QQmlEngine engine;
    QProcess compositor;
    capture::test::PipeWireRig pipewire;
    QTemporaryDir dir;
    FakeService service;
    std::shared_ptr<ManualLiveClock> clock = std::make_shared<ManualLiveClock>();
    std::shared_ptr<UserDefaults> defaults = std::make_shared<UserDefaults>(dir.filePath(QStringLiteral("cadro.json")));
    std::shared_ptr<TestTokenStore> tokens = std::make_shared<TestTokenStore>();
    std::shared_ptr<TestAudioFrameSource> audio = std::make_shared<TestAudioFrameSource>();
    std::shared_ptr<toolkit::WindowAlerts> alerts;
    std::unique_ptr<shell::DesktopController> desktop;
    shell::OverlayWindow *window = nullptr;
    // The live bar's texts, read as the bar reads them.
    live::LiveBarPresenter bar;
    AtspiDriver driver;
    LiveClock::Duration accepted{};
};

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
    const QImage dropped = window->grabWindow();
    EXPECT_TRUE(QDir().mkpath(QStringLiteral(CADRO_SNAPSHOT_DIR)));
    EXPECT_TRUE(dropped.save(QStringLiteral(CADRO_SNAPSHOT_DIR "/live-drop.png")));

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
    playUntil(45s);
    ASSERT_TRUE(waitUntil([&] { return bar.endTitle() == QStringLiteral("End"); }));
    ASSERT_TRUE(does(QStringLiteral("click End")));
    ASSERT_TRUE(does(QStringLiteral("wait End this session?")));
    ASSERT_TRUE(does(QStringLiteral("click End")));

    // The call is analysed and its summary offered; "Open summary" opens the meeting's
    // page in the panel, for reviewing the call.
    ASSERT_TRUE(does(QStringLiteral("wait Open summary")));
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
