#pragma once

#include "ServiceKit/SocketRoute.h"
#include "ServiceKit/WireRequest.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QTcpSocket;

namespace cadro::service {

// The server end of one accepted WebSocket connection of the server. It records
// every message the client sends, answers pings, and lets the test send text, close
// with any code, drop the TCP connection, or stop reading.
//
// Owned by the WireServer; it stays readable after its connection has ended.
class SocketPeer : public QObject {
    Q_OBJECT
public:
    struct Message {
        bool isBinary = false;
        QByteArray data; // UTF-8 for a text message
    };
    using TextHandler = std::function<void(SocketPeer &, const QString &)>;

    ~SocketPeer() override;

    // The upgrade request (path, query, headers) for assertions.
    const WireRequest &handshake() const { return m_handshake; }

    // Every complete message received, in order.
    const QList<Message> &messages() const { return m_messages; }
    QStringList texts() const;
    QList<QByteArray> binaries() const;
    // Runs the event loop until `count` messages (text and binary) have been received.
    bool waitForMessages(int count, int timeoutMs = 5000);

    // Called on every received text, after the route's scripted answers.
    void setTextHandler(TextHandler handler) { m_textHandler = std::move(handler); }

    void sendText(const QString &text);
    void sendBinary(const QByteArray &data);
    void sendPing(const QByteArray &payload = {});
    // Starts the closing handshake with this code and reason (the reason is cut to the
    // 123 bytes a close frame allows, at a character boundary). The TCP connection closes
    // when the client answers; nothing more is sent after this.
    void close(quint16 code = 1000, const QString &reason = {});
    // Answers the client's close frame only after `ms`, as a service still busy answering
    // the client's last request does; the connection may be gone by then.
    void setCloseReplyDelay(int ms) { m_closeReplyDelayMs = ms; }
    // Resets the TCP connection without a close frame (a transport failure).
    void dropConnection();

    // Stops reading: the peer's read buffer is made small and left full, so what the
    // client writes piles up in the kernel and then in the client. The two kernels of a
    // loopback connection absorb roughly 1 MB first (measured: about 800 KB), so a test
    // writes until the client is backed up rather than a fixed amount: the client is
    // backed up when its socket keeps bytes to write (QWebSocket::bytesToWrite() stays
    // above zero after the event loop has run, and bytesWritten stops firing) while
    // messages() stops growing. resume() reads and processes everything that waited, in
    // order.
    void stall();
    void resume();
    bool isStalled() const { return m_stalled; }

    // True from the handshake until the TCP connection ends.
    bool isConnected() const;
    bool waitForDisconnected(int timeoutMs = 5000);

    // The client's close frame, once one arrived: its code (1005 when it carried none)
    // and reason.
    std::optional<quint16> receivedCloseCode() const { return m_receivedCloseCode; }
    QString receivedCloseReason() const { return m_receivedCloseReason; }
    // The close code as a WebSocket server reports it once the connection has ended: the
    // client's code when both close frames crossed before the TCP connection went, else
    // 1006 (an abnormal closure); none while the connection lasts.
    std::optional<quint16> closeCodeSeen() const { return m_closeCodeSeen; }
    // A protocol error the peer met in the client's frames (it then closed with 1002,
    // 1007 or 1009); empty when none.
    QString protocolError() const { return m_protocolError; }
    int pongsReceived() const { return m_pongs; }

signals:
    void textReceived(const QString &text);
    void binaryReceived(const QByteArray &data);
    void messageReceived();
    void closeReceived(quint16 code, const QString &reason);
    void pongReceived(const QByteArray &payload);
    void disconnected();

private:
    friend class WireServer;
    friend class HttpConnection;
    SocketPeer(QTcpSocket *socket, WireRequest handshake, SocketRoute route, QObject *parent);

    void begin(const QByteArray &leftover);
    void readAvailable();
    void processBuffer();
    void handleFrame(bool fin, int opcode, const QByteArray &payload);
    void deliver(bool isBinary, const QByteArray &data);
    void failProtocol(quint16 code, const QString &why);
    void writeFrame(int opcode, const QByteArray &payload);
    void onSocketDisconnected();
    void answerClose(const QByteArray &payload);
    // Detaches from the socket and aborts it; used when the service shuts down.
    void shutdown();

    QPointer<QTcpSocket> m_socket;
    WireRequest m_handshake;
    SocketRoute m_route;
    TextHandler m_textHandler;
    QByteArray m_buffer;
    QList<Message> m_messages;

    // The message being assembled from fragments.
    bool m_inMessage = false;
    bool m_messageIsBinary = false;
    QByteArray m_fragments;

    bool m_connected = false;
    bool m_closeSent = false;
    bool m_stalled = false;
    std::optional<quint16> m_receivedCloseCode;
    std::optional<quint16> m_closeCodeSeen;
    int m_closeReplyDelayMs = 0;
    QString m_receivedCloseReason;
    QString m_protocolError;
    int m_pongs = 0;
};

} // namespace cadro::service
