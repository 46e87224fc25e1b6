#pragma once

#include "ServiceKit/EventLoopWait.h"

#include <QDeadlineTimer>
#include <functional>
#include <thread>

namespace cadro::test {

// The one way a test waits: `waitUntil(condition)` for anything that happens later (a
// state, a signal as its QSignalSpy's count, work on another thread); never
// QSignalSpy::wait (it misses what came before), sleeps, or counted rounds of the loop.
// It is the service kit's own wait (the fake service waits the same way).
using service::waitUntil;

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
