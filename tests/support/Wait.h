#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <functional>
#include <thread>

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

// For a thread that has no event loop to run (a producer racing a consumer thread): tries
// `done` again, yielding in between, until it holds or `timeoutMs` passes.
inline bool spinUntil(const std::function<bool()> &done, int timeoutMs = 10000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        std::this_thread::yield();
    }
    return true;
}

} // namespace cadro::test
