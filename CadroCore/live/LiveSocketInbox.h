#pragma once

#include "CadroCore/live/LiveSocket.h"

#include <QObject>
#include <coroutine>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

namespace cadro {

// The incoming stream of a socket: producers on any thread push texts and end it; the
// consumer awaits the next item on the thread that created the inbox, where it is resumed
// through that thread's event loop. The buffer is unbounded.
class LiveSocketInbox final : public QObject {
    Q_OBJECT
public:
    // Created on the consumer's thread; freed through that thread's event loop, so the last
    // reference may go away on any thread.
    static std::shared_ptr<LiveSocketInbox> create();

    // Any thread. Ignored once the stream has ended.
    void push(QString text);
    // Any thread; ends the stream normally (no failure) or with the failure. The first end
    // wins; later ones are ignored.
    void finish(std::optional<LiveSocketFailure> failure = std::nullopt);

    // The consumer's side: the next buffered text, else waits for one or for the end.
    static QCoro::Task<LiveSocket::Next> next(std::shared_ptr<LiveSocketInbox> inbox);

private:
    class ChangeAwaiter;

    LiveSocketInbox() = default;
    std::optional<LiveSocket::Next> tryTake();
    void wakeWaiters(std::unique_lock<std::mutex> &lock);

    std::mutex m_mutex;
    std::deque<QString> m_items;
    std::optional<LiveSocket::Next> m_end;
    std::vector<std::coroutine_handle<>> m_waiters;
};

} // namespace cadro
