#include <QByteArray>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

#include <atomic>
#include <cstdio>

Q_IMPORT_QML_PLUGIN(Cadro_ToolkitPlugin)

// Qt Quick Tests of the toolkit. Any warning or critical message (a QML binding error, a
// type error, a failed image) fails the run, even when every comparison passed.
namespace {

std::atomic<int> warnings{0};
QtMessageHandler forwardTo = nullptr;

// Noise of the machine, not of the code under test.
bool isEnvironmentNoise(const QString &message)
{
    return message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR"));
}

void countingHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if ((type == QtWarningMsg || type == QtCriticalMsg) && !isEnvironmentNoise(message))
        ++warnings;
    if (forwardTo)
        forwardTo(type, context, message);
}

// QtTest installs its own handler when it starts logging, so ours goes on top of it
// whenever an engine is made (once per test file).
void installCountingHandler()
{
    QtMessageHandler previous = qInstallMessageHandler(countingHandler);
    if (previous != countingHandler)
        forwardTo = previous;
}

class Setup : public QObject {
    Q_OBJECT

public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        installCountingHandler();
    }
};

} // namespace

int main(int argc, char **argv)
{
    installCountingHandler();
    Setup setup;
    const int rc = quick_test_main_with_setup(argc, argv, "toolkit", QUICK_TEST_SOURCE_DIR, &setup);
    if (warnings > 0) {
        std::fprintf(stderr, "FAIL: %d QML warning(s) during the run\n", int(warnings));
        return rc ? rc : 1;
    }
    return rc;
}

#include "QuickTestMain.moc"
