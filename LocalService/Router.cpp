/*
 * Finds the handler for a request by comparing its path and method with the routes in the order
 * they were added; the first that fits both runs. A handler receives a Call that refers to the
 * request and the state, so it must not keep the Call after it returns. Failures leave as a thrown
 * Refusal, not as a reply.
 */
#include "LocalService/Router.h"

#include "LocalService/Refusal.h"
#include "LocalService/ServiceState.h"
#include "ServiceKit/WireRequest.h"

#include <QUrl>

namespace cadro::local {

namespace {

// The ids the pattern's "{}" segments take from `path`, or none when it does not match.
std::optional<QStringList> matchPattern(const QString &pattern, const QString &path)
{
    const QStringList want = pattern.split(u'/');
    const QStringList have = path.split(u'/');
    if (want.size() != have.size())
        return std::nullopt;
    QStringList ids;
    for (qsizetype i = 0; i < want.size(); ++i) {
        if (want[i] == u"{}") {
            // Decoding comes after the split, so a %2F in the path stays inside its id and does
            // not start another segment.
            const QString id = QUrl::fromPercentEncoding(have[i].toUtf8());
            // "/saved-setups/" splits into as many parts as "/saved-setups/{}", but its last part
            // is empty and so does not match.
            if (id.isEmpty())
                return std::nullopt;
            ids.append(id);
        } else if (want[i] != have[i]) {
            return std::nullopt;
        }
    }
    return ids;
}

} // namespace

Account Call::account() const
{
    return state.accounts.bearer(request);
}

JsonInput Call::body() const
{
    return JsonInput(request);
}

void Router::add(const QString &method, const QString &pattern, RouteHandler handler)
{
    m_routes.append({method, pattern, std::move(handler)});
}

service::WireReply Router::dispatch(const service::WireRequest &request, ServiceState &state) const
{
    bool pathKnown = false;
    for (const Route &route : m_routes) {
        const auto ids = matchPattern(route.pattern, request.path);
        if (!ids)
            continue;
        // The search goes on after a match with another method, because one pattern may be added
        // once for each method.
        pathKnown = true;
        if (route.method == request.method)
            return route.handler(Call{request, *ids, state});
    }
    if (pathKnown)
        refuse(405, QStringLiteral("Method Not Allowed"), QStringLiteral("method_not_allowed"));
    refuse(404, QStringLiteral("Not Found"), QStringLiteral("not_found"));
}

service::WireReply jsonReply(const QJsonValue &body, int status)
{
    return service::WireReply::json(status, body);
}

service::WireReply noContent()
{
    return service::WireReply{204, {}};
}

} // namespace cadro::local
