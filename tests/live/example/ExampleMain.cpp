#include "tests/live/example/ExampleLive.h"
#include "tests/live/example/ExampleRig.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(Cadro_ToolkitPlugin)
Q_IMPORT_QML_PLUGIN(Cadro_LivePlugin)
Q_IMPORT_QML_PLUGIN(Cadro_LiveExamplePlugin)

// The Qt Quick Test of the worked example (qml/tst_*.qml): the page of the module
// Cadro.LiveExample bound to a live session on the fake service. As in the application,
// the program owns the objects the page talks to and QML receives them from the
// singletons' create().
namespace {

class Setup : public QObject {
    Q_OBJECT

public slots:
    void qmlEngineAvailable(QQmlEngine *engine) { engine->addImportPath(QStringLiteral("qrc:/qt/qml")); }
};

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    cadro::test::ExampleRig rig;
    cadro::test::ExampleLive live(rig);
    cadro::test::ExampleServer server(rig);
    Setup setup;
    return quick_test_main_with_setup(argc, argv, "live_example", QUICK_TEST_SOURCE_DIR, &setup);
}

#include "ExampleMain.moc"
