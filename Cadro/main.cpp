#include <QGuiApplication>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Cadro"));
    QGuiApplication::setOrganizationName(QStringLiteral("Cadro"));
    // The desktop shell is not wired yet: the application starts and exits cleanly.
    return 0;
}
