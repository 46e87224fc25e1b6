#pragma once

#include "CadroCore/common/CancellationToken.h"

#include <QCoroTask>
#include <chrono>

namespace cadro {

// The monotonic time source of the session engines and their REST calls. Every wait,
// timeout and retry delay goes through one, so that tests can drive time by hand.
class LiveClock {
public:
    using Duration = std::chrono::nanoseconds;

    virtual ~LiveClock() = default;

    // Time elapsed since the clock's origin; never decreases.
    virtual Duration now() const = 0;

    // Completes with true once `duration` has passed, or with false as soon as `token`
    // is cancelled (at once when it already is).
    virtual QCoro::Task<bool> sleep(Duration duration, CancellationToken token = {}) = 0;
};

// Whole milliseconds of a duration, the fraction cut off.
inline qint64 wholeMilliseconds(LiveClock::Duration d)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(d).count();
}

} // namespace cadro
