#include "CadroCore/live/LiveSocketInbox.h"

namespace cadro {

// Suspends the consumer until something was pushed or the stream ended. Checking and
// registering happen under one lock, so a push between the two cannot be missed.
class LiveSocketInbox::ChangeAwaiter {
public:
    explicit ChangeAwaiter(LiveSocketInbox *inbox) : m_inbox(inbox) {}

    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<> handle)
    {
        std::lock_guard lock(m_inbox->m_mutex);
        if (!m_inbox->m_items.empty() || m_inbox->m_end)
            return false;
        m_inbox->m_waiters.push_back(handle);
        return true;
    }
    void await_resume() const noexcept {}

private:
    LiveSocketInbox *m_inbox;
};

std::shared_ptr<LiveSocketInbox> LiveSocketInbox::create()
{
    return std::shared_ptr<LiveSocketInbox>(new LiveSocketInbox, [](LiveSocketInbox *inbox) { inbox->deleteLater(); });
}

void LiveSocketInbox::push(QString text)
{
    std::unique_lock lock(m_mutex);
    if (m_end)
        return;
    m_items.push_back(std::move(text));
    wakeWaiters(lock);
}

void LiveSocketInbox::finish(std::optional<LiveSocketFailure> failure)
{
    std::unique_lock lock(m_mutex);
    if (m_end)
        return;
    if (failure)
        m_end.emplace(Unexpected{std::move(*failure)});
    else
        m_end.emplace(std::optional<QString>());
    wakeWaiters(lock);
}

void LiveSocketInbox::wakeWaiters(std::unique_lock<std::mutex> &lock)
{
    std::vector<std::coroutine_handle<>> waiters;
    waiters.swap(m_waiters);
    lock.unlock();
    // Resumed on the consumer's thread, never inside the producer's call. Each waiter's
    // frame holds a reference to this inbox, so it is alive when the call runs.
    for (auto handle : waiters)
        QMetaObject::invokeMethod(this, [handle] { handle.resume(); }, Qt::QueuedConnection);
}

std::optional<LiveSocket::Next> LiveSocketInbox::tryTake()
{
    std::lock_guard lock(m_mutex);
    if (!m_items.empty()) {
        QString text = std::move(m_items.front());
        m_items.pop_front();
        return LiveSocket::Next(std::optional<QString>(std::move(text)));
    }
    return m_end;
}

QCoro::Task<LiveSocket::Next> LiveSocketInbox::next(std::shared_ptr<LiveSocketInbox> inbox)
{
    // Another consumer may take what woke this one; then wait again.
    for (;;) {
        if (auto item = inbox->tryTake())
            co_return std::move(*item);
        co_await ChangeAwaiter(inbox.get());
    }
}

} // namespace cadro
