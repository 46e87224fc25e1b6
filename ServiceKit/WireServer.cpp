/*
 * Accepts loopback TCP connections, wraps each in an HttpConnection and decides what a request is
 * answered with. HttpConnection is a friend and so can reach the private steps: record() numbers a
 * request, replyFor() picks its reply, socketRouteFor() finds the route of an upgrade, and
 * adoptPeer() turns the socket into a SocketPeer. The scripting methods only change the tables
 * these steps read, so they take effect from the next lookup. Both connection lists hold
 * QPointers, which become null when their object is destroyed, hence the null checks in the loops.
 */
#include "ServiceKit/WireServer.h"

#include "ServiceKit/HttpConnection.h"
#include "ServiceKit/EventLoopWait.h"

#include <QTcpSocket>

namespace cadro::service {

namespace {

bool isPrefixPattern(const QString &path)
{
    return path.endsWith(QLatin1Char('*'));
}

WireReply notFound(const WireRequest &request)
{
    return WireReply::error(404, QStringLiteral("No such route: %1 %2").arg(request.method, request.path));
}

} // namespace

WireServer::WireServer(QObject *parent)
    : QObject(parent)
    , m_defaultHandler(notFound)
{
    connect(&m_server, &QTcpServer::newConnection, this, &WireServer::onNewConnection);
}

// Connections and peers are deleted here, while the members still exist; left to the QObject base
// destructor, child objects would go only after the members were destroyed. Deleting an object
// only nulls its QPointer, so the lists can be walked meanwhile.
WireServer::~WireServer()
{
    m_server.close();
    // Sockets are detached before they are aborted so that no slot runs on a half-destroyed service.
    for (const auto &connection : std::as_const(m_connections))
        if (connection) {
            connection->shutdown();
            delete connection.data();
        }
    for (const auto &peer : std::as_const(m_peers))
        if (peer) {
            peer->shutdown();
            delete peer.data();
        }
}

bool WireServer::start(quint16 port)
{
    // A server already listening keeps its port, and the one asked for is ignored.
    if (m_server.isListening())
        return true;
    if (!m_server.listen(QHostAddress::LocalHost, port)) {
        m_error = m_server.errorString();
        return false;
    }
    m_error.clear();
    return true;
}

// Only HTTP connections are cut; accepted WebSocket peers stay connected.
void WireServer::stopListening()
{
    m_server.close();
    // A kept-alive connection would otherwise carry the next request past the closed port.
    for (const auto &connection : std::as_const(m_connections))
        if (connection)
            connection->shutdown();
}

QString WireServer::errorString() const
{
    return m_error;
}

// Returns 0 while not listening, so a caller that wants to restart on the same port must read it
// before stopListening(). The base URLs follow this value.
quint16 WireServer::port() const
{
    return m_server.serverPort();
}

QString WireServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(port());
}

QString WireServer::webSocketBaseUrl() const
{
    return QStringLiteral("ws://127.0.0.1:%1").arg(port());
}

// The path is matched literally: a trailing "*" has no special meaning in a queue, unlike in a
// handler path.
void WireServer::enqueue(const QString &method, const QString &path, WireReply reply)
{
    m_queues[{method, path}].push_back(std::move(reply));
}

std::shared_ptr<HeldReply> WireServer::enqueueHeld(const QString &method, const QString &path, WireReply reply)
{
    reply.hold = HeldReply::create();
    // The pointer is copied before the reply is moved away, so the caller and the queued reply
    // share one hold.
    auto hold = reply.hold;
    enqueue(method, path, std::move(reply));
    return hold;
}

int WireServer::queuedReplies(const QString &method, const QString &path) const
{
    // constFind, unlike operator[], adds no empty queue for a route that is merely asked about.
    const auto it = m_queues.constFind({method, path});
    return it == m_queues.cend() ? 0 : int(it->size());
}

void WireServer::setHandler(const QString &method, const QString &path, Handler handler)
{
    m_handlers.insert({method, path}, std::move(handler));
}

void WireServer::removeHandler(const QString &method, const QString &path)
{
    m_handlers.remove({method, path});
}

// An empty handler restores the 404 answer, so the default handler can always be called.
void WireServer::setDefaultHandler(Handler handler)
{
    m_defaultHandler = handler ? std::move(handler) : Handler(notFound);
}

void WireServer::setSocketRoute(const QString &pathPrefix, SocketRoute route)
{
    m_socketRoutes.insert_or_assign(pathPrefix, std::move(route));
}

