#pragma once

#include <QObject>

namespace cadro::shell {

// Tells when the machine's network path becomes usable, so that a session restore that
// failed for want of a network can be tried again. Main thread only.
class NetworkMonitor : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~NetworkMonitor() override = default;

    // Starts watching; `satisfied` fires on every change to a usable path from then on.
    virtual void start() = 0;

signals:
    void satisfied();
};

} // namespace cadro::shell
