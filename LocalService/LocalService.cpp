/*
 * Wires the HTTP routes and the two scripted sockets to one shared state and runs the server on
 * top of it. The constructor only registers handlers; start opens the database, seeds it and then
 * listens. From then on each plain request passes through `answer`, which wraps the router's
 * dispatch in a transaction and turns a Refusal into an error reply.
 */
#include "LocalService/LocalService.h"

#include "CadroCore/common/SystemLiveClock.h"
#include "LocalService/AccountRoutes.h"
#include "LocalService/MeetingRoutes.h"
#include "LocalService/PracticeRoutes.h"
#include "LocalService/RecordKinds.h"
#include "LocalService/Refusal.h"
#include "LocalService/Seed.h"
#include "LocalService/SocketTokens.h"
#include "LocalService/TemplateRoutes.h"
#include "ServiceKit/DemoMeeting.h"
#include "ServiceKit/DemoPractice.h"

namespace cadro::local {

LocalService::LocalService(ServiceOptions options, QObject *parent)
    : QObject(parent), m_state(std::move(options))
{
    addAccountRoutes(m_router);
    addMeetingRoutes(m_router);
    addTemplateRoutes(m_router);
    addPracticeRoutes(m_router);
    // A long-running service keeps no record of the requests it served.
    m_server.setRecording(false);
    // The handlers capture `this` and use the state and the router. Both are declared before the
    // server, so they are destroyed after it; keep that order in the class.
    m_server.setDefaultHandler([this](const service::WireRequest &request) { return answer(request); });

    // The sockets play the scripted call and buyer, once the upgrade shows the token that
    // the session's create call handed out.
    auto clock = std::make_shared<SystemLiveClock>();
    // Both socket routes share the one clock.
    service::SocketRoute live = service::DemoMeeting::socketRoute(clock);
    live.admit = [this](const service::WireRequest &request) {
        return SocketTokens::admit(m_state.records, RecordKind::meeting, QStringLiteral("/ws/"), request);
    };
    m_server.setSocketRoute(QStringLiteral("/ws/"), live);
    service::SocketRoute practice =
        service::DemoPractice::socketRoute(clock, std::make_shared<service::DemoPractice::Log>());
    practice.admit = [this](const service::WireRequest &request) {
        return SocketTokens::admit(m_state.records, RecordKind::practice, QStringLiteral("/ws/practice/"), request);
    };
    m_server.setSocketRoute(QStringLiteral("/ws/practice/"), practice);
}

LocalService::~LocalService() = default;

QString LocalService::start(quint16 port)
{
    // Listening comes last, so no request is met before the tables and the demo account exist.
    if (const QString error = m_state.db.open(m_state.options.dataFile); !error.isEmpty())
        return error;
    try {
        m_state.db.begin();
        seedDemoAccount(m_state);
        m_state.db.commit();
    } catch (const Refusal &refusal) {
        // Seeding is all or nothing: a refusal undoes its partial rows and its detail becomes the
        // start error.
        m_state.db.rollback();
        return refusal.detail;
    }
    if (!m_server.start(port))
        return m_server.errorString();
    return {};
}

// One transaction per request: committed before the answer leaves, rolled back on a
// refusal.
service::WireReply LocalService::answer(const service::WireRequest &request)
{
    try {
        m_state.db.begin();
        service::WireReply reply = m_router.dispatch(request, m_state);
        // The commit can refuse too. The reply already built is then dropped and the caller gets
        // the storage error instead.
        m_state.db.commit();
        return reply;
    } catch (const Refusal &refusal) {
        m_state.db.rollback();
        return service::WireReply::error(refusal.status, refusal.detail, refusal.code);
    }
}

} // namespace cadro::local
