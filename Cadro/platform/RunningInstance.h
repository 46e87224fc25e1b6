#pragma once

#include "CadroCore/common/CancellationToken.h"
#include "CadroCore/instance/InstanceMessage.h"

#include <QCoroTask>
#include <QLocalSocket>
#include <QObject>

#include <chrono>
#include <memory>

namespace cadro {
class LiveClock;
}

namespace cadro::platform {

// A later copy's connection to the copy of the application that already runs for this
// user (the other end of InstanceServer). Main thread only.
class RunningInstance : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds answerTimeout{2};

    // Connects to a copy listening at the socket path. Null when nobody answers there, or
    // when the process answering runs as another user.
    static std::unique_ptr<RunningInstance> find(const QString &path, LiveClock &clock);
    ~RunningInstance() override;

    // Hands the message over, once. `finished` follows when the running copy has answered
    // or closed the connection, or has not answered within answerTimeout; it tells whether
    // the copy took the message.
    void send(const InstanceMessage &message);

signals:
    void finished(bool accepted);

private:
    explicit RunningInstance(LiveClock &clock);
    void write();
    void readAnswer();
    void finish(bool accepted);
    QCoro::Task<> expire();

    LiveClock &m_clock;
    QLocalSocket m_socket;
    QByteArray m_outgoing;
    CancellationSource m_stop;
    bool m_sent = false;
    bool m_done = false;
};

} // namespace cadro::platform
