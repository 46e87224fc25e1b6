#include "CadroCore/live/QWebSocketTask.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QRandomGenerator>
#include <QTimer>
#include <QRegularExpression>
#include <QThread>
#include <QWebSocket>
#include <deque>
#include <mutex>
#include <unordered_set>

namespace cadro {

namespace {

// A client's close frame: masked, as every client frame must be, with the code and reason.
QByteArray clientCloseFrame(quint16 code, const QByteArray &reason)
{
    QByteArray payload;
    payload.append(char(code >> 8)).append(char(code & 0xff)).append(reason.left(123));
    const quint32 key = QRandomGenerator::global()->generate();
    QByteArray frame;
    frame.append(char(0x88)).append(char(0x80 | payload.size()));
    for (int i = 0; i < 4; ++i)
        frame.append(char((key >> (24 - 8 * i)) & 0xff));
    for (int i = 0; i < payload.size(); ++i)
        frame.append(char(payload[i] ^ frame[2 + i % 4]));
    return frame;
}

// The socket threads still running. Each ends itself once its task is gone and its
// closing handshake is over, which can be after the application object is destroyed; a
// thread still running then races the library's static destructors (a socket opened at
// that moment reads TLS defaults that are already gone). So the application's teardown
// waits for them, bounded by the longest closing handshake.
struct SocketThreads {
    std::mutex mutex;
    std::unordered_set<QThread *> running;
    std::chrono::milliseconds longestGrace{0};
};

SocketThreads &socketThreads()
{
    static auto *threads = new SocketThreads; // never destroyed: threads may outlive statics
    return *threads;
}

void waitForSocketThreads()
{
    auto &threads = socketThreads();
    std::vector<QThread *> running;
    std::chrono::milliseconds grace;
    {
        std::lock_guard lock(threads.mutex);
        running.assign(threads.running.begin(), threads.running.end());
        grace = threads.longestGrace;
    }
    const QDeadlineTimer deadline(grace + std::chrono::milliseconds(500));
    for (QThread *thread : running)
        thread->wait(deadline);
    // Ended threads asked to be deleted on this thread, whose event loop is over.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void trackSocketThread(QThread *thread, std::chrono::milliseconds closeGrace)
{
    auto &threads = socketThreads();
    {
        std::lock_guard lock(threads.mutex);
        threads.running.insert(thread);
        threads.longestGrace = std::max(threads.longestGrace, closeGrace);
    }
    static std::once_flag registered;
    std::call_once(registered, [] { qAddPostRoutine(waitForSocketThreads); });
    // Direct: runs on the ending thread itself, before anyone can wait on it in vain.
    QObject::connect(
        thread, &QThread::finished, thread,
        [thread] {
            auto &threads = socketThreads();
            std::lock_guard lock(threads.mutex);
            threads.running.erase(thread);
        },
        Qt::DirectConnection);
}


} // namespace

// What the socket above reads from any thread when it maps a failure.
struct QWebSocketTask::State {
    mutable std::mutex mutex;
    std::optional<int> status;
    int closeCode = 0;
    std::optional<QByteArray> closeReason;
};

// Owns the QWebSocket on the task's thread. Every call arrives as a queued call on that
// thread, so nothing here is ever entered from another thread or re-entered by a caller.
class QWebSocketTask::Worker final : public QObject {
    Q_OBJECT
public:
    Worker(QNetworkRequest request, std::shared_ptr<State> state, std::chrono::milliseconds closeGrace)
        : m_request(std::move(request)), m_state(std::move(state)), m_closeGrace(closeGrace)
    {
    }

    void open();
    void send(WebSocketMessage message, SendCompletion completion);
    void receive(ReceiveCompletion completion);
    void cancel(int code, std::optional<QByteArray> reason);
    // The last call: closes what is still open with 1001, then ends the thread.
    void shutdown();

private:
    enum class Phase { Idle, Connecting, Open, Ended };
    struct Outgoing {
        WebSocketMessage message;
        SendCompletion completion;
    };

    void onConnected();
    void onError();
    void onAboutToClose();
    void onDisconnected();
    void onBytesWritten();
    void onMessage(WebSocketMessage message);
    void writeNext();
    void end(const QString &description);
    void deliver();
    void closeGracefully(int code, const QByteArray &reason);
    void closingDone();

    QNetworkRequest m_request;
    std::shared_ptr<State> m_state;
    std::chrono::milliseconds m_closeGrace;
    bool m_closing = false;       // our close frame is out; the server has yet to end the connection
    bool m_shutdownAsked = false; // the task is gone: end the thread once the closing is done
    QWebSocket *m_socket = nullptr; // a child, created when opening
    Phase m_phase = Phase::Idle;
    bool m_selfClosed = false;
    bool m_peerClosed = false;
    QString m_failure;

