#pragma once

#include "CadroCore/common/LiveClock.h"

#include <QList>
#include <QObject>
#include <memory>

namespace cadro::test {

// A LiveClock whose time moves only when the test says so. Every sleep is recorded, so
// tests can assert the waits asked for and advance exactly to the next deadline.
class ManualLiveClock : public QObject, public LiveClock {
    Q_OBJECT
public:
    Duration now() const override { return m_now; }
    QCoro::Task<bool> sleep(Duration duration, CancellationToken token = {}) override;

    // Moves time forward and wakes every sleeper whose deadline has come, earliest first.
    // Sleeps started by the woken code are honoured in the same call when they fall due.
    void advance(Duration by);
    // Moves time to the earliest pending deadline, if any; returns whether one was woken.
    bool advanceToNextDeadline();

    // Durations of every sleep asked for, in order.
    const QList<Duration> &sleepRequests() const { return m_requests; }
    int pendingSleeps() const;

signals:
    void sleepRequested(qint64 nanoseconds);

private:
    struct Sleeper;
    void wake(Duration until);

    Duration m_now{0};
    QList<Duration> m_requests;
    QList<std::shared_ptr<Sleeper>> m_sleepers;
    quint64 m_sequence = 0;
};

} // namespace cadro::test
