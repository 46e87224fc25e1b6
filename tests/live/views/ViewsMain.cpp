#include "tests/live/views/LiveViewsRig.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(Cadro_ToolkitPlugin)
Q_IMPORT_QML_PLUGIN(Cadro_LivePlugin)
Q_IMPORT_QML_PLUGIN(Cadro_LiveViewsTestPlugin)

// The Qt Quick Tests of the live views (qml/tst_*.qml), over a live controller on the fake
// service and the manual clock that the program owns.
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
    cadro::test::LiveViewsRig rig;
    Setup setup;
    return quick_test_main_with_setup(argc, argv, "live_views", QUICK_TEST_SOURCE_DIR, &setup);
}

#include "ViewsMain.moc"
