#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(Cadro_ToolkitPlugin)
Q_IMPORT_QML_PLUGIN(Cadro_PanelPlugin)
Q_IMPORT_QML_PLUGIN(Cadro_PanelRigPlugin)

// Qt Quick Tests of pages bound to the panel model (qml/tst_*.qml). Each test file makes
// its own panel model on the fake service (PanelRig); any Qt warning fails the run.
namespace {

class Setup : public QObject {
    Q_OBJECT

public slots:
    void qmlEngineAvailable(QQmlEngine *engine) { engine->addImportPath(QStringLiteral("qrc:/qt/qml")); }
};

} // namespace

int main(int argc, char **argv)
{
    Setup setup;
    return quick_test_main_with_setup(argc, argv, "panel", QUICK_TEST_SOURCE_DIR, &setup);
}

#include "QuickTestMain.moc"
