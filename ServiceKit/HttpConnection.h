#pragma once

#include "ServiceKit/WireReply.h"
#include "ServiceKit/SocketRoute.h"
#include "ServiceKit/WireRequest.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <deque>
#include <memory>
#include <optional>

class QTcpSocket;

namespace cadro::service {

class WireServer;

// One accepted TCP connection while it speaks HTTP. Requests are recorded and their
// replies chosen as they arrive; the answers go out in request order, each once its
// delay and hold allow. An accepted WebSocket upgrade hands the socket to a peer and
// ends this object.
class HttpConnection : public QObject {
    Q_OBJECT
public:
    HttpConnection(QTcpSocket *socket, WireServer *service);
    ~HttpConnection() override;

    bool isOpen() const;
    // Detaches from the socket and aborts it; used when the service shuts down.
    void shutdown();

private:
    struct Pending {
        WireReply reply;
        bool keepAlive = true;
        bool headOnly = false;
        bool holdPassed = true;
        bool delayPassed = true;
        // Set for an upgrade that its route accepts: answered with 101 and handed over.
        std::optional<SocketRoute> acceptRoute;
        WireRequest handshake;
        bool ready() const { return holdPassed && delayPassed; }
    };

    void onReadyRead();
    void parseAvailable();
    void queueRequest(const struct ParsedHttpRequest &parsed);
    void queueError(int status, const QString &why);
    void arm(const std::shared_ptr<Pending> &pending);
    void flush();
    // Writes one answer; returns false when the connection is over after it.
    bool writeAnswer(Pending &pending);
    void handOver(Pending &pending);
    void finish();

    QPointer<QTcpSocket> m_socket;
    WireServer *m_service;
    QByteArray m_buffer;
    std::deque<std::shared_ptr<Pending>> m_pending;
    // No more requests are read after one that ends the HTTP conversation (an upgrade,
    // a close, a malformed request).
    bool m_stopReading = false;
    bool m_finished = false;
};

} // namespace cadro::service
