/*
 * Runs the real desktop controller and overlay inside the test process and works them from
 * outside, by driver commands and xdotool input. SetUp readies the compositor, microphone and fake
 * service; startApplication then builds the controller, signs in if asked, opens the overlay and
 * attaches the driver last. The settings, tokens and clock belong to the fixture and outlive the
 * application, so a restart finds them again. The controller owns the overlay, and `window` only
 * borrows it between start and quit. playUntil counts from `accepted`, which the test sets when
 * the service accepts the socket.
 */
#include "tests/e2e/DesktopE2eFixture.h"

#include "Cadro/live/LiveController.h"
#include "Cadro/platform/CompositorProbe.h"
#include "Cadro/platform/X11Connection.h"
#include "Cadro/shell/SignInLaunchParts.h"
#include "CadroCore/account/AuthService.h"
#include "ServiceKit/DemoMeeting.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/Wait.h"
#include "tests/support/fake/CannedRoutes.h"
#include "tests/support/fake/FakeService.h"
#include "tests/support/shell/FakeNetworkMonitor.h"

#include <QDir>
#include <QQuickWindow>

namespace cadro::test {

namespace {
const QUrl kOverlayRoot(QStringLiteral("qrc:/qt/qml/Cadro/Overlay/DesktopOverlayView.qml"));
} // namespace

// The graphics API has to be chosen before the first Quick window exists, so it is set here and
// not in startApplication. A missing X server skips the test, while a compositor, PipeWire daemon
// or service that does not come up fails it.
void DesktopE2eFixture::SetUp()
{
    if (!platform::X11Connection::current())
        GTEST_SKIP() << "needs the xcb platform and an X server (scripts/with-test-services.sh)";
    // The software renderer, as on machines without a GPU.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));

    compositor.start(QStringLiteral("xcompmgr"), {});
    ASSERT_TRUE(compositor.waitForStarted(5000));
    // A started process is not yet a working compositor, so this waits until the probe sees one.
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

// GoogleTest calls this after a skipped or failed SetUp too, so the controller may be null and the
// compositor may never have started.
void DesktopE2eFixture::TearDown()
{
    quitApplication();
    if (compositor.state() != QProcess::NotRunning) {
        compositor.terminate();
        compositor.waitForFinished(5000);
        // A compositor that lingered would satisfy the next SetUp's probe before its own had taken
        // over.
        EXPECT_TRUE(waitUntil([] { return !platform::isCompositorRunning(); }));
    }
}

// The order matters: the driver stops reading the controls first, the bar lets go of the live
// controller before that is destroyed, and the network falls idle before the controller goes. The
// idle check is an EXPECT, so the rest is still torn down when it fails.
void DesktopE2eFixture::quitApplication()
{
    driver.stop();
    bar.setController(nullptr);
    if (desktop) {
        EXPECT_TRUE(waitForNetworkIdle(desktop->network()));
        desktop.reset();
    }
    // The overlay went with the controller; null makes part() answer null until the next start.
    window = nullptr;
    alerts.reset();
    drainEvents();
}

void DesktopE2eFixture::restartApplication(const Start &start)
{
    quitApplication();
    startApplication(start);
}

// A failed ASSERT returns from this function only; a caller that must not go on wraps the call in
// ASSERT_NO_FATAL_FAILURE.
void DesktopE2eFixture::startApplication(const Start &start)
{
    // The user chose a template for sales calls on an earlier run.
    defaults->setString(live::LiveController::kSetupKeyPrefix + QStringLiteral("sales"),
                        start.salesSetupID.isEmpty() ? QString::fromLatin1(DemoMeeting::setupID) : start.salesSetupID);

    shell::DesktopParts parts;
    parts.arguments = QStringList{QStringLiteral("cadro")} + start.arguments;
    parts.defaults = defaults;
    if (start.service.isEmpty()) {
        parts.environment =
            AppEnvironment{"local", QUrl(service.baseUrl()), QUrl(service.webSocketBaseUrl()), false};
    } else {
        // The socket address keeps the host, port and path and changes only the scheme: https
        // gives wss, anything else gives ws.
        QUrl sockets = start.service;
        sockets.setScheme(start.service.scheme() == u"https" ? QStringLiteral("wss") : QStringLiteral("ws"));
        parts.environment = AppEnvironment{"local", start.service, sockets, false};
    }
    parts.tokenStore = tokens;
    parts.clock = clock;
    parts.audio = audio;
    parts.practiceSink = practiceSink;
    parts.permissions = permissions;
    // As a build for local use reads its launch arguments.
    shell::useSignInLaunchOptions(parts, true);
    // The parts are moved away here, so whatever the controller needs has to be set above.
    desktop = std::make_unique<shell::DesktopController>(std::move(parts));
    alerts = std::make_shared<toolkit::WindowAlerts>(&engine);
    desktop->setAlerts(alerts);

    if (start.signedIn) {
        const auto user =
            await(desktop->auth().signIn(QString::fromLatin1(demoEmail), QString::fromLatin1(demoPassword)));
        ASSERT_TRUE(user) << user.error().message().toStdString();
    }

    shell::StartupParts startup;
    // Ownership goes to the controller and the fixture keeps the bare pointer. The check after
    // start() reads `window` at once, so this has to have run by then.
    startup.makeOverlay = [this](shell::DesktopController &d) -> std::unique_ptr<shell::OverlayHost> {
        auto made = std::make_unique<shell::OverlayWindow>(d, engine, kOverlayRoot);
        window = made.get();
        return made;
    };
    startup.network = std::make_unique<FakeNetworkMonitor>();
    desktop->start(std::move(startup));
    ASSERT_TRUE(window->loadErrors().isEmpty()) << window->loadErrors().toStdString();
    // A signed-out start waits here as well, for the signed-out state; the window must be on
    // screen before the driver looks for its controls.
    ASSERT_TRUE(waitUntil([&] { return desktop->isSignedIn() == start.signedIn && window->isExposed(); }));
    bar.setController(&desktop->live());

    ASSERT_TRUE(driver.start(QStringLiteral(CADRO_E2E_DIR "/atspi_driver.py"))) << driver.errors().toStdString();
}

::testing::AssertionResult DesktopE2eFixture::does(const QString &command)
{
    const QString answer = driver.ask(command);
    if (AtspiDriver::isOk(answer))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << command.toStdString() << " -> " << answer.toStdString();
}

::testing::AssertionResult DesktopE2eFixture::presses(const QStringList &keys)
{
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), QStringList{QStringLiteral("key"), QStringLiteral("--delay"),
                                                         QStringLiteral("60")} + keys);
    // The X server queues the presses; this process reads them once its loop turns again.
    if (!xdotool.waitForFinished(10000) || xdotool.exitStatus() != QProcess::NormalExit || xdotool.exitCode() != 0)
        return ::testing::AssertionFailure() << "xdotool key " << keys.join(u' ').toStdString() << ": "
                                             << xdotool.readAllStandardError().toStdString();
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult DesktopE2eFixture::types(const QString &text)
{
    QProcess xdotool;
    // The double dash lets text that begins with a dash be typed, not read as an option. At 40 ms
    // a key, the 10 s limit leaves room for roughly 250 characters.
    xdotool.start(QStringLiteral("xdotool"),
                  {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), QStringLiteral("--"), text});
    if (!xdotool.waitForFinished(10000) || xdotool.exitStatus() != QProcess::NormalExit || xdotool.exitCode() != 0)
        return ::testing::AssertionFailure() << "xdotool type: " << xdotool.readAllStandardError().toStdString();
    return ::testing::AssertionSuccess();
}

