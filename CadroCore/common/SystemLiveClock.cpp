#include "CadroCore/common/SystemLiveClock.h"

#include <QCoroSignal>
#include <QPointer>
#include <QTimer>

namespace cadro {

namespace {

// Emits `finished(true)` when the timer fires and `finished(false)` on cancellation.
class SleepWaiter : public QObject {
    Q_OBJECT
public:
    SleepWaiter(std::chrono::milliseconds duration, const CancellationToken &token)
    {
        m_timer.setSingleShot(true);
        m_timer.setTimerType(Qt::PreciseTimer);
        connect(&m_timer, &QTimer::timeout, this, [this] { emit finished(true); });
        if (auto *notifier = token.notifier())
            connect(notifier, &CancellationState::cancelled, this, [this] {
                m_timer.stop();
                emit finished(false);
            });
        m_timer.start(duration);
    }

signals:
    void finished(bool elapsed);

private:
    QTimer m_timer;
};

} // namespace

SystemLiveClock::SystemLiveClock() : m_origin(std::chrono::steady_clock::now()) {}

LiveClock::Duration SystemLiveClock::now() const
{
    return std::chrono::steady_clock::now() - m_origin;
}

QCoro::Task<bool> SystemLiveClock::sleep(Duration duration, CancellationToken token)
{
    if (token.isCancelled())
        co_return false;
    // Round up so that a sleep never ends before its duration has passed.
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(std::max(duration, Duration::zero()));
    SleepWaiter waiter(ms, token);
    co_return co_await qCoro(&waiter, &SleepWaiter::finished);
}

} // namespace cadro

#include "SystemLiveClock.moc"
