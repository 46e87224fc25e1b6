#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <functional>

namespace cadro::test {

// The one way a test waits: `waitUntil(condition)` for anything that happens later (a
// state, a signal as its QSignalSpy's count, work on another thread); never
// QSignalSpy::wait (it misses what came before), sleeps, or counted rounds of the loop.
//
// Runs the event loop until `done` holds or `timeoutMs` passes. A 5 ms tick wakes the loop
// so that `done` is checked even when nothing else happens (conditions set by other
// threads). `done` may move the manual clock on; it runs once per loop wake-up.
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

} // namespace cadro::test
