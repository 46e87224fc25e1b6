#include "CadroCore/live/TaskLiveSocket.h"

#include "CadroCore/live/LiveSocketInbox.h"

#include <QStringDecoder>
#include <QThread>
#include <algorithm>

namespace cadro {

namespace {

constexpr int closeNormal = 1000;
constexpr int closeGoingAway = 1001;

// None for a missing or empty reason, or one that is not valid UTF-8.
std::optional<QString> decodeReason(const std::optional<QByteArray> &bytes)
{
    if (!bytes || bytes->isEmpty())
        return std::nullopt;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(*bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

} // namespace

std::shared_ptr<TaskLiveSocket> TaskLiveSocket::create(std::shared_ptr<WebSocketTask> task,
                                                       std::shared_ptr<LiveClock> clock, Options options)
{
    return std::shared_ptr<TaskLiveSocket>(new TaskLiveSocket(std::move(task), std::move(clock), options));
}

TaskLiveSocket::TaskLiveSocket(std::shared_ptr<WebSocketTask> task, std::shared_ptr<LiveClock> clock, Options options)
    : m_task(std::move(task)), m_clock(std::move(clock)), m_options(options), m_inbox(LiveSocketInbox::create())
{
}

TaskLiveSocket::~TaskLiveSocket()
{
    // No completion can still be running: sends hold a strong reference, receives a weak one.
    bool wasClosed;
    {
        std::lock_guard lock(m_mutex);
        wasClosed = m_closed;
        m_closed = true;
    }
    if (wasClosed)
        return;
    m_task->cancel(closeGoingAway, std::nullopt);
    cancelTimers();
    m_inbox->finish();
}

QCoro::Task<LiveSocket::Next> TaskLiveSocket::nextMessage()
{
    // The inbox, not the socket, is what the consumer waits on: the socket may be released
    // while the consumer waits, which ends the stream.
    return LiveSocketInbox::next(m_inbox);
}

void TaskLiveSocket::resume()
{
    {
        std::lock_guard lock(m_mutex);
        if (m_resumed || m_closed)
            return;
        m_resumed = true;
    }
    m_task->resume();
    requestReceive();
    if (m_options.handshakeTimeout > LiveClock::Duration::zero())
        startTimer(Timer::Handshake, m_options.handshakeTimeout);
}

void TaskLiveSocket::requestReceive()
{
    // Only a weak reference: a socket its owner released without closing is not kept open
    // by its own receive loop.
    std::weak_ptr<TaskLiveSocket> weak = weak_from_this();
    m_task->receive([weak](WebSocketTask::ReceiveResult result) {
        if (auto self = weak.lock())
            self->handleReceive(std::move(result));
    });
}

void TaskLiveSocket::handleReceive(WebSocketTask::ReceiveResult result)
{
    if (!result) {
        finish(result.error());
        return;
    }
    {
        std::lock_guard lock(m_mutex);
        if (m_closed)
            return;
    }
    // Binary messages from the server carry nothing for us.
    if (!result->isBinary())
        m_inbox->push(std::move(result->text));
    requestReceive();
}

void TaskLiveSocket::send(const QString &text)
{
    {
        std::lock_guard lock(m_mutex);
        if (m_closing || m_closed)
            return;
        m_queue.push_back(WebSocketMessage::fromText(text));
    }
    sendNext();
}

void TaskLiveSocket::sendAudio(QByteArray frame)
{
    {
        std::lock_guard lock(m_mutex);
        if (m_closing || m_closed)
            return;
        m_queue.push_back(WebSocketMessage::fromBinary(std::move(frame)));
        ++m_pendingAudio;
        // A slow link drops old audio rather than delay new audio; text is never dropped.
        while (m_pendingAudio > maxPendingAudio) {
            auto oldest = std::find_if(m_queue.begin(), m_queue.end(),
                                       [](const WebSocketMessage &m) { return m.isBinary(); });
            if (oldest == m_queue.end())
                break;
            m_queue.erase(oldest);
            --m_pendingAudio;
        }
    }
    sendNext();
}

void TaskLiveSocket::sendNext()
{
    WebSocketMessage message;
    {
        std::lock_guard lock(m_mutex);
        if (m_sending || m_closed || m_queue.empty())
            return;
        m_sending = true;
        message = std::move(m_queue.front());
        m_queue.pop_front();
        if (message.isBinary())
            --m_pendingAudio;
    }
    // A send in flight keeps the socket alive, so that a closed and released socket still
    // delivers its queued text.
    m_task->send(std::move(message),
                 [self = shared_from_this()](std::optional<QString> error) { self->sendCompleted(std::move(error)); });
}

void TaskLiveSocket::sendCompleted(std::optional<QString> error)
{
    bool closing;
    bool drained;
    {
        std::lock_guard lock(m_mutex);
        m_sending = false;
        closing = m_closing;
        drained = m_queue.empty();
    }
    if (error)
        finish(std::move(error));
    else if (closing && drained)
        finish(std::nullopt);
    else
        sendNext();
}

void TaskLiveSocket::close()
{
    bool finishNow;
    {
        std::lock_guard lock(m_mutex);
        if (m_closing || m_closed)
            return;
        m_closing = true;
        std::erase_if(m_queue, [](const WebSocketMessage &m) { return m.isBinary(); });
        m_pendingAudio = 0;
        finishNow = !m_sending && m_queue.empty();
    }
    if (finishNow)
        finish(std::nullopt);
    else
        startTimer(Timer::Grace, std::chrono::duration_cast<std::chrono::milliseconds>(m_options.closeGrace));
}

void TaskLiveSocket::finish(std::optional<QString> error)
{
    bool wasClosing;
    {
        std::lock_guard lock(m_mutex);
        if (m_closed)
            return;
        wasClosing = m_closing;
        m_closed = true;
        m_queue.clear();
        m_pendingAudio = 0;
    }
    // Read the task's handshake and close state before cancelling changes it.
    std::optional<LiveSocketFailure> failure;
    if (error && !wasClosing)
        failure = mapError(*error);
    m_task->cancel(closeNormal, std::nullopt);
    cancelTimers();
    // A failure after the owner asked for the close is no failure to the owner.
    m_inbox->finish(std::move(failure));
}

LiveSocketFailure TaskLiveSocket::mapError(const QString &error) const
{
    if (const auto status = m_task->handshakeStatus(); status && *status != 101)
        return LiveSocketFailure::server(LiveSocketError::rejected(*status));
    if (const int code = m_task->closeCode(); code != 0)
        return LiveSocketFailure::server(LiveSocketError::closed(code, decodeReason(m_task->closeReason())));
    return LiveSocketFailure::transport(error);
}

void TaskLiveSocket::startTimer(Timer timer, LiveClock::Duration duration)
{
    // Holds the socket weakly: a timer never keeps a released socket alive.
    runTimer(weak_from_this(), m_clock, duration, m_timers.token(), timer);
}

QCoro::Task<> TaskLiveSocket::runTimer(std::weak_ptr<TaskLiveSocket> weak, std::shared_ptr<LiveClock> clock,
                                       LiveClock::Duration duration, CancellationToken token, Timer timer)
{
    const bool elapsed = co_await clock->sleep(duration, token);
    if (!elapsed)
        co_return;
    if (auto self = weak.lock())
        self->timerFired(timer);
}

void TaskLiveSocket::timerFired(Timer timer)
{
    switch (timer) {
    case Timer::Grace:
        finish(std::nullopt);
        break;
    case Timer::Handshake:
        if (!m_task->handshakeStatus())
            finish(QStringLiteral("The server did not answer the connection request in time."));
        break;
    }
}

void TaskLiveSocket::cancelTimers()
{
    // The cancellation state and the sleeps belong to the owning thread (the inbox's), but a
    // socket may finish on the task's thread.
    if (QThread::currentThread() == m_inbox->thread()) {
        m_timers.cancel();
        return;
    }
    // The cancellation state itself is the context: it lives on the owner's thread and the
    // call keeps it alive, so the cancellation is delivered even if the inbox is gone by then.
    auto *state = m_timers.token().notifier();
    QMetaObject::invokeMethod(state, [timers = m_timers]() mutable { timers.cancel(); }, Qt::QueuedConnection);
}

} // namespace cadro
