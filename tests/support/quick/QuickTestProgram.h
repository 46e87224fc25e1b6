#pragma once

class QQmlEngine;

namespace cadro::test {

// One set of Qt Quick Tests in the shared program (cadro_add_quick_test): its name, the
// folder of its tst_*.qml files, and an optional setup run on each test file's engine.
// cadro_add_quick_test() generates each set's registration; the shared main
// (QuickTestMain.cpp) runs the set named by `--quick-test <name>`.
struct QuickTestSet {
    const char *name;
    const char *qmlDir;
    void (*setup)(QQmlEngine *engine);
};

bool registerQuickTestSet(const QuickTestSet &set);

} // namespace cadro::test
