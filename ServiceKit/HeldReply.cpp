#include "ServiceKit/HeldReply.h"

#include "ServiceKit/EventLoopWait.h"

namespace cadro::service {

std::shared_ptr<HeldReply> HeldReply::create()
{
    return std::shared_ptr<HeldReply>(new HeldReply);
}

void HeldReply::release()
{
    m_released = true;
    // A send may run the event loop's code paths that admit more requests; take the list first.
    const auto waiting = std::exchange(m_waiting, {});
    for (const auto &send : waiting)
        send();
}

bool HeldReply::waitForArrivals(int count, int timeoutMs)
{
    return waitUntil([&] { return m_arrivals >= count; }, timeoutMs);
}

void HeldReply::admit(std::function<void()> send)
{
    ++m_arrivals;
    if (m_released)
        send();
    else
        m_waiting.append(std::move(send));
    emit arrived();
}

} // namespace cadro::service
