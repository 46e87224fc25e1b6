/*
 * Answers HTTP requests on one socket, in the order they came in. Incoming bytes collect in
 * m_buffer, parseAvailable cuts requests off it, queueRequest records each one and picks its
 * reply, and arm starts that reply's delay and hold. flush writes from the front of m_pending and
 * stops at the first entry that isn't ready. m_stopReading ends parsing while queued answers can
 * still go out; m_finished ends both, and is tested again after calls into the service because
 * those may shut the connection down.
 */
#include "ServiceKit/HttpConnection.h"

#include "ServiceKit/WireServer.h"
#include "ServiceKit/HttpRequestParser.h"
#include "ServiceKit/TcpReset.h"
#include "ServiceKit/WebSocketFrames.h"

#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

namespace cadro::service {

namespace {

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 101: return "Switching Protocols";
    case 200: return "OK";
    case 201: return "Created";
    case 202: return "Accepted";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 304: return "Not Modified";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 409: return "Conflict";
    case 410: return "Gone";
    case 413: return "Content Too Large";
    case 415: return "Unsupported Media Type";
    case 422: return "Unprocessable Content";
    case 426: return "Upgrade Required";
    case 429: return "Too Many Requests";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    case 505: return "HTTP Version Not Supported";
    // A scripted status outside the table still gets a phrase: 418 gives "HTTP/1.1 418 Status".
    default: return "Status";
    }
}

bool statusForbidsBody(int status)
{
    // Answers with these statuses end at the blank line after the headers. Body bytes written
    // after one would be read by the client as the start of the next answer.
    return (status >= 100 && status < 200) || status == 204 || status == 304;
}

// Checks an upgrade that a route would accept; returns the refusal when it is not a
// valid WebSocket handshake.
std::optional<WireReply> invalidHandshake(const ParsedHttpRequest &request)
{
    if (request.method != QLatin1String("GET") || request.minorVersion < 1)
        return WireReply::error(400, QStringLiteral("A WebSocket handshake must be an HTTP/1.1 GET"));
    // header() returns an empty value when the header is absent, so a missing version is refused
    // with 426 just like a wrong one.
    if (request.header("Sec-WebSocket-Version").trimmed() != "13") {
        WireReply reply = WireReply::error(426, QStringLiteral("Unsupported WebSocket version"));
        reply.headers.append(qMakePair(QByteArray("Sec-WebSocket-Version"), QByteArray("13")));
        return reply;
    }
    const QByteArray key = request.header("Sec-WebSocket-Key").trimmed();
    // The strict option makes a stray character an error; by default the decoder would skip it. A
    // missing key decodes to zero bytes and fails the size test, since a valid key is 24 Base64
    // characters for 16 bytes.
    const auto decoded = QByteArray::fromBase64Encoding(key, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != 16)
        return WireReply::error(400, QStringLiteral("Missing or malformed Sec-WebSocket-Key"));
    return std::nullopt;
}

} // namespace

HttpConnection::HttpConnection(QTcpSocket *socket, WireServer *service)
    : QObject(service)
    , m_socket(socket)
    , m_service(service)
{
    // The socket becomes a child, so it is deleted with this object unless handOver has passed it
    // on.
    socket->setParent(this);
    connect(socket, &QTcpSocket::readyRead, this, &HttpConnection::onReadyRead);
    connect(socket, &QTcpSocket::disconnected, this, &HttpConnection::finish);
    // Bytes may have arrived before the signal was connected.
    QMetaObject::invokeMethod(this, &HttpConnection::onReadyRead, Qt::QueuedConnection);
}

HttpConnection::~HttpConnection()
{
    shutdown();
}

bool HttpConnection::isOpen() const
{
    return !m_finished && m_socket && m_socket->state() != QAbstractSocket::UnconnectedState;
}

void HttpConnection::shutdown()
{
    // Set first, and without deleteLater, so unlike finish this leaves deletion to others.
    // Emptying m_pending also disarms outstanding timers and holds, which keep only weak pointers
    // to its entries.
    m_finished = true;
    m_pending.clear();
    if (m_socket) {
        // abort() can emit disconnected at once; without this line that would run finish in the
        // middle of shutdown, even from the destructor.
        m_socket->disconnect(this);
        m_socket->abort();
    }
}

void HttpConnection::onReadyRead()
{
    if (m_finished || !m_socket)
        return;
    // Bytes are collected even when m_stopReading is set: those behind an accepted upgrade are
    // WebSocket data that handOver passes on.
    m_buffer += m_socket->readAll();
    parseAvailable();
}

