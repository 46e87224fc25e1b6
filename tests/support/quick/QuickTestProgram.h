#pragma once

class QQmlEngine;

namespace cadro::test {

// What makes one Qt Quick Test program differ from the others: its name, the folder of its
// tst_*.qml files, and an optional setup run on each test file's engine. cadro_add_quick_test()
// generates the one definition of each program, beside the imports of its static QML
// modules; the shared main (QuickTestMain.cpp) reads it.
struct QuickTestProgram {
    const char *name;
    const char *qmlDir;
    void (*setup)(QQmlEngine *engine);
};

extern const QuickTestProgram quickTestProgram;

} // namespace cadro::test
