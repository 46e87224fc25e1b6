#pragma once

#include "Cadro/shell/NetworkMonitor.h"

namespace cadro::test {

// A network path the test changes: `becomeSatisfied` reports a usable path.
class FakeNetworkMonitor final : public shell::NetworkMonitor {
    Q_OBJECT
public:
    void start() override { started = true; }
    void becomeSatisfied() { emit satisfied(); }

    bool started = false;
};

} // namespace cadro::test