    std::deque<Outgoing> m_outgoing;
    SendCompletion m_inFlight;
    std::deque<WebSocketMessage> m_incoming;
    std::deque<ReceiveCompletion> m_receivers;
};

void QWebSocketTask::Worker::open()
{
    if (m_phase != Phase::Idle)
        return;
    m_phase = Phase::Connecting;
    m_socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    m_socket->setMaxAllowedIncomingMessageSize(maxIncomingMessageBytes);
    m_socket->setMaxAllowedIncomingFrameSize(maxIncomingMessageBytes);
    connect(m_socket, &QWebSocket::connected, this, &Worker::onConnected);
    connect(m_socket, &QWebSocket::disconnected, this, &Worker::onDisconnected);
    connect(m_socket, &QWebSocket::aboutToClose, this, &Worker::onAboutToClose);
    connect(m_socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this, &Worker::onError);
    connect(m_socket, &QWebSocket::bytesWritten, this, &Worker::onBytesWritten);
    connect(m_socket, &QWebSocket::textMessageReceived, this,
            [this](const QString &text) { onMessage(WebSocketMessage::fromText(text)); });
    connect(m_socket, &QWebSocket::binaryMessageReceived, this,
            [this](const QByteArray &data) { onMessage(WebSocketMessage::fromBinary(data)); });
    m_socket->open(m_request);
}

void QWebSocketTask::Worker::send(WebSocketMessage message, SendCompletion completion)
{
    if (m_phase == Phase::Ended) {
        completion(m_failure);
        return;
    }
    // Before the handshake completes QWebSocket would drop the message; it waits here.
    m_outgoing.push_back({std::move(message), std::move(completion)});
    writeNext();
}

void QWebSocketTask::Worker::writeNext()
{
    while (m_phase == Phase::Open && !m_inFlight && !m_outgoing.empty()) {
        Outgoing next = std::move(m_outgoing.front());
        m_outgoing.pop_front();
        const qint64 written = next.message.isBinary() ? m_socket->sendBinaryMessage(next.message.data)
                                                       : m_socket->sendTextMessage(next.message.text);
        if (written < 0) {
            next.completion(QStringLiteral("The message could not be written to the connection."));
            continue;
        }
        if (m_socket->bytesToWrite() > 0) {
            m_inFlight = std::move(next.completion);
            return;
        }
        next.completion(std::nullopt);
    }
}

void QWebSocketTask::Worker::onBytesWritten()
{
    // Everything buffered has reached the system: the one message in flight has left.
    if (!m_inFlight || m_socket->bytesToWrite() > 0)
        return;
    SendCompletion done = std::move(m_inFlight);
    m_inFlight = nullptr;
    done(std::nullopt);
    writeNext();
}

void QWebSocketTask::Worker::receive(ReceiveCompletion completion)
{
    m_receivers.push_back(std::move(completion));
    deliver();
}

void QWebSocketTask::Worker::onMessage(WebSocketMessage message)
{
    m_incoming.push_back(std::move(message));
    deliver();
}

void QWebSocketTask::Worker::deliver()
{
    while (!m_receivers.empty()) {
        if (!m_incoming.empty()) {
            ReceiveCompletion receiver = std::move(m_receivers.front());
            m_receivers.pop_front();
            WebSocketMessage message = std::move(m_incoming.front());
            m_incoming.pop_front();
            receiver(std::move(message));
        } else if (m_phase == Phase::Ended) {
            ReceiveCompletion receiver = std::move(m_receivers.front());
            m_receivers.pop_front();
            receiver(Unexpected{m_failure});
        } else {
            return;
        }
    }
}

void QWebSocketTask::Worker::onConnected()
{
    if (m_phase != Phase::Connecting)
        return;
    m_phase = Phase::Open;
    {
        std::lock_guard lock(m_state->mutex);
        m_state->status = 101;
    }
    writeNext();
}

void QWebSocketTask::Worker::onError()
{
    if (m_phase == Phase::Connecting) {
        if (const auto status = statusFromHandshakeError(m_socket->errorString())) {
            std::lock_guard lock(m_state->mutex);
            if (!m_state->status)
                m_state->status = status;
        }
    }
    // Some failures (an unusable URL) end the attempt without any disconnected signal;
    // look again once the signal that reported this error has run its course.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_phase != Phase::Ended && m_socket->state() == QAbstractSocket::UnconnectedState)
                end(m_socket->errorString());
        },
        Qt::QueuedConnection);
}

void QWebSocketTask::Worker::onAboutToClose()
{
    // QWebSocket announces the close both when we close and when a close frame arrives.
    if (!m_selfClosed)
        m_peerClosed = true;
}

void QWebSocketTask::Worker::onDisconnected()
{
    if (m_phase == Phase::Ended)
        return;
    if (m_peerClosed) {
        {
            std::lock_guard lock(m_state->mutex);
            m_state->closeCode = int(m_socket->closeCode());
            m_state->closeReason = m_socket->closeReason().toUtf8();
        }
        end(QStringLiteral("The server closed the connection."));
        return;
    }
    end(m_socket->errorString());
}

void QWebSocketTask::Worker::cancel(int code, std::optional<QByteArray> reason)
{
    if (m_phase == Phase::Ended)
        return;
    m_selfClosed = true;
    if (m_phase == Phase::Open)
        closeGracefully(code, reason.value_or(QByteArray()));
    else if (m_phase == Phase::Connecting)
        m_socket->abort();
    end(QStringLiteral("The connection was closed."));
}

