#pragma once

#include "tests/support/fake/FakeReply.h"
#include "tests/support/fake/FakeSocketPeer.h"
#include "tests/support/fake/FakeSocketRoute.h"
#include "tests/support/fake/HeldReply.h"
#include "tests/support/fake/RecordedRequest.h"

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

namespace cadro::test {

class HttpConnection;

// A real HTTP/1.1 and WebSocket server on 127.0.0.1 that tests script request by
// request. HTTP and WebSocket share one port, as on the real service.
//
// How a request is answered, first match wins:
//   1. the next reply queued for its (method, path), first in first out;
//   2. the handler for its (method, path); a handler path ending in "*" matches every
//      path that starts with the text before it, the longest such prefix first;
//   3. the default handler: 404 with {"detail": "No fake reply for <METHOD> <path>"}.
// A WebSocket upgrade whose path starts with a registered socket prefix is answered by
// that route (accept, or refuse with a status); any other upgrade is answered as a
// plain request by the rules above and the connection closes.
//
// Paths are compared as sent, percent-encoding kept. Everything lives and runs on the
// thread that created the service; nothing sleeps.
class FakeService : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<FakeReply(const RecordedRequest &)>;

    explicit FakeService(QObject *parent = nullptr);
    ~FakeService() override;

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
    void enqueue(const QString &method, const QString &path, FakeReply reply);
    // Enqueues the reply behind a new hold and returns the hold.
    std::shared_ptr<HeldReply> enqueueHeld(const QString &method, const QString &path, FakeReply reply);
    int queuedReplies(const QString &method, const QString &path) const;
    void setHandler(const QString &method, const QString &path, Handler handler);
    void removeHandler(const QString &method, const QString &path);
    void setDefaultHandler(Handler handler);

    // --- scripting WebSocket ---
    void setSocketRoute(const QString &pathPrefix, FakeSocketRoute route);
    void removeSocketRoute(const QString &pathPrefix);

    // --- recording ---
    const QList<RecordedRequest> &requests() const { return m_requests; }
    QList<RecordedRequest> requests(const QString &method, const QString &path) const;
    int requestCount(const QString &method, const QString &path) const;
    void clearRequests();
    // Runs the event loop until at least `count` requests are recorded, or the timeout.
    bool waitForRequests(int count, int timeoutMs = 5000);

    // Accepted WebSocket connections, oldest first; they outlive their connections.
    QList<FakeSocketPeer *> socketPeers() const;
    bool waitForSocketPeers(int count, int timeoutMs = 5000);

    // TCP connections open right now (HTTP and WebSocket).
    int openConnections() const;

signals:
    void requestReceived(const cadro::test::RecordedRequest &request);
    void socketPeerConnected(cadro::test::FakeSocketPeer *peer);

private:
    friend class HttpConnection;

    using RouteKey = QPair<QString, QString>;

    void onNewConnection();
    // Records the request and gives it its sequence number.
    RecordedRequest record(RecordedRequest request);
    FakeReply replyFor(const RecordedRequest &request);
    const FakeSocketRoute *socketRouteFor(const QString &path) const;
    // Takes over a socket whose upgrade was accepted; `leftover` holds bytes read past
    // the handshake.
    void adoptPeer(QTcpSocket *socket, const RecordedRequest &handshake, const FakeSocketRoute &route,
                   const QByteArray &leftover);

    QTcpServer m_server;
    QString m_error;
    QHash<RouteKey, std::deque<FakeReply>> m_queues;
    QHash<RouteKey, Handler> m_handlers;
    Handler m_defaultHandler;
    std::map<QString, FakeSocketRoute> m_socketRoutes;
    QList<RecordedRequest> m_requests;
    int m_nextSequence = 0;
    QList<QPointer<HttpConnection>> m_connections;
    QList<QPointer<FakeSocketPeer>> m_peers;
};

} // namespace cadro::test
