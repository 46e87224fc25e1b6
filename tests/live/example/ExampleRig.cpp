/*
 * Scripts a fake service with default answers, then builds an API client and a live session
 * against its addresses. Teardown goes the other way: the network settles, the session goes, and
 * leftover events run before the members they may concern are destroyed.
 */
#include "tests/live/example/ExampleRig.h"

#include "CadroCore/api/InMemoryTokenStore.h"
#include "CadroCore/live/QWebSocketLiveSocketFactory.h"

#include <QJsonObject>

namespace cadro::test {

ExampleRig::ExampleRig()
{
    m_service.start();
    int sessions = 0;
    // The count lives in the handler's own copy, which `mutable` lets it change, so successive
    // creates on one rig answer "s1", "s2" and so on.
    m_service.setHandler("POST", "/sessions", [sessions](const RecordedRequest &) mutable {
        return FakeReply::json(200, QJsonObject{{"id", QString("s%1").arg(++sessions)}});
    });
    m_service.setHandler("POST", "/sessions/*", [](const RecordedRequest &) {
        return FakeReply::json(200, QJsonObject{{"ended_at", "2024-05-01T10:00:00Z"},
                                               {"duration_seconds", 31},
                                               {"realtime_finalized", true}});
    });
    m_service.setHandler("DELETE", "/sessions/*", [](const RecordedRequest &) { return FakeReply(204, {}); });
    FakeSocketRoute route;
    route.greeting = {QStringLiteral(R"({"type":"status","status":"listening"})")};
    route.answersByType.insert("stop", {QStringLiteral(R"({"type":"status","status":"stopped"})")});
    m_service.setSocketRoute("/ws/", route);

    const ClientIdentity identity = ClientIdentity::fromVersion("1.0", "1");
    m_client = std::make_unique<APIClient>(QUrl(m_service.baseUrl()), std::make_shared<InMemoryTokenStore>("access"),
                                           &m_network, identity);
    // The session gets a bare pointer to the client, which the rig owns and keeps until after the
    // session is gone.
    m_session = std::make_unique<LiveSession>(
        m_client.get(),
        AppEnvironment{"example", QUrl(m_service.baseUrl()), QUrl(m_service.webSocketBaseUrl()), false},
        std::make_shared<TestAudioFrameSource>(), std::make_shared<QWebSocketLiveSocketFactory>(identity, m_clock),
        m_clock);
}

ExampleRig::~ExampleRig()
{
    // Requests still under way finish while the session exists. The events are drained after it is
    // gone but before the destructor's body ends, when the client, the network manager and the
    // service are still there.
    waitForNetworkIdle(m_network);
    m_session.reset();
    drainEvents();
}

} // namespace cadro::test
