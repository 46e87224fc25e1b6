#pragma once

#include "ServiceKit/WireReply.h"
#include "ServiceKit/SocketPeer.h"
#include "ServiceKit/SocketRoute.h"
#include "ServiceKit/HeldReply.h"
#include "ServiceKit/WireRequest.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <deque>
#include <functional>
#include <map>
#include <memory>

namespace cadro::service {

class HttpConnection;

// A real HTTP/1.1 and WebSocket server on 127.0.0.1, answered by handlers per route: the
// local service's handlers, or a test's scripted replies (queued, held, delayed, faulty).
// HTTP and WebSocket share one port, as on the real service.
//
// How a request is answered, first match wins:
//   1. the next reply queued for its (method, path), first in first out;
//   2. the handler for its (method, path); a handler path ending in "*" matches every
//      path that starts with the text before it, the longest such prefix first;
//   3. the default handler: 404 with {"detail": "No such route: <METHOD> <path>"}.
// A WebSocket upgrade whose path starts with a registered socket prefix is answered by
// that route (accept, or refuse with a status); any other upgrade is answered as a
// plain request by the rules above and the connection closes.
//
// Paths are compared as sent, percent-encoding kept. Everything lives and runs on the
// thread that created the service; nothing sleeps.
class WireServer : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<WireReply(const WireRequest &)>;

    explicit WireServer(QObject *parent = nullptr);
    ~WireServer() override;

    // Listens on 127.0.0.1; port 0 picks a free one.
    bool start(quint16 port = 0);
    // Goes down as a server does: stops listening, so that new connections are refused,
    // and cuts the open HTTP connections. start() with the old port listens again.
    void stopListening();
    QString errorString() const;
    quint16 port() const;
    // "http://127.0.0.1:<port>" and "ws://127.0.0.1:<port>", no trailing slash.
    QString baseUrl() const;
    QString webSocketBaseUrl() const;

    // --- scripting HTTP ---
    void enqueue(const QString &method, const QString &path, WireReply reply);
    // Enqueues the reply behind a new hold and returns the hold.
    std::shared_ptr<HeldReply> enqueueHeld(const QString &method, const QString &path, WireReply reply);
    int queuedReplies(const QString &method, const QString &path) const;
    void setHandler(const QString &method, const QString &path, Handler handler);
    void removeHandler(const QString &method, const QString &path);
    void setDefaultHandler(Handler handler);

    // --- scripting WebSocket ---
    void setSocketRoute(const QString &pathPrefix, SocketRoute route);
    void removeSocketRoute(const QString &pathPrefix);

    // --- recording ---
    // Requests are recorded unless this is turned off (a long-running service keeps none).
    void setRecording(bool on) { m_recording = on; }
    const QList<WireRequest> &requests() const { return m_requests; }
    QList<WireRequest> requests(const QString &method, const QString &path) const;
    int requestCount(const QString &method, const QString &path) const;
    void clearRequests();
    // Runs the event loop until at least `count` requests are recorded, or the timeout.
    bool waitForRequests(int count, int timeoutMs = 5000);

    // Accepted WebSocket connections, oldest first; they outlive their connections.
    QList<SocketPeer *> socketPeers() const;
    bool waitForSocketPeers(int count, int timeoutMs = 5000);

    // TCP connections open right now (HTTP and WebSocket).
    int openConnections() const;

signals:
    void requestReceived(const cadro::service::WireRequest &request);
    void socketPeerConnected(cadro::service::SocketPeer *peer);

private:
    friend class HttpConnection;

    using RouteKey = QPair<QString, QString>;

    void onNewConnection();
    // Records the request and gives it its sequence number.
    WireRequest record(WireRequest request);
    WireReply replyFor(const WireRequest &request);
    const SocketRoute *socketRouteFor(const QString &path) const;
    // Takes over a socket whose upgrade was accepted; `leftover` holds bytes read past
    // the handshake.
    void adoptPeer(QTcpSocket *socket, const WireRequest &handshake, const SocketRoute &route,
                   const QByteArray &leftover);

    QTcpServer m_server;
    QString m_error;
    QHash<RouteKey, std::deque<WireReply>> m_queues;
    QHash<RouteKey, Handler> m_handlers;
    Handler m_defaultHandler;
    std::map<QString, SocketRoute> m_socketRoutes;
    QList<WireRequest> m_requests;
    int m_nextSequence = 0;
    bool m_recording = true;
    QList<QPointer<HttpConnection>> m_connections;
    QList<QPointer<SocketPeer>> m_peers;
};

} // namespace cadro::service
