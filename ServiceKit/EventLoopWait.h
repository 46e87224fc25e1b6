#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <functional>

namespace cadro::service {

// Runs the event loop until `done` holds or `timeoutMs` passes; true when it held. A 5 ms
// tick wakes the loop so that `done` is checked even when nothing else happens (a
// condition set by another thread). `done` runs once per wake-up, so it may move a manual
// clock on. The server's own waits (for requests, socket peers, messages) are built on it.
inline bool waitUntil(const std::function<bool()> &done, int timeoutMs = 5000)
{
    QDeadlineTimer deadline(timeoutMs);
    QTimer tick;
    tick.start(5);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

} // namespace cadro::service
