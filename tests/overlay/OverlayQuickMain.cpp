#include "tests/overlay/OverlayRig.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(Cadro_ToolkitPlugin)
Q_IMPORT_QML_PLUGIN(Cadro_LivePlugin)
Q_IMPORT_QML_PLUGIN(Cadro_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Cadro_PanelViewPlugin)
Q_IMPORT_QML_PLUGIN(Cadro_OverlayPlugin)
Q_IMPORT_QML_PLUGIN(Cadro_OverlayRigPlugin)

// The Qt Quick Tests of the overlay's views (qml/tst_*.qml), over the staged desktop
// controllers of the rig that the program owns.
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
    cadro::test::OverlayRig rig;
    Setup setup;
    return quick_test_main_with_setup(argc, argv, "overlay_views", QUICK_TEST_SOURCE_DIR, &setup);
}

#include "OverlayQuickMain.moc"
