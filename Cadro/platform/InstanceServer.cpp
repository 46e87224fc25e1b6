#include "Cadro/platform/InstanceServer.h"

#include "CadroCore/common/LiveClock.h"
#include "Cadro/platform/PeerCredentials.h"

#include <QLocalServer>
#include <QLocalSocket>

#include <memory>

namespace cadro::platform {

namespace {

// What one later copy has sent so far; a child of its socket, so it goes with it.
class PendingMessage : public QObject {
public:
    using QObject::QObject;
    InstanceMessageReader reader;
};

} // namespace

InstanceServer::InstanceServer(LiveClock &clock, QObject *parent)
    : QObject(parent), m_clock(clock), m_server(new QLocalServer(this))
{
    // The socket file is made readable and writable by this user only; the peer check on
    // each connection holds even where the directory's own permissions do not.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &InstanceServer::acceptPending);
}

InstanceServer::~InstanceServer()
{
    // Ends the pending read deadlines, so that no sleep outlives the server.
    m_stop.cancel();
}

bool InstanceServer::listen(const QString &path)
{
    if (path.isEmpty())
        return false;
    if (m_server->listen(path))
        return true;
    if (m_server->serverError() != QAbstractSocket::AddressInUseError)
        return false;
    QLocalServer::removeServer(path);
    return m_server->listen(path);
}

bool InstanceServer::isListening() const
{
    return m_server->isListening();
}

void InstanceServer::acceptPending()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        if (m_open >= maxConnections || !isPeerThisUser(socket->socketDescriptor())) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        ++m_open;
        connect(socket, &QObject::destroyed, this, [this] { --m_open; });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        auto *pending = new PendingMessage(socket);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, pending] { read(socket, pending->reader); });
        expire(socket);
        if (socket->bytesAvailable() > 0)
            read(socket, pending->reader);
    }
}

void InstanceServer::read(QLocalSocket *socket, InstanceMessageReader &reader)
{
    if (reader.status() != InstanceMessageReader::Status::incomplete)
        return;
    const auto status = reader.feed(socket->readAll());
    if (status == InstanceMessageReader::Status::incomplete)
        return;
    socket->write(status == InstanceMessageReader::Status::complete ? "ok\n" : "refused\n");
    socket->disconnectFromServer();
    if (status == InstanceMessageReader::Status::complete)
        emit messageReceived(reader.message());
}

QCoro::Task<> InstanceServer::expire(QPointer<QLocalSocket> socket)
{
    // Only the socket is touched after the wait: the server may be gone by then, and
    // cancels the wait when it goes.
    co_await m_clock.sleep(readTimeout, m_stop.token());
    if (socket) {
        socket->abort();
        socket->deleteLater();
    }
}

} // namespace cadro::platform
