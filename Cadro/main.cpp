// The application's entry: one copy per user, the desktop controller, and start-up.
#include "Cadro/platform/RendererChoice.h"
#include "Cadro/platform/SingleInstance.h"
#include "Cadro/shell/AccountLinkHandler.h"
#include "Cadro/shell/DesktopController.h"
#include "Cadro/shell/OverlayWindow.h"
#include "Cadro/shell/ShellSurfaces.h"
#include "Cadro/shell/SignInLaunchParts.h"
#include "Cadro/toolkit/WindowAlerts.h"
#include "CadroCore/api/AppEnvironment.h"
#include "CadroCore/common/SystemLiveClock.h"
#include "cadro/BuildConfig.h"

#include <QApplication>
#include <QQmlEngine>
#include <QQuickWindow>

namespace {

// Floating windows, key grabs and click-through need X11 (XWayland under Wayland), unless
// the user chose a platform.
void preferX11(int argc, char **argv)
{
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        return;
    for (int i = 1; i < argc; ++i)
        if (qstrcmp(argv[i], "-platform") == 0)
            return;
    qputenv("QT_QPA_PLATFORM", "xcb;wayland");
}

// Qt Quick's software renderer, unless the environment chose a renderer (an empty choice
// is Qt's default). The windows are small and change rarely: the software renderer
// repaints only what changed, where OpenGL on a machine without a GPU rasterises whole
// frames in software and takes more than twice the memory (measured: README, "The
// renderer").
void preferSoftwareRenderer()
{
    if (cadro::platform::environmentChoosesRenderer())
        return;
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

} // namespace

int main(int argc, char *argv[])
{
    using namespace cadro;
    preferX11(argc, argv);
    preferSoftwareRenderer();
    // A widgets application: the status item's tray icon and menu are widgets.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Cadro"));
    QApplication::setOrganizationName(QStringLiteral("Cadro"));
    QApplication::setDesktopFileName(QStringLiteral("cadro"));
    // The application has no ordinary window: hiding the bar must not end it.
    QApplication::setQuitOnLastWindowClosed(false);
    const QStringList arguments = QApplication::arguments();

    auto clock = std::make_shared<SystemLiveClock>();
    platform::SingleInstance instance(platform::SingleInstance::defaultSocketPath(), *clock);
    if (!instance.launch()) {
        // Another copy runs: it gets this copy's links at once, or a request to show its
        // bar after a moment; this copy starts nothing and quits when that is done.
        QObject::connect(&instance, &platform::SingleInstance::quitRequested, &app, &QCoreApplication::quit,
                         Qt::QueuedConnection);
        instance.openLinks(arguments);
        return QApplication::exec();
    }

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));

    shell::DesktopParts parts;
    parts.arguments = arguments;
    parts.environment = AppEnvironment::resolve(arguments, build::allowEnvironmentOverrides);
    parts.clock = clock;
    // A build for local use may sign in through a scripted browser and a local provider.
    shell::useSignInLaunchOptions(parts, build::allowEnvironmentOverrides);
    shell::DesktopController desktop(std::move(parts));

    // A later copy was launched: the user wants the bar.
    QObject::connect(&instance, &platform::SingleInstance::showRequested, &desktop,
                     &shell::DesktopController::showBar);
    // The shell's questions and notices as modal windows of the toolkit.
    desktop.setAlerts(std::make_shared<toolkit::WindowAlerts>(&engine));
    // The update gate, the tray icon with the hidden-bar notice, and the handler of account
    // links (password reset, e-mail confirmation) opened by this copy or handed over by a
    // later one. They follow the controller weakly and go before it.
    shell::ShellSurfaces surfaces = shell::ShellSurfaces::create(desktop, &engine);
    QObject::connect(&instance, &platform::SingleInstance::linksOpened, surfaces.accountLinks.get(),
                     &shell::AccountLinkHandler::handleOpenedURLs);

    shell::StartupParts startup;
    startup.startUpdateGate = [&surfaces](shell::DesktopController &) { surfaces.updateGate->start(); };
    // The controller keeps the status item from here on.
    startup.makeStatusItem = [&surfaces](shell::DesktopController &) -> std::unique_ptr<QObject> {
        return std::move(surfaces.statusItem);
    };
    startup.makeOverlay = [&engine](shell::DesktopController &controller) -> std::unique_ptr<shell::OverlayHost> {
        return std::make_unique<shell::OverlayWindow>(
            controller, engine, QUrl(QStringLiteral("qrc:/qt/qml/Cadro/Overlay/DesktopOverlayView.qml")));
    };
    desktop.start(std::move(startup));
    instance.openLinks(arguments);
    return QApplication::exec();
}
