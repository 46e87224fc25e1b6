#include "Cadro/platform/SingleInstance.h"

#include "CadroCore/common/LiveClock.h"

#include <QDir>
#include <QLockFile>
#include <QPointer>
#include <QStandardPaths>

namespace cadro::platform {

SingleInstance::SingleInstance(QString socketPath, LiveClock &clock, QObject *parent)
    : QObject(parent), m_path(std::move(socketPath)), m_clock(clock)
{
}

SingleInstance::~SingleInstance()
{
    m_stop.cancel();
}

QString SingleInstance::defaultSocketPath()
{
    // Qt checks that the runtime directory belongs to this user and is closed to others
    // (and makes a private one when the session has none).
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return dir.isEmpty() ? QString() : QDir(dir).filePath(QStringLiteral("cadro-instance"));
}

RunningInstance *SingleInstance::runningInstance()
{
    if (!m_running)
        m_running = RunningInstance::find(m_path, m_clock);
    return m_running->get();
}

bool SingleInstance::anotherCopyRuns()
{
    return runningInstance() != nullptr;
}

bool SingleInstance::launch()
{
    // Two copies started together must not both find nobody and both listen: the lock
    // makes one of them look only once the other listens.
    std::optional<QLockFile> lock;
    if (!m_path.isEmpty() && !m_running) {
        lock.emplace(m_path + QStringLiteral(".lock"));
        lock->tryLock(std::chrono::seconds(2));
    }
    if (runningInstance()) {
        handOverLater();
        return false;
    }
    if (!m_server) {
        m_server = std::make_unique<InstanceServer>(m_clock);
        connect(m_server.get(), &InstanceServer::messageReceived, this, &SingleInstance::deliver);
        // Without the socket this copy still runs; it just cannot be found by later ones.
        m_server->listen(m_path);
    }
    return true;
}

void SingleInstance::openLinks(const QStringList &arguments)
{
    InstanceMessage message;
    for (const QString &argument : arguments)
        if (InstanceMessage::isAcceptedLink(argument) && message.links.size() < InstanceMessage::maxLinks)
            message.links.append(argument);
    if (message.isEmpty())
        return;
    if (runningInstance()) {
        m_handingOver = true;
        forward(message);
    } else {
        deliver(message);
    }
}

void SingleInstance::forward(const InstanceMessage &message)
{
    RunningInstance *running = runningInstance();
    // Quits whether or not the running copy took the message.
    connect(running, &RunningInstance::finished, this, &SingleInstance::quitRequested);
    running->send(message);
}

void SingleInstance::deliver(const InstanceMessage &message)
{
    QPointer<SingleInstance> self(this);
    if (message.show)
        emit showRequested();
    if (self && !message.links.isEmpty())
        emit linksOpened(message.links);
}

QCoro::Task<> SingleInstance::handOverLater()
{
    QPointer<SingleInstance> self(this);
    if (!co_await m_clock.sleep(handOverDelay, m_stop.token()) || !self)
        co_return;
    // Links opened with this copy are already on their way; their answer quits it.
    if (self->m_handingOver)
        co_return;
    self->m_handingOver = true;
    InstanceMessage show;
    show.show = true;
    self->forward(show);
}

} // namespace cadro::platform
