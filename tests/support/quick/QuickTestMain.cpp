#include "tests/support/quick/QuickTestProgram.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QtQuickTest>

// The main of every Qt Quick Test program (cadro_add_quick_test). QtTest takes over the
// message handler and reports every Qt warning as a "QWARN" line, also those of loading a
// file; the ctest entry fails on any such line, so a QML warning fails the run even when
// every comparison passed.
namespace {

class Setup : public QObject {
    Q_OBJECT

public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        // The static QML modules are compiled in under this prefix.
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        if (cadro::test::quickTestProgram.setup)
            cadro::test::quickTestProgram.setup(engine);
    }
};

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    Setup setup;
    return quick_test_main_with_setup(argc, argv, cadro::test::quickTestProgram.name,
                                      cadro::test::quickTestProgram.qmlDir, &setup);
}

#include "QuickTestMain.moc"