void WireServer::removeSocketRoute(const QString &pathPrefix)
{
    m_socketRoutes.erase(pathPrefix);
}

QList<WireRequest> WireServer::requests(const QString &method, const QString &path) const
{
    QList<WireRequest> result;
    for (const WireRequest &request : m_requests)
        if (request.method == method && request.path == path)
            result.append(request);
    return result;
}

int WireServer::requestCount(const QString &method, const QString &path) const
{
    return int(std::count_if(m_requests.begin(), m_requests.end(), [&](const WireRequest &request) {
        return request.method == method && request.path == path;
    }));
}

// Sequence numbers run on after clearing; only the list starts again.
void WireServer::clearRequests()
{
    m_requests.clear();
}

// Counts what the list holds now, so requests cleared earlier do not count, and with recording off
// no new one does.
bool WireServer::waitForRequests(int count, int timeoutMs)
{
    return waitUntil([&] { return m_requests.size() >= count; }, timeoutMs);
}

QList<SocketPeer *> WireServer::socketPeers() const
{
    QList<SocketPeer *> result;
    for (const auto &peer : m_peers)
        if (peer)
            result.append(peer.data());
    return result;
}

bool WireServer::waitForSocketPeers(int count, int timeoutMs)
{
    return waitUntil([&] { return socketPeers().size() >= count; }, timeoutMs);
}

int WireServer::openConnections() const
{
    int open = 0;
    for (const auto &connection : m_connections)
        if (connection && connection->isOpen())
            ++open;
    for (const auto &peer : m_peers)
        if (peer && peer->isConnected())
            ++open;
    return open;
}

void WireServer::onNewConnection()
{
    // One signal may stand for several pending connections, so all are taken.
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        // Drops the entries of destroyed connections, which would otherwise pile up over a long
        // run.
        m_connections.removeAll(nullptr);
        m_connections.append(new HttpConnection(socket, this));
    }
}

WireRequest WireServer::record(WireRequest request)
{
    // The number advances with recording off too, and the signal still fires. The request is
    // stored before the signal, so a slot already finds it in requests().
    request.sequence = m_nextSequence++;
    if (m_recording)
        m_requests.append(request);
    emit requestReceived(request);
    return request;
}

// Queued replies come first and are used up one by one; a handler stays in place and answers
// again.
WireReply WireServer::replyFor(const WireRequest &request)
{
    const RouteKey key{request.method, request.path};
    // A queue that has run out stays in the table, so an empty one must count as no match.
    if (auto it = m_queues.find(key); it != m_queues.end() && !it->empty()) {
        WireReply reply = std::move(it->front());
        it->pop_front();
        return reply;
    }
    // Handlers are copied before they run: one may replace itself or others.
    if (const auto it = m_handlers.constFind(key); it != m_handlers.cend())
        return Handler(*it)(request);

    // The longest "prefix*" handler of this method that the path starts with.
    Handler best;
    qsizetype bestLength = -1;
    for (auto it = m_handlers.cbegin(); it != m_handlers.cend(); ++it) {
        const QString &pattern = it.key().second;
        if (it.key().first != request.method || !isPrefixPattern(pattern))
            continue;
        const QString prefix = pattern.chopped(1);
        if (request.path.startsWith(prefix) && prefix.size() > bestLength) {
            best = it.value();
            bestLength = prefix.size();
        }
    }
    if (best)
        return best(request);
    return Handler(m_defaultHandler)(request);
}

// The result points into the map: it stays valid while other routes are added or removed, but not
// once its own is. Null means no prefix matches.
const SocketRoute *WireServer::socketRouteFor(const QString &path) const
{
    const SocketRoute *best = nullptr;
    qsizetype bestLength = -1;
    for (const auto &[prefix, route] : m_socketRoutes)
        if (path.startsWith(prefix) && prefix.size() > bestLength) {
            best = &route;
            bestLength = prefix.size();
        }
    return best;
}

void WireServer::adoptPeer(QTcpSocket *socket, const WireRequest &handshake, const SocketRoute &route,
                            const QByteArray &leftover)
{
    // The peer takes its route by value, so changing or removing the route later does not affect
    // it.
    auto *peer = new SocketPeer(socket, handshake, route, this);
    // Listed before begin(), so code that runs during begin() already finds the peer in
    // socketPeers(). The signal comes only after begin() has returned.
    m_peers.append(peer);
    peer->begin(leftover);
    emit socketPeerConnected(peer);
}

} // namespace cadro::service
