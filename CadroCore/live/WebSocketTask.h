#pragma once

#include "CadroCore/common/Expected.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

namespace cadro {

// One WebSocket message: text or binary.
struct WebSocketMessage {
    enum class Kind { Text, Binary };

    Kind kind = Kind::Text;
    QString text;    // for Text
    QByteArray data; // for Binary

    static WebSocketMessage fromText(QString text) { return {Kind::Text, std::move(text), {}}; }
    static WebSocketMessage fromBinary(QByteArray data) { return {Kind::Binary, {}, std::move(data)}; }
    bool isBinary() const { return kind == Kind::Binary; }

    friend bool operator==(const WebSocketMessage &, const WebSocketMessage &) = default;
};

// One WebSocket connection beneath a LiveSocket: the seam where a test double stands in
// for the network. Every operation may be called from any thread; completions may run on
// any thread (the task's own I/O thread in production), each exactly once. Failures are
// the transport's description of what went wrong.
class WebSocketTask {
public:
    using SendCompletion = std::function<void(std::optional<QString> error)>;
    using ReceiveResult = Expected<WebSocketMessage, QString>;
    using ReceiveCompletion = std::function<void(ReceiveResult result)>;

    virtual ~WebSocketTask() = default;

    // The HTTP status that answered the opening handshake (101 once upgraded); none while
    // no answer has been read.
    virtual std::optional<int> handshakeStatus() const = 0;
    // The close code of a close frame received from the server; 0 when none was received.
    virtual int closeCode() const = 0;
    // The reason bytes of that close frame; none when none was received.
    virtual std::optional<QByteArray> closeReason() const = 0;

    // Starts connecting.
    virtual void resume() = 0;
    // Sends one message; messages handed over before the handshake completes wait for it.
    // The completion reports when the message has left (or failed).
    virtual void send(WebSocketMessage message, SendCompletion completion) = 0;
    // Receives the next message.
    virtual void receive(ReceiveCompletion completion) = 0;
    // Closes with the given code and reason; pending and later operations fail.
    virtual void cancel(int closeCode, std::optional<QByteArray> reason) = 0;
};

} // namespace cadro
