#include "tests/support/quick/QuickTestProgram.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QtQuickTest>

#include <cstdio>
#include <cstring>
#include <vector>

// The main of the Qt Quick Test program (cadro_add_quick_test): runs the set named by
// `--quick-test <name>`, all its files or the one that `-input` names. QtTest takes over the
// message handler and reports every Qt warning as a "QWARN" line, also those of loading a
// file; the ctest entry fails on any such line, so a QML warning fails the run even when
// every comparison passed.
namespace {

std::vector<cadro::test::QuickTestSet> &sets()
{
    // Filled by static initialisers, so built on first use.
    static std::vector<cadro::test::QuickTestSet> all;
    return all;
}

const cadro::test::QuickTestSet *currentSet = nullptr;

class Setup : public QObject {
    Q_OBJECT

public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        // The static QML modules are compiled in under this prefix.
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        if (currentSet->setup)
            currentSet->setup(engine);
    }
};

} // namespace

bool cadro::test::registerQuickTestSet(const QuickTestSet &set)
{
    sets().push_back(set);
    return true;
}

int main(int argc, char **argv)
{
    // Takes `--quick-test <name>` out of the arguments before QtTest reads them.
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--quick-test") != 0)
            continue;
        for (const auto &set : sets()) {
            if (std::strcmp(set.name, argv[i + 1]) == 0)
                currentSet = &set;
        }
        for (int j = i; j + 2 <= argc; ++j)
            argv[j] = argv[j + 2];
        argc -= 2;
        break;
    }
    if (!currentSet) {
        std::fprintf(stderr, "usage: %s --quick-test <name> [QtTest options]; the sets:\n", argv[0]);
        for (const auto &set : sets())
            std::fprintf(stderr, "  %s\n", set.name);
        return 2;
    }

    QGuiApplication app(argc, argv);
    Setup setup;
    return quick_test_main_with_setup(argc, argv, currentSet->name, currentSet->qmlDir, &setup);
}

#include "QuickTestMain.moc"
