#pragma once

#include "LocalService/Account.h"
#include "LocalService/JsonInput.h"
#include "ServiceKit/WireReply.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace cadro::service {
struct WireRequest;
}

namespace cadro::local {

struct ServiceState;

// One request as a handler sees it: the request, the path's ids, the service's state.
struct Call {
    const service::WireRequest &request;
    QStringList ids;
    ServiceState &state;

    // The signed-in account (refuses with 401 without a valid bearer token).
    Account account() const;
    JsonInput body() const;
    QString id(int index = 0) const { return ids.value(index); }
};

using RouteHandler = std::function<service::WireReply(const Call &)>;

// The service's routes: a method and a path pattern whose "{}" segments match one path
// segment each (percent-decoded, then handed to the handler as an id).
class Router {
public:
    struct Route {
        QString method;
        QString pattern;
        RouteHandler handler;
    };

    void add(const QString &method, const QString &pattern, RouteHandler handler);
    // Answers 404 for an unknown path and 405 for a known path with another method.
    service::WireReply dispatch(const service::WireRequest &request, ServiceState &state) const;
    const QList<Route> &routes() const { return m_routes; }

private:
    QList<Route> m_routes;
};

// Answers as the handlers give them.
service::WireReply jsonReply(const QJsonValue &body, int status = 200);
service::WireReply noContent();

} // namespace cadro::local
