#pragma once

#include "tests/live/example/ExampleLive.h"
#include "tests/support/rig/DesktopRig.h"

#include <QtQml/qqmlregistration.h>

namespace cadro::test {

// The desktop of the worked example: a staged desktop that also owns the example's object,
// as the application's desktop controller owns each feature's object, and hands it out
// through a constant property.
//
//     ExampleDesktop { id: desktop; state: DesktopRig.SignedIn }
//     LiveExamplePage { live: desktop.example }
class ExampleDesktop : public DesktopRig {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(cadro::test::ExampleLive *example READ example CONSTANT FINAL)

public:
    explicit ExampleDesktop(QObject *parent = nullptr);

    ExampleLive *example() const { return m_example; }

private:
    ExampleLive *m_example;
};

} // namespace cadro::test
