#pragma once

#include "CadroCore/common/LiveClock.h"

namespace cadro {

// LiveClock on the boot-time clock, which goes on counting while the machine is
// suspended: a call's elapsed time, its line offsets and every wait stay right across a
// suspend (the steady clock stops while suspended). Sleeps are boot-time timers on the
// calling thread's event loop, so a wait whose deadline passed during a suspend ends on
// resume.
class SystemLiveClock final : public LiveClock {
public:
    SystemLiveClock();

    Duration now() const override;
    QCoro::Task<bool> sleep(Duration duration, CancellationToken token = {}) override;

    // Time since the machine booted, suspended time included.
    static Duration sinceBoot();

private:
    Duration m_origin;
};

} // namespace cadro
