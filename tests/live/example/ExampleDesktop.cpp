#include "tests/live/example/ExampleDesktop.h"

#include "Cadro/live/LiveController.h"

namespace cadro::test {

// A child of the desktop: it goes with it, and QML, which receives it through a property,
// never owns it.
ExampleDesktop::ExampleDesktop(QObject *parent)
    : DesktopRig(parent), m_example(new ExampleLive(live()->session(), this))
{
}

} // namespace cadro::test
