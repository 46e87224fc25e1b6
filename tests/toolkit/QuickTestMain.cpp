#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(Cadro_ToolkitPlugin)
Q_IMPORT_QML_PLUGIN(Cadro_PanelPlugin)
Q_IMPORT_QML_PLUGIN(Cadro_PanelRigPlugin)

// Qt Quick Tests of the toolkit (qml/tst_*.qml). QtTest takes over the message handler
// and reports every Qt warning as a "QWARN" line, also those of loading a file; the ctest
// entry fails on any such line, so a QML warning fails the run even when every
// comparison passed.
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
    return quick_test_main_with_setup(argc, argv, "toolkit", QUICK_TEST_SOURCE_DIR, &setup);
}

#include "QuickTestMain.moc"
