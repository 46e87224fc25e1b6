// The application's entry: one copy per user, the desktop controller, and start-up.
#include "Cadro/platform/SingleInstance.h"
#include "Cadro/shell/DesktopController.h"
#include "Cadro/shell/OverlayWindow.h"
#include "CadroCore/api/AppEnvironment.h"
#include "CadroCore/common/SystemLiveClock.h"
#include "cadro/BuildConfig.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Cadro_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Cadro_ToolkitPlugin)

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

} // namespace

int main(int argc, char *argv[])
{
    using namespace cadro;
    preferX11(argc, argv);
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Cadro"));
    QGuiApplication::setOrganizationName(QStringLiteral("Cadro"));
    QGuiApplication::setDesktopFileName(QStringLiteral("cadro"));
    // The application has no ordinary window: hiding the bar must not end it.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    const QStringList arguments = QGuiApplication::arguments();

    SystemLiveClock clock;
    platform::SingleInstance instance(platform::SingleInstance::defaultSocketPath(), clock);
    if (!instance.launch()) {
        // Another copy runs: it gets this copy's links at once, or a request to show its
        // bar after a moment; this copy starts nothing and quits when that is done.
        QObject::connect(&instance, &platform::SingleInstance::quitRequested, &app, &QCoreApplication::quit,
                         Qt::QueuedConnection);
        instance.openLinks(arguments);
        return QGuiApplication::exec();
    }

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));

    shell::DesktopParts parts;
    parts.arguments = arguments;
    parts.environment = AppEnvironment::resolve(arguments, build::allowEnvironmentOverrides);
    shell::DesktopController desktop(std::move(parts));

    // A later copy was launched: the user wants the bar.
    QObject::connect(&instance, &platform::SingleInstance::showRequested, &desktop,
                     &shell::DesktopController::showBar);
    // Account links (password reset, e-mail confirmation) are handled by the account-link
    // surfaces once they exist; until then a link brings the bar forward.
    QObject::connect(&instance, &platform::SingleInstance::linksOpened, &desktop,
                     [&desktop](const QStringList &) { desktop.showBar(); });

    shell::StartupParts startup;
    startup.makeOverlay = [&engine](shell::DesktopController &controller) -> std::unique_ptr<shell::OverlayHost> {
        return std::make_unique<shell::OverlayWindow>(controller, engine,
                                                      QUrl(QStringLiteral("qrc:/qt/qml/Cadro/Shell/OverlayPlaceholder.qml")));
    };
    desktop.start(std::move(startup));
    instance.openLinks(arguments);
    return QGuiApplication::exec();
}
