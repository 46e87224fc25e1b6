#include "tests/live/example/ExampleLive.h"

#include "tests/live/example/ExampleRig.h"

#include <QJSEngine>
#include <chrono>

namespace cadro::test {

namespace {
ExampleLive *liveInstance = nullptr;
ExampleServer *serverInstance = nullptr;

template <class T>
T *handOut(T *instance)
{
    Q_ASSERT(instance);
    QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
    return instance;
}
} // namespace

ExampleLive::ExampleLive(ExampleRig &rig) : m_rig(rig)
{
    liveInstance = this;
}

ExampleLive::~ExampleLive()
{
    liveInstance = nullptr;
}

ExampleLive *ExampleLive::create(QQmlEngine *, QJSEngine *)
{
    return handOut(liveInstance);
}

LiveSession *ExampleLive::session() const
{
    return &m_rig.session();
}

// The session's tasks run on by themselves; their outcome shows in its phase.
void ExampleLive::start()
{
    m_rig.session().start(
        SessionStartRequest("sales", std::nullopt, "en-US", "explicit", std::nullopt, std::nullopt, "balanced"));
}

void ExampleLive::end()
{
    m_rig.session().end();
}

ExampleServer::ExampleServer(ExampleRig &rig) : m_rig(rig)
{
    serverInstance = this;
}

ExampleServer::~ExampleServer()
{
    serverInstance = nullptr;
}

ExampleServer *ExampleServer::create(QQmlEngine *, QJSEngine *)
{
    return handOut(serverInstance);
}

void ExampleServer::says(const QString &text)
{
    const auto peers = m_rig.service().socketPeers();
    if (!peers.isEmpty())
        peers.last()->sendText(text);
}

void ExampleServer::advanceClock(int milliseconds)
{
    m_rig.clock().advance(std::chrono::milliseconds(milliseconds));
}

void ExampleServer::refuseNextStart(const QString &detail)
{
    m_rig.service().enqueue("POST", "/sessions", FakeReply::error(503, detail));
}

} // namespace cadro::test