void HttpConnection::parseAvailable()
{
    while (!m_stopReading && !m_finished) {
        HttpParseResult result = takeHttpRequest(m_buffer);
        if (result.status == HttpParseResult::Status::NeedMore)
            break;
        if (result.status == HttpParseResult::Status::Failed) {
            // A failed parse leaves the bad bytes in m_buffer. Both the break and the
            // m_stopReading set by queueError are needed to keep them from being parsed and
            // answered again.
            queueError(result.errorStatus, result.error);
            break;
        }
        queueRequest(result.request);
    }
    // A reply without delay or hold has nothing else to trigger it, so it is written here.
    flush();
}

void HttpConnection::queueRequest(const ParsedHttpRequest &parsed)
{
    WireRequest request;
    request.method = parsed.method;
    // "/a?x=1" gives path "/a" and rawQuery "x=1". The path keeps its percent-escapes, while
    // queryItems are decoded.
    const qsizetype question = parsed.target.indexOf(QLatin1Char('?'));
    request.path = question < 0 ? parsed.target : parsed.target.left(question);
    if (question >= 0) {
        request.rawQuery = parsed.target.mid(question + 1);
        request.queryItems = QUrlQuery(request.rawQuery).queryItems(QUrl::FullyDecoded);
    }
    request.headers = parsed.headers;
    request.body = parsed.body;
    request.isWebSocketUpgrade
        = parsed.headerHasToken("Upgrade", "websocket") && parsed.headerHasToken("Connection", "upgrade");

    // The local request is moved from here; the code below uses the returned record instead.
    const WireRequest recorded = m_service->record(std::move(request));
    if (m_finished)
        return; // a test reacting to the arrival ended the connection

    auto pending = std::make_shared<Pending>();
    pending->keepAlive = parsed.wantsKeepAlive();
    pending->headOnly = parsed.method == QLatin1String("HEAD");
    if (recorded.isWebSocketUpgrade) {
        // Whatever the answer, nothing after an upgrade request is HTTP any more.
        m_stopReading = true;
        // A refused upgrade therefore closes the connection after its answer.
        pending->keepAlive = false;
        if (const SocketRoute *route = m_service->socketRouteFor(recorded.path)) {
            // The route's fixed refusal comes first, then its admit callback, then the handshake
            // check, so a scripted refusal wins over the error for a malformed handshake.
            std::optional<WireReply> refused = route->refusal;
            if (!refused && route->admit)
                refused = route->admit(recorded);
            if (refused) {
                pending->reply = *refused;
            } else if (auto invalid = invalidHandshake(parsed)) {
                pending->reply = *invalid;
            } else {
                // The route is copied because the entry may wait behind earlier answers before
                // handOver uses it.
                pending->acceptRoute = *route;
                pending->handshake = recorded;
            }
        } else {
            pending->reply = m_service->replyFor(recorded);
        }
    } else {
        pending->reply = m_service->replyFor(recorded);
    }
    if (m_finished)
        return;
    // Queued before arming, because a hold that is already released calls back into flush from
    // inside arm.
    m_pending.push_back(pending);
    arm(pending);
}

// The error takes its place behind the answers to earlier valid requests. It isn't armed, as it
// has no delay or hold to wait for.
void HttpConnection::queueError(int status, const QString &why)
{
    m_stopReading = true;
    auto pending = std::make_shared<Pending>();
    pending->reply = WireReply::error(status, why);
    pending->keepAlive = false;
    m_pending.push_back(pending);
}

void HttpConnection::arm(const std::shared_ptr<Pending> &pending)
{
    // m_pending owns the entry. Once it is popped or cleared, a late timer or hold callback finds
    // nothing and does nothing.
    const std::weak_ptr<Pending> weak = pending;
    if (pending->reply.delay > std::chrono::milliseconds::zero()) {
        pending->delayPassed = false;
        // The delay counts from the request's arrival, not from its turn in the queue: two
        // requests arriving together with 100 ms each are both ready after about 100 ms, not 200.
        QTimer::singleShot(pending->reply.delay, this, [this, weak] {
            if (auto p = weak.lock()) {
                p->delayPassed = true;
                flush();
            }
        });
    }
    if (const auto hold = pending->reply.hold) {
        // Must be cleared before admit, which sets it back to true at once if the hold is already
        // released. In the other order the reply would never become ready.
        pending->holdPassed = false;
        // The hold may outlive this connection; it only reaches us through the QPointer.
        hold->admit([self = QPointer<HttpConnection>(this), weak] {
            auto p = weak.lock();
            if (!self || !p)
                return;
            p->holdPassed = true;
            self->flush();
        });
    }
}