QString DesktopE2eFixture::textIn(const QString &name)
{
    const QString answer = driver.ask(QStringLiteral("text ") + name);
    // "ok Ready" gives "Ready" and a bare "ok" gives an empty string. An error gives an empty
    // string too, so the caller cannot tell the two apart.
    return AtspiDriver::isOk(answer) ? answer.mid(3) : QString();
}

void DesktopE2eFixture::snapshot(const QString &name)
{
    const QImage image = window->grabWindow();
    EXPECT_TRUE(QDir().mkpath(QStringLiteral(CADRO_SNAPSHOT_DIR)));
    EXPECT_TRUE(image.save(QStringLiteral(CADRO_SNAPSHOT_DIR "/") + name + QStringLiteral(".png")));
}

void DesktopE2eFixture::playUntil(LiveClock::Duration at)
{
    // With acceptance at 5 s, `at` 45 s and the clock at 20 s, the clock moves 30 s to 50 s. A
    // moment already passed moves nothing.
    if (accepted + at > clock->now())
        clock->advance(accepted + at - clock->now());
}

void DesktopE2eFixture::endKeptMeeting()
{
    playUntil(std::chrono::seconds(45));
    ASSERT_TRUE(waitUntil([&] { return bar.endTitle() == QStringLiteral("End"); }));
    ASSERT_TRUE(does(QStringLiteral("click End")));
    ASSERT_TRUE(does(QStringLiteral("wait End this session?")));
    // The bar's button and the question's share the name "End", so the question must be showing
    // before this second click.
    ASSERT_TRUE(does(QStringLiteral("click End")));
    ASSERT_TRUE(does(QStringLiteral("wait Open summary")));
}

namespace {
// Depth first, with an item tested before its children: of several with the same name the first in
// that order wins, and null means none matched.
QQuickItem *findItem(QQuickItem *item, const QString &name)
{
    if (item->objectName() == name)
        return item;
    for (QQuickItem *child : item->childItems())
        if (QQuickItem *found = findItem(child, name))
            return found;
    return nullptr;
}
} // namespace

QQuickItem *DesktopE2eFixture::part(const QString &name) const
{
    return window ? findItem(window->contentItem(), name) : nullptr;
}

} // namespace cadro::test
