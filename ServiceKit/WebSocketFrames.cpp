/*
 * Cuts a client's byte stream into WebSocket frames, and builds the frames and the handshake value
 * sent back. Parsing keeps no state between calls: an incomplete frame leaves the buffer as it
 * was, so the caller appends what arrives next and the frame is read again from its first byte.
 * One call takes at most one frame, and bytes behind it stay for the next call.
 */
#include "ServiceKit/WebSocketFrames.h"

#include <QCryptographicHash>
#include <QtEndian>

namespace cadro::service {

namespace {

WebSocketFrameResult frameFailure(quint16 code, const QString &why)
{
    WebSocketFrameResult result;
    result.status = WebSocketFrameResult::Status::Failed;
    result.closeCode = code;
    result.error = why;
    return result;
}

} // namespace

WebSocketFrameResult takeClientFrame(QByteArray &buffer)
{
    if (buffer.size() < 2)
        return {};
    const auto *bytes = reinterpret_cast<const uchar *>(buffer.constData());
    const bool fin = bytes[0] & 0x80;
    const int opcode = bytes[0] & 0x0F;
    if (bytes[0] & 0x70)
        return frameFailure(1002, QStringLiteral("Reserved bits set"));
    // Bit 3 is set in 0x8, 0x9 and 0xA and clear in the data opcodes 0x0 to 0x2.
    const bool isControl = opcode & 0x8;
    if (opcode != 0x0 && opcode != 0x1 && opcode != 0x2 && opcode != 0x8 && opcode != 0x9 && opcode != 0xA)
        return frameFailure(1002, QStringLiteral("Reserved opcode"));
    if (!(bytes[1] & 0x80))
        return frameFailure(1002, QStringLiteral("Unmasked client frame"));

    // 126 and 127 are markers, not lengths: the real length follows in 2 or 8 big-endian bytes, so
    // 300 arrives as 126, 0x01, 0x2C.
    quint64 length = bytes[1] & 0x7F;
    qsizetype offset = 2;
    if (length == 126) {
        if (buffer.size() < 4)
            return {};
        length = qFromBigEndian<quint16>(bytes + 2);
        offset = 4;
    } else if (length == 127) {
        if (buffer.size() < 10)
            return {};
        length = qFromBigEndian<quint64>(bytes + 2);
        offset = 10;
        if (length >> 63)
            return frameFailure(1002, QStringLiteral("Frame length out of range"));
    }
    if (isControl && (!fin || length > 125))
        return frameFailure(1002, QStringLiteral("Fragmented or oversized control frame"));
    // Refused on the header alone, before the payload is buffered. The limit also keeps the cast
    // and the sum below from overflowing.
    if (length > quint64(kMaxWebSocketMessageBytes))
        return frameFailure(1009, QStringLiteral("Frame too large"));

    if (buffer.size() < offset + 4 + qsizetype(length))
        return {};
    // Points into the buffer, so the frame may be removed only after the payload is unmasked.
    const uchar *mask = bytes + offset;
    offset += 4;

    WebSocketFrameResult result;
    result.status = WebSocketFrameResult::Status::Complete;
    result.frame.fin = fin;
    result.frame.opcode = opcode;
    result.frame.payload = buffer.mid(offset, qsizetype(length));
    char *data = result.frame.payload.data();
    for (qsizetype i = 0; i < result.frame.payload.size(); ++i)
        data[i] = char(data[i] ^ mask[i % 4]);
    buffer.remove(0, offset + qsizetype(length));
    return result;
}

QByteArray encodeServerFrame(int opcode, const QByteArray &payload, bool fin)
{
    QByteArray frame;
    // The longest header takes 10 bytes: two fixed ones and a 64-bit length.
    frame.reserve(payload.size() + 10);
    frame.append(char((fin ? 0x80 : 0x00) | (opcode & 0x0F)));
    const quint64 length = quint64(payload.size());
    if (length < 126) {
        frame.append(char(length));
    } else if (length <= 0xFFFF) {
        frame.append(char(126));
        uchar be[2];
        qToBigEndian<quint16>(quint16(length), be);
        frame.append(reinterpret_cast<const char *>(be), 2);
    } else {
        frame.append(char(127));
        uchar be[8];
        qToBigEndian<quint64>(length, be);
        frame.append(reinterpret_cast<const char *>(be), 8);
    }
    frame.append(payload);
    return frame;
}

QByteArray webSocketAccept(const QByteArray &key)
{
    // The hash covers the key's text as sent, not its decoded bytes.
    static const QByteArray guid = QByteArrayLiteral("258EAFA5-E914-47DA-95CA-C5AB0DC85B11");
    return QCryptographicHash::hash(key + guid, QCryptographicHash::Sha1).toBase64();
}

} // namespace cadro::service
