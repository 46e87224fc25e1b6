#pragma once

#include "tests/support/AwaitTask.h"
#include "tests/support/ManualLiveClock.h"
#include "tests/support/Wait.h"

#include <functional>
#include <optional>

namespace cadro::test {

// Runs the event loop until `task` is done. Whenever the code under test sleeps on
// `clock`, `onSleep` runs; by default time moves to that sleep's deadline, so retries and
// back-offs play out at once. Nothing when the task did not end within 10 s.
template <class T>
std::optional<T> driveOnClock(QCoro::Task<T> task, ManualLiveClock &clock, const std::function<void()> &onSleep = {})
{
    std::optional<T> result;
    auto storing = storeResult(std::move(task), &result);
    waitUntil(
        [&] {
            if (!result && clock.pendingSleeps() > 0) {
                if (onSleep)
                    onSleep();
                else
                    clock.advanceToNextDeadline();
            }
            return result.has_value();
        },
        10000);
    return result;
}

} // namespace cadro::test