void HttpConnection::flush()
{
    while (!m_finished && !m_pending.empty() && m_pending.front()->ready()) {
        // This copy keeps the entry alive after the pop, also while writeAnswer clears the queue.
        const std::shared_ptr<Pending> next = m_pending.front();
        m_pending.pop_front();
        if (next->acceptRoute) {
            handOver(*next);
            return;
        }
        if (!writeAnswer(*next))
            return;
    }
}

bool HttpConnection::writeAnswer(Pending &pending)
{
    if (!m_socket)
        return false;
    const WireReply &reply = pending.reply;
    switch (reply.transport) {
    case WireReply::Transport::Drop:
        // Nothing is written for this request, and the answers queued behind it are discarded.
        m_stopReading = true;
        m_pending.clear();
        resetConnection(*m_socket);
        return false;
    case WireReply::Transport::Garbage:
        m_stopReading = true;
        m_pending.clear();
        // The body goes out raw, without status line or headers. disconnectFromHost closes only
        // after the written bytes have been sent.
        m_socket->write(reply.body);
        m_socket->disconnectFromHost();
        return false;
    case WireReply::Transport::Answer:
        break;
    }

    bool keepAlive = pending.keepAlive;
    bool hasType = false;
    bool hasLength = false;
    bool hasConnection = false;
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status) + "\r\n";
    // Scripted headers go out as given; the defaults below are added only for names the script
    // left out.
    for (const auto &[name, value] : reply.headers) {
        head += name + ": " + value + "\r\n";
        if (name.compare("Content-Type", Qt::CaseInsensitive) == 0)
            hasType = true;
        if (name.compare("Content-Length", Qt::CaseInsensitive) == 0)
            hasLength = true;
        if (name.compare("Connection", Qt::CaseInsensitive) == 0) {
            hasConnection = true;
            if (value.trimmed().compare("close", Qt::CaseInsensitive) == 0)
                keepAlive = false;
        }
    }
    // A length of the test's own may not match the body; the connection cannot be reused.
    if (hasLength)
        keepAlive = false;
    const bool withBody = !statusForbidsBody(reply.status) && !pending.headOnly;
    if (!hasType && withBody && !reply.body.isEmpty())
        head += "Content-Type: application/json\r\n";
    // A HEAD answer still states the length of the body it leaves out.
    if (!hasLength && !statusForbidsBody(reply.status))
        head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    if (!hasConnection)
        head += keepAlive ? "Connection: keep-alive\r\n" : "Connection: close\r\n";
    head += "\r\n";
    m_socket->write(head);
    if (withBody)
        m_socket->write(reply.body);
    if (!keepAlive) {
        m_stopReading = true;
        // Requests already queued behind a closing answer get no reply.
        m_pending.clear();
        m_socket->disconnectFromHost();
        return false;
    }
    return true;
}

void HttpConnection::handOver(Pending &pending)
{
    if (!m_socket)
        return;
    const QByteArray key = pending.handshake.header("Sec-WebSocket-Key").trimmed();
    // The 101 must be written before adoptPeer, since the peer may send its greeting frames
    // straight away.
    m_socket->write("HTTP/1.1 101 Switching Protocols\r\n"
                    "Upgrade: websocket\r\n"
                    "Connection: Upgrade\r\n"
                    "Sec-WebSocket-Accept: "
                    + webSocketAccept(key) + "\r\n\r\n");
    QTcpSocket *socket = m_socket;
    // From here this object must not react to the socket: onReadyRead would take the peer's bytes,
    // and finish would run when the peer's connection ends. Clearing m_socket keeps the destructor
    // from aborting it.
    socket->disconnect(this);
    m_socket = nullptr;
    m_finished = true;
    m_pending.clear();
    // A client may send its first frames right behind the handshake; they have already been read
    // from the socket and would be lost otherwise.
    const QByteArray leftover = std::exchange(m_buffer, {});
    m_service->adoptPeer(socket, pending.handshake, *pending.acceptRoute, leftover);
    deleteLater();
}

void HttpConnection::finish()
{
    if (m_socket)
        m_socket->disconnect(this);
    m_finished = true;
    m_pending.clear();
    // Deferred, because this runs inside a signal of the socket, which is a child of this object.
    deleteLater();
}

} // namespace cadro::service
