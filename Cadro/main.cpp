#include "Cadro/shell/DesktopController.h"

#include <QGuiApplication>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Cadro"));
    QGuiApplication::setOrganizationName(QStringLiteral("Cadro"));

    cadro::shell::DesktopParts parts;
    parts.arguments = QGuiApplication::arguments();
    cadro::shell::DesktopController desktop(std::move(parts));
    // The windows and start-up are not wired yet: the application builds its models and
    // exits cleanly.
    return 0;
}
