/*
 * Plays the server's side of a WebSocket on a socket whose handshake has been answered. begin
 * sends the greeting; after that readAvailable fills m_buffer, processBuffer cuts frames off it,
 * handleFrame joins fragments and answers control frames, and deliver stores whole messages and
 * sends the scripted answers. m_closeSent stops further frames from going out, while
 * m_receivedCloseCode or a non-empty m_protocolError stops input from being handled. m_connected
 * turns false once, when the connection ends.
 */
#include "ServiceKit/SocketPeer.h"

#include "ServiceKit/TcpReset.h"
#include "ServiceKit/EventLoopWait.h"
#include "ServiceKit/WebSocketFrames.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>
#include <QTcpSocket>
#include <QTimer>
#include <QtEndian>

namespace cadro::service {

namespace {

// While stalled the socket takes at most this much from the kernel, then stops reading.
// (Shrinking the kernel's receive buffer of a live connection was tried: it barely
// changes how much the client's kernel absorbs, and it leaves the TCP window crawling
// after resume.)
constexpr int kStalledBufferBytes = 4096;

std::optional<QString> decodeUtf8(const QByteArray &bytes)
{
    // Stateless makes a character cut off at the end an error, where the decoder would otherwise
    // wait for more bytes. Decoding happens on the conversion to QString, so hasError must be
    // asked after it.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

bool isValidReceivedCloseCode(quint16 code)
{
    // 1005 and 1006 are reserved for local reporting and may not appear in a frame; this class
    // uses both that way. 3000 to 4999 belong to libraries and applications.
    return (code >= 1000 && code <= 1003) || (code >= 1007 && code <= 1011) || (code >= 3000 && code <= 4999);
}

QByteArray closePayload(quint16 code, const QByteArray &reason = {})
{
    QByteArray payload(2, Qt::Uninitialized);
    // Network byte order: 1000 becomes the bytes 03 E8.
    qToBigEndian<quint16>(code, payload.data());
    return payload + reason;
}

} // namespace

SocketPeer::SocketPeer(QTcpSocket *socket, WireRequest handshake, SocketRoute route,
                               QObject *parent)
    : QObject(parent)
    , m_socket(socket)
    , m_handshake(std::move(handshake))
    , m_route(std::move(route))
{
    // Takes the socket away from its previous parent, whose deletion would otherwise destroy it.
    socket->setParent(this);
    // The socket may have disconnected already, in which case no disconnected signal will follow
    // to correct the flag.
    m_connected = socket->state() == QAbstractSocket::ConnectedState;
    connect(socket, &QTcpSocket::readyRead, this, &SocketPeer::readAvailable);
    connect(socket, &QTcpSocket::disconnected, this, &SocketPeer::onSocketDisconnected);
}

SocketPeer::~SocketPeer()
{
    shutdown();
}

// leftover holds bytes read together with the handshake. No readyRead will announce them, so the
// queued call at the end is what gets them processed.
void SocketPeer::begin(const QByteArray &leftover)
{
    m_buffer = leftover;
    for (const QString &text : std::as_const(m_route.greeting))
        sendText(text);
    if (m_route.onAccepted)
        m_route.onAccepted(*this);
    // Queued so that whoever learns of the peer now sees its first message arrive later.
    QMetaObject::invokeMethod(this, &SocketPeer::readAvailable, Qt::QueuedConnection);
}

void SocketPeer::shutdown()
{
    if (m_socket) {
        // Disconnecting first means abort() doesn't reach onSocketDisconnected, so a shutdown
        // emits no disconnected() and leaves m_closeCodeSeen as it was.
        m_socket->disconnect(this);
        m_socket->abort();
    }
    m_connected = false;
}

QStringList SocketPeer::texts() const
{
    QStringList result;
    for (const Message &message : m_messages)
        if (!message.isBinary)
            result.append(QString::fromUtf8(message.data));
    return result;
}

QList<QByteArray> SocketPeer::binaries() const
{
    QList<QByteArray> result;
    for (const Message &message : m_messages)
        if (message.isBinary)
            result.append(message.data);
    return result;
}

bool SocketPeer::waitForMessages(int count, int timeoutMs)
{
    // Counts text and binary messages together since the start, including those that came before
    // the call.
    return waitUntil([&] { return m_messages.size() >= count; }, timeoutMs);
}

bool SocketPeer::isConnected() const
{
    return m_connected;
}

bool SocketPeer::waitForDisconnected(int timeoutMs)
{
    return waitUntil([&] { return !m_connected; }, timeoutMs);
}

void SocketPeer::sendText(const QString &text)
{
    if (!m_closeSent)
        writeFrame(WebSocketOpcode::Text, text.toUtf8());
}

void SocketPeer::sendBinary(const QByteArray &data)
{
    if (!m_closeSent)
        writeFrame(WebSocketOpcode::Binary, data);
}

void SocketPeer::sendPing(const QByteArray &payload)
{
    // A control frame may carry at most 125 bytes, so longer payloads are cut.
    if (!m_closeSent)
        writeFrame(WebSocketOpcode::Ping, payload.left(125));
}

void SocketPeer::close(quint16 code, const QString &reason)
{
    if (m_closeSent || !m_connected)
        return;
    QByteArray reasonBytes = reason.toUtf8();
    // 125 bytes less the two of the code leave 123 for the reason.
    if (reasonBytes.size() > 123) {
        // Cut before the first byte of the character that would not fit whole.
        qsizetype cut = 123;
        // Continuation bytes have the form 10xxxxxx. With 122 ASCII bytes and a two-byte
        // character, byte 123 is a continuation, so cut moves back to 122 and the whole character
        // goes.
        while (cut > 0 && (uchar(reasonBytes.at(cut)) & 0xC0) == 0x80)
            --cut;
        reasonBytes.truncate(cut);
    }
    writeFrame(WebSocketOpcode::Close, closePayload(code, reasonBytes));
    m_closeSent = true;
    // The client's answering close frame ends the connection (see handleFrame).
}

// Ends the connection without sending a close frame.
void SocketPeer::dropConnection()
{
    if (m_socket)
        resetConnection(*m_socket);
}

void SocketPeer::stall()
{
    if (m_stalled)
        return;
    // May be called from a message handler: processBuffer tests the flag before each frame and
    // leaves the rest in m_buffer until resume.
    m_stalled = true;
    if (!m_socket)
        return;
    m_socket->setReadBufferSize(kStalledBufferBytes);
}

void SocketPeer::resume()
{
    if (!m_stalled)
        return;
    m_stalled = false;
    if (m_socket) {
        // Unlimited again; this also turns the socket's read notifier back on.
        m_socket->setReadBufferSize(0);
    }
    // Called directly, since bytes already buffered raise no new readyRead.
    readAvailable();
}

void SocketPeer::readAvailable()
{
    if (m_stalled)
        return;
    if (m_socket) {
        // Read before the test below, so that unwanted input is still drained from the socket.
        const QByteArray bytes = m_socket->readAll();
        // After the client's close frame or a protocol error, input is discarded.
        if (m_receivedCloseCode || !m_protocolError.isEmpty())
            return;
        m_buffer += bytes;
    }
    processBuffer();
}

void SocketPeer::processBuffer()
{
    // Nothing the client sends after its close frame, or after a protocol error, counts.
    while (!m_stalled && !m_receivedCloseCode && m_protocolError.isEmpty()) {
        WebSocketFrameResult result = takeClientFrame(m_buffer);
        if (result.status == WebSocketFrameResult::Status::NeedMore)
            return;
        if (result.status == WebSocketFrameResult::Status::Failed) {
            failProtocol(result.closeCode, result.error);
            return;
        }
        // This runs handlers and scripted callbacks that can stall the peer, and it may record a
        // close or an error, so the loop tests its conditions again before the next frame.
        handleFrame(result.frame.fin, result.frame.opcode, result.frame.payload);
    }
}

void SocketPeer::handleFrame(bool fin, int opcode, const QByteArray &payload)
{
    switch (opcode) {
    case WebSocketOpcode::Continuation:
        if (!m_inMessage)
            return failProtocol(1002, QStringLiteral("Continuation frame outside a message"));
        // Checked before appending, so the joined message never grows past the limit here.
        if (m_fragments.size() + payload.size() > kMaxWebSocketMessageBytes)
            return failProtocol(1009, QStringLiteral("Message too large"));
        m_fragments += payload;
        if (fin) {
            m_inMessage = false;
            // The message state is reset before deliver runs any handler. Control frames between
            // fragments leave it alone: text "ab", a ping, then a final continuation "c" deliver
            // "abc".
            deliver(m_messageIsBinary, std::exchange(m_fragments, {}));
        }
        return;
    case WebSocketOpcode::Text:
    case WebSocketOpcode::Binary:
        if (m_inMessage)
            return failProtocol(1002, QStringLiteral("New message inside a fragmented one"));
        if (fin) {
            deliver(opcode == WebSocketOpcode::Binary, payload);
        } else {
            m_inMessage = true;
            m_messageIsBinary = opcode == WebSocketOpcode::Binary;
            m_fragments = payload;
        }
        return;
    case WebSocketOpcode::Ping:
        if (!m_closeSent)
            writeFrame(WebSocketOpcode::Pong, payload);
        return;
    case WebSocketOpcode::Pong:
        ++m_pongs;
        emit pongReceived(payload);
        return;
    case WebSocketOpcode::Close: {
        quint16 code = 1005; // no status code present
        QString reason;
        // One byte cannot hold the two-byte code.
        if (payload.size() == 1)
            return failProtocol(1002, QStringLiteral("Close frame with a one-byte payload"));
        if (payload.size() >= 2) {
            code = qFromBigEndian<quint16>(payload.constData());
            const auto decoded = decodeUtf8(payload.mid(2));
            if (!decoded)
                return failProtocol(1007, QStringLiteral("Close reason is not UTF-8"));
            if (!isValidReceivedCloseCode(code))
                return failProtocol(1002, QStringLiteral("Invalid close code %1").arg(code));
            reason = *decoded;
        }
        m_receivedCloseCode = code;
        m_receivedCloseReason = reason;
        // The answer repeats the client's code without its reason, and is empty when the client
        // gave no code.
        const QByteArray reply = payload.size() >= 2 ? closePayload(code) : QByteArray();
        // If this side sent its close frame first, there is nothing left to answer and the delay
        // is skipped.
        if (!m_closeSent && m_closeReplyDelayMs > 0)
            QTimer::singleShot(m_closeReplyDelayMs, this, [this, reply] { answerClose(reply); });
        else
            answerClose(reply);
        emit closeReceived(code, reason);
        return;
    }
    default:
        return failProtocol(1002, QStringLiteral("Reserved opcode"));
    }
}

void SocketPeer::deliver(bool isBinary, const QByteArray &data)
{
    if (isBinary) {
        m_messages.append({true, data});
        emit binaryReceived(data);
        emit messageReceived();
        return;
    }
    const auto text = decodeUtf8(data);
    if (!text)
        return failProtocol(1007, QStringLiteral("Text message is not UTF-8"));
    // The message is stored before any answer, handler or signal, so code reacting to it already
    // finds it in the list. Scripted answers go out ahead of whatever the text handler sends.
    m_messages.append({false, data});

    // Text that isn't a JSON object, or has no string "type", gets no scripted answer but is
    // delivered all the same.
    const QJsonDocument document = QJsonDocument::fromJson(data);
    if (document.isObject()) {
        const QJsonValue type = document.object().value(QLatin1String("type"));
        if (type.isString()) {
            const auto answers = m_route.answersByType.value(type.toString());
            for (const QString &answer : answers)
                sendText(answer);
        }
    }
    if (m_textHandler)
        m_textHandler(*this, *text);
    emit textReceived(*text);
    emit messageReceived();
}

void SocketPeer::failProtocol(quint16 code, const QString &why)
{
    // The text doubles as the flag that stops input, so why must not be empty.
    m_protocolError = why;
    m_buffer.clear();
    if (!m_closeSent) {
        writeFrame(WebSocketOpcode::Close, closePayload(code));
        m_closeSent = true;
    }
    if (m_socket)
        m_socket->disconnectFromHost();
}

void SocketPeer::writeFrame(int opcode, const QByteArray &payload)
{
    // Frames for a connection that is gone are dropped silently, so callers need no check of their
    // own.
    if (m_socket && m_connected)
        m_socket->write(encodeServerFrame(opcode, payload));
}

void SocketPeer::answerClose(const QByteArray &payload)
{
    // A delayed answer may fire after the connection has ended.
    if (!m_connected)
        return;
    // close() may have sent a frame during the delay; a second one must not follow.
    if (!m_closeSent) {
        writeFrame(WebSocketOpcode::Close, payload);
        m_closeSent = true;
    }
    // The server ends the TCP connection once both close frames have crossed.
    if (m_socket)
        m_socket->disconnectFromHost();
}

void SocketPeer::onSocketDisconnected()
{
    if (!m_connected)
        return;
    m_connected = false;
    // The client's code counts only if both close frames were exchanged. If it sent 1000 but the
    // connection ended before the delayed answer, the result is 1006. Set before the signal so
    // that listeners can read it.
    m_closeCodeSeen = m_receivedCloseCode && m_closeSent ? *m_receivedCloseCode : quint16(1006);
    emit disconnected();
}

} // namespace cadro::service
