#pragma once

#include "CadroCore/common/CancellationToken.h"
#include "CadroCore/common/LiveClock.h"
#include "CadroCore/live/LiveSocket.h"
#include "CadroCore/live/WebSocketTask.h"

#include <chrono>
#include <deque>
#include <memory>
#include <mutex>

namespace cadro {

class LiveSocketInbox;

// The LiveSocket over a WebSocketTask: one outgoing FIFO with a single message in flight,
// a bounded backlog of audio frames, an orderly close with a grace period, a handshake
// timeout, and the mapping of the task's failures to LiveSocketError.
//
// Locking: `m_mutex` guards the queue and the flags; the task is never called while it is
// held. Callers that hold a lock of their own when calling sendAudio (the audio gate) take
// theirs first; this socket never calls back into them.
class TaskLiveSocket final : public LiveSocket, public std::enable_shared_from_this<TaskLiveSocket> {
public:
    // Audio frames allowed to wait behind the message in flight.
    static constexpr int maxPendingAudio = 40;

    struct Options {
        // How long close() waits for queued text before it gives up.
        LiveClock::Duration closeGrace = std::chrono::seconds(2);
        // How long the server may take to answer the opening handshake; zero waits forever.
        LiveClock::Duration handshakeTimeout = std::chrono::seconds(60);
    };

    // Made on the thread that will own the socket; the clock's sleeps run there.
    static std::shared_ptr<TaskLiveSocket> create(std::shared_ptr<WebSocketTask> task,
                                                  std::shared_ptr<LiveClock> clock, Options options);
    static std::shared_ptr<TaskLiveSocket> create(std::shared_ptr<WebSocketTask> task,
                                                  std::shared_ptr<LiveClock> clock)
    {
        return create(std::move(task), std::move(clock), Options{});
    }
    // Releasing a socket that has not finished closes its connection with 1001 and ends
    // its stream normally.
    ~TaskLiveSocket() override;

    QCoro::Task<Next> nextMessage() override;
    void resume() override;
    void send(const QString &text) override;
    void sendAudio(QByteArray frame) override;
    void close() override;

private:
    enum class Timer { Grace, Handshake };

    TaskLiveSocket(std::shared_ptr<WebSocketTask> task, std::shared_ptr<LiveClock> clock, Options options);

    void requestReceive();
    void handleReceive(WebSocketTask::ReceiveResult result);
    void sendNext();
    void sendCompleted(std::optional<QString> error);
    void finish(std::optional<QString> error);
    LiveSocketFailure mapError(const QString &error) const;
    void startTimer(Timer timer, LiveClock::Duration duration);
    void timerFired(Timer timer);
    void cancelTimers();
    static QCoro::Task<> runTimer(std::weak_ptr<TaskLiveSocket> weak, std::shared_ptr<LiveClock> clock,
                                  LiveClock::Duration duration, CancellationToken token, Timer timer);

    const std::shared_ptr<WebSocketTask> m_task;
    const std::shared_ptr<LiveClock> m_clock;
    const Options m_options;
    const std::shared_ptr<LiveSocketInbox> m_inbox;
    // Lives on the owning thread; cancelled there (see cancelTimers).
    CancellationSource m_timers;

    std::mutex m_mutex;
    std::deque<WebSocketMessage> m_queue;
    int m_pendingAudio = 0;
    bool m_resumed = false;
    bool m_sending = false;
    bool m_closing = false;
    bool m_closed = false;
};

} // namespace cadro
