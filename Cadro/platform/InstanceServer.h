#pragma once

#include "CadroCore/common/CancellationToken.h"
#include "CadroCore/instance/InstanceMessage.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>

#include <chrono>

class QLocalServer;
class QLocalSocket;

namespace cadro {
class LiveClock;
}

namespace cadro::platform {

// The running copy's end of the single-instance channel: a local socket that only this
// user may open, on which later copies hand over a show request or links.
//
// A connection from another user is closed at once; so is one beyond the few that may be
// open together. Each connection has a bounded time to deliver one message; it is then
// answered "ok" or "refused" and closed. Main thread only.
class InstanceServer : public QObject {
    Q_OBJECT
public:
    static constexpr int maxConnections = 4;
    static constexpr std::chrono::seconds readTimeout{5};

    explicit InstanceServer(LiveClock &clock, QObject *parent = nullptr);
    ~InstanceServer() override;

    // Listens at the socket path, first removing a socket file left there by a copy that
    // has gone (the caller has made sure that nobody answers on it). False on failure.
    bool listen(const QString &path);
    bool isListening() const;

signals:
    void messageReceived(const cadro::InstanceMessage &message);

private:
    void acceptPending();
    void read(QLocalSocket *socket, InstanceMessageReader &reader);
    QCoro::Task<> expire(QPointer<QLocalSocket> socket);

    LiveClock &m_clock;
    QLocalServer *m_server;
    CancellationSource m_stop;
    int m_open = 0;
};

} // namespace cadro::platform