void QWebSocketTask::Worker::end(const QString &description)
{
    m_phase = Phase::Ended;
    m_failure = description.isEmpty() ? QStringLiteral("The connection failed.") : description;
    std::deque<Outgoing> outgoing;
    outgoing.swap(m_outgoing);
    SendCompletion inFlight = std::move(m_inFlight);
    m_inFlight = nullptr;
    if (inFlight)
        inFlight(m_failure);
    for (auto &o : outgoing)
        o.completion(m_failure);
    deliver();
}

void QWebSocketTask::Worker::closeGracefully(int code, const QByteArray &reason)
{
    // QWebSocket's own transport, its only QAbstractSocket child.
    auto *transport = m_socket->findChild<QAbstractSocket *>(QString(), Qt::FindDirectChildrenOnly);
    if (!transport || transport->state() != QAbstractSocket::ConnectedState) {
        m_socket->close(QWebSocketProtocol::CloseCode(code), QString::fromUtf8(reason));
        return;
    }
    // QWebSocket stops reading, so it never answers the server's close frame with a second
    // one of its own; it still follows the connection's state. What the server sends from
    // here on (its last messages, its close frame) is read and let go.
    QObject::disconnect(transport, &QIODevice::readyRead, m_socket, nullptr);
    connect(transport, &QIODevice::readyRead, this, [transport] { transport->readAll(); });
    connect(transport, &QAbstractSocket::disconnected, this, &Worker::closingDone);
    QTimer::singleShot(m_closeGrace, this, [this, transport] {
        if (!m_closing)
            return;
        transport->abort();
        closingDone();
    });
    m_closing = true;
    transport->write(clientCloseFrame(quint16(code), reason));
    transport->flush();
}

void QWebSocketTask::Worker::closingDone()
{
    if (!m_closing)
        return;
    m_closing = false;
    if (m_shutdownAsked)
        shutdown();
}

void QWebSocketTask::Worker::shutdown()
{
    m_shutdownAsked = true;
    if (m_socket && m_phase == Phase::Open) {
        m_selfClosed = true;
        closeGracefully(QWebSocketProtocol::CloseCodeGoingAway, {});
    }
    if (m_phase != Phase::Ended)
        end(QStringLiteral("The connection was closed."));
    if (m_closing)
        return; // closingDone() comes back here
    if (m_socket)
        m_socket->flush(); // hand a close frame to the system before the socket goes away
    deleteLater();
    thread()->quit();
}

QWebSocketTask::QWebSocketTask(QNetworkRequest request, std::chrono::milliseconds closeGrace)
    : m_state(std::make_shared<State>()),
      m_thread(new QThread),
      m_worker(new Worker(std::move(request), m_state, closeGrace))
{
    m_thread->setObjectName(QStringLiteral("cadro.live-socket"));
    m_worker->moveToThread(m_thread);
    // The thread outlives the task while it finishes a closing handshake; it frees itself.
    QObject::connect(m_thread, &QThread::finished, m_thread, &QObject::deleteLater);
    trackSocketThread(m_thread, closeGrace);
    m_thread->start();
}

QWebSocketTask::~QWebSocketTask()
{
    // Queued behind every call made so far, so a cancel asked for earlier goes out first.
    QMetaObject::invokeMethod(m_worker, [w = m_worker] { w->shutdown(); }, Qt::QueuedConnection);
}

std::optional<int> QWebSocketTask::handshakeStatus() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->status;
}

int QWebSocketTask::closeCode() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->closeCode;
}

std::optional<QByteArray> QWebSocketTask::closeReason() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->closeReason;
}

void QWebSocketTask::resume()
{
    QMetaObject::invokeMethod(m_worker, [w = m_worker] { w->open(); }, Qt::QueuedConnection);
}

void QWebSocketTask::send(WebSocketMessage message, SendCompletion completion)
{
    QMetaObject::invokeMethod(
        m_worker, [w = m_worker, message = std::move(message), completion = std::move(completion)]() mutable {
            w->send(std::move(message), std::move(completion));
        },
        Qt::QueuedConnection);
}

void QWebSocketTask::receive(ReceiveCompletion completion)
{
    QMetaObject::invokeMethod(
        m_worker, [w = m_worker, completion = std::move(completion)]() mutable { w->receive(std::move(completion)); },
        Qt::QueuedConnection);
}

void QWebSocketTask::cancel(int closeCode, std::optional<QByteArray> reason)
{
    QMetaObject::invokeMethod(
        m_worker, [w = m_worker, closeCode, reason = std::move(reason)] { w->cancel(closeCode, reason); },
        Qt::QueuedConnection);
}

std::optional<int> QWebSocketTask::statusFromHandshakeError(const QString &errorText)
{
    // QWebSocket 6.4 words it "...processHandshake: Unhandled http status code: 403 (Forbidden)."
    static const QRegularExpression pattern(QStringLiteral("http status code: (\\d{3})\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    const auto match = pattern.match(errorText);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toInt();
}

} // namespace cadro

#include "QWebSocketTask.moc"
