#include "CadroCore/account/BrowserWait.h"

#include "CadroCore/common/LiveClock.h"

namespace cadro {

BrowserWait::BrowserWait(LiveClock &clock) : m_clock(clock) {}

BrowserWait::~BrowserWait()
{
    cancel();
}

std::shared_ptr<BrowserWait::Slot> BrowserWait::begin()
{
    cancel();
    m_current = std::make_shared<Slot>();
    return m_current;
}

bool BrowserWait::answer(QVariant value)
{
    if (!m_current)
        return false;
    // The slot leaves before it is ended: ending it may resume the awaiting coroutine here.
    const auto slot = std::exchange(m_current, nullptr);
    slot->answer = std::move(value);
    slot->end.cancel();
    return true;
}

void BrowserWait::cancel()
{
    if (const auto slot = std::exchange(m_current, nullptr))
        slot->end.cancel();
}

void BrowserWait::release(const std::shared_ptr<Slot> &slot)
{
    slot->end.cancel();
    if (m_current == slot)
        m_current = nullptr;
}

QCoro::Task<std::optional<QVariant>> BrowserWait::until(LiveClock *clock, std::shared_ptr<Slot> slot)
{
    // The sleep is the wait: it ends early exactly when the slot is ended, and runs out at
    // the limit; an answer is set before the slot is ended.
    co_await clock->sleep(limit, slot->end.token());
    // Ended for good, the time limit included: an ended slot is never the one in progress,
    // so whoever still holds it can tell that its answer is no longer wanted.
    slot->end.cancel();
    co_return slot->answer;
}

} // namespace cadro
