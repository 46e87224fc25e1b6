#pragma once

#include "CadroCore/instance/InstanceMessage.h"
#include "Cadro/platform/InstanceServer.h"
#include "Cadro/platform/RunningInstance.h"

#include <QCoroTask>
#include <QObject>
#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>

namespace cadro {
class LiveClock;
}

namespace cadro::platform {

// Keeps one copy of the application running per user. At launch a copy looks for a
// running one on the single-instance socket in the user's runtime directory:
// - none answers: this copy runs the application and listens there for later copies;
// - one answers: this copy starts nothing. Half a second later it asks that copy to show
//   its bar and quits. Links opened with it go to that copy at once instead, and it quits
//   as soon as the copy has taken them (or failed to).
//
// The lookup happens once and its answer is kept. Links are never printed. Main thread
// only.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds handOverDelay{500};

    SingleInstance(QString socketPath, LiveClock &clock, QObject *parent = nullptr);
    ~SingleInstance() override;

    // The socket in the user's runtime directory; empty when there is none to be had.
    static QString defaultSocketPath();

    // The launch decision: true when this copy runs the application (it now listens for
    // later copies), false when it hands over to a running copy and will quit.
    bool launch();

    // Links this copy was opened with (the `cadro:` links among the program's arguments,
    // in order). Handed to the running copy when there is one, else to linksOpened.
    void openLinks(const QStringList &arguments);

    // Whether another copy answered the lookup (made on first use).
    bool anotherCopyRuns();

signals:
    // In the copy that runs: a later copy was launched, so the bar should show.
    void showRequested();
    // In the copy that runs: links opened with it or handed over by a later copy.
    void linksOpened(const QStringList &links);
    // In a copy that hands over: it has done so and should quit now.
    void quitRequested();

private:
    RunningInstance *runningInstance();
    void forward(const InstanceMessage &message);
    void deliver(const InstanceMessage &message);
    QCoro::Task<> handOverLater();

    QString m_path;
    LiveClock &m_clock;
    std::optional<std::unique_ptr<RunningInstance>> m_running;
    std::unique_ptr<InstanceServer> m_server;
    CancellationSource m_stop;
    bool m_handingOver = false;
};

} // namespace cadro::platform
