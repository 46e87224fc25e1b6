#pragma once

#include "CadroCore/live/WebSocketTask.h"

#include <QNetworkRequest>
#include <chrono>
#include <memory>

class QThread;

namespace cadro {

// WebSocketTask over a QWebSocket that lives on a thread of its own, so that a busy main
// thread never holds up the audio path.
//
// QWebSocket reports neither the end of one message nor the status of a refused
// handshake. A send completes once the socket has handed every buffered byte to the
// system (bytesWritten with nothing left to write); the sender keeps at most one message
// in flight, so that is the end of that message. A refused handshake's status is read
// from the error QWebSocket reports for it. QWebSocket 6.4 drops the TCP connection right
// after writing its close frame, before the server can answer it, which the server sees as
// an abnormal closure; so the close frame is written here, on QWebSocket's transport.
class QWebSocketTask final : public WebSocketTask {
public:
    // The largest message the server may send, in bytes. The biggest the service sends are
    // encoded voice clips of a few hundred kilobytes; a message past this one (a runaway or
    // crafted answer) ends the connection with 1009 before it is held in memory.
    static constexpr quint64 maxIncomingMessageBytes = quint64(16) << 20;

    // The request's headers go on the opening handshake. Nothing happens before resume().
    // `closeGrace` bounds the closing handshake: after our close frame the connection
    // stays up until the server has answered it and ended the connection, or until then.
    explicit QWebSocketTask(QNetworkRequest request, std::chrono::milliseconds closeGrace = std::chrono::seconds(2));
    // Closes a connection still open with 1001 and returns at once: the thread finishes the
    // closing handshake on its own and then frees itself.
    ~QWebSocketTask() override;

    QWebSocketTask(const QWebSocketTask &) = delete;
    QWebSocketTask &operator=(const QWebSocketTask &) = delete;

    std::optional<int> handshakeStatus() const override;
    int closeCode() const override;
    std::optional<QByteArray> closeReason() const override;

    void resume() override;
    void send(WebSocketMessage message, SendCompletion completion) override;
    void receive(ReceiveCompletion completion) override;
    void cancel(int closeCode, std::optional<QByteArray> reason) override;

    // The status in QWebSocket's description of a refused handshake; none when the text
    // does not name one.
    static std::optional<int> statusFromHandshakeError(const QString &errorText);

private:
    struct State;
    class Worker;

    std::shared_ptr<State> m_state;
    QThread *m_thread;
    Worker *m_worker; // lives on m_thread; deletes itself there
};

} // namespace cadro
