#pragma once

#include "CadroCore/common/LiveClock.h"

namespace cadro {

// LiveClock on the steady clock; sleeps are precise timers on the calling thread's
// event loop.
class SystemLiveClock final : public LiveClock {
public:
    SystemLiveClock();

    Duration now() const override;
    QCoro::Task<bool> sleep(Duration duration, CancellationToken token = {}) override;

private:
    std::chrono::steady_clock::time_point m_origin;
};

} // namespace cadro
