#pragma once

#include "LocalService/Router.h"
#include "LocalService/ServiceState.h"
#include "ServiceKit/WireServer.h"

#include <QObject>
#include <memory>

namespace cadro::local {

// The local service: a stateful stand-in for the Cadro service on 127.0.0.1, for running
// the application without one. It answers every route the application calls and both
// sockets (the live meeting plays a scripted call, the practice a scripted buyer), and
// keeps what the user does in one SQLite file. Each request runs in one transaction:
// what was answered is on disk, what failed leaves nothing behind.
class LocalService : public QObject {
    Q_OBJECT
public:
    explicit LocalService(ServiceOptions options, QObject *parent = nullptr);
    ~LocalService() override;

    // Opens the file (seeding the demo account on an empty one) and listens on
    // 127.0.0.1:`port` (0 picks a free one). Returns an error text, empty on success.
    QString start(quint16 port = 0);
    QString baseUrl() const { return m_server.baseUrl(); }
    quint16 port() const { return m_server.port(); }
    const Router &router() const { return m_router; }

private:
    service::WireReply answer(const service::WireRequest &request);

    ServiceState m_state;
    Router m_router;
    service::WireServer m_server;
};

} // namespace cadro::local
