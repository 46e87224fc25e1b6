#include "Cadro/platform/RunningInstance.h"

#include "CadroCore/common/LiveClock.h"
#include "Cadro/platform/PeerCredentials.h"

#include <QPointer>

namespace cadro::platform {

RunningInstance::RunningInstance(LiveClock &clock) : m_clock(clock) {}

RunningInstance::~RunningInstance()
{
    // The socket is a member: it closes after this object has stopped being one.
    m_socket.disconnect(this);
    m_stop.cancel();
}

std::unique_ptr<RunningInstance> RunningInstance::find(const QString &path, LiveClock &clock)
{
    if (path.isEmpty())
        return nullptr;
    std::unique_ptr<RunningInstance> instance(new RunningInstance(clock));
    // A local connect completes or fails at once unless the listener's queue is full; a
    // listener that is merely busy still counts as a running copy, and its user is
    // checked once the connection is made.
    instance->m_socket.connectToServer(path);
    switch (instance->m_socket.state()) {
    case QLocalSocket::ConnectedState:
        if (isPeerThisUser(instance->m_socket.socketDescriptor()))
            return instance;
        return nullptr;
    case QLocalSocket::ConnectingState:
        return instance;
    default:
        return nullptr;
    }
}

void RunningInstance::send(const InstanceMessage &message)
{
    if (m_sent)
        return;
    m_sent = true;
    m_outgoing = message.encode();
    connect(&m_socket, &QLocalSocket::readyRead, this, &RunningInstance::readAnswer);
    connect(&m_socket, &QLocalSocket::disconnected, this, [this] { finish(false); });
    connect(&m_socket, &QLocalSocket::errorOccurred, this, [this] { finish(false); });
    expire();
    if (m_socket.state() == QLocalSocket::ConnectedState)
        write();
    else if (m_socket.state() == QLocalSocket::ConnectingState)
        connect(&m_socket, &QLocalSocket::connected, this, &RunningInstance::write);
    else
        finish(false);
}

void RunningInstance::write()
{
    // The links may carry one-time tokens: they go only to a process of this user.
    if (!isPeerThisUser(m_socket.socketDescriptor())) {
        m_socket.abort();
        finish(false);
        return;
    }
    m_socket.write(m_outgoing);
}

void RunningInstance::readAnswer()
{
    if (!m_socket.canReadLine())
        return;
    finish(m_socket.readLine(16) == "ok\n");
}

void RunningInstance::finish(bool accepted)
{
    if (m_done)
        return;
    m_done = true;
    m_stop.cancel();
    m_socket.disconnect(this);
    m_socket.abort();
    emit finished(accepted);
}

QCoro::Task<> RunningInstance::expire()
{
    QPointer<RunningInstance> self(this);
    const bool elapsed = co_await m_clock.sleep(answerTimeout, m_stop.token());
    if (elapsed && self)
        self->finish(false);
}

} // namespace cadro::platform
