#pragma once

#include <QByteArray>
#include <QString>

namespace cadro::service {

namespace WebSocketOpcode {
inline constexpr int Continuation = 0x0;
inline constexpr int Text = 0x1;
inline constexpr int Binary = 0x2;
inline constexpr int Close = 0x8;
inline constexpr int Ping = 0x9;
inline constexpr int Pong = 0xA;
} // namespace WebSocketOpcode

// The largest message the server accepts from a client; beyond it the peer closes with 1009.
inline constexpr qint64 kMaxWebSocketMessageBytes = 16 * 1024 * 1024;

struct WebSocketFrame {
    bool fin = true;
    int opcode = 0;
    QByteArray payload; // unmasked
};

struct WebSocketFrameResult {
    enum class Status { NeedMore, Complete, Failed };
    Status status = Status::NeedMore;
    WebSocketFrame frame;
    // For Failed: the close code to answer with and why.
    quint16 closeCode = 1002;
    QString error;
};

// Takes one client frame off the front of `buffer`. Client frames must be masked, use no
// reserved bits or opcodes, and control frames must be final and at most 125 bytes.
WebSocketFrameResult takeClientFrame(QByteArray &buffer);

// One unmasked server frame.
QByteArray encodeServerFrame(int opcode, const QByteArray &payload, bool fin = true);

// The Sec-WebSocket-Accept value for a client's Sec-WebSocket-Key.
QByteArray webSocketAccept(const QByteArray &key);

} // namespace cadro::service
