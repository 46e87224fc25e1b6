#include "CadroCore/common/SystemLiveClock.h"

#include <QCoroSignal>
#include <QSocketNotifier>
#include <QTimer>

#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>

namespace cadro {

namespace {

// Emits `finished(true)` when a boot-time timer fires and `finished(false)` on
// cancellation. A timerfd on CLOCK_BOOTTIME, because Qt's timers run on the monotonic
// clock and would stretch a wait by the time the machine slept.
class SleepWaiter : public QObject {
    Q_OBJECT
public:
    SleepWaiter(LiveClock::Duration duration, const CancellationToken &token)
        : m_fd(timerfd_create(CLOCK_BOOTTIME, TFD_NONBLOCK | TFD_CLOEXEC))
    {
        if (auto *notifier = token.notifier())
            connect(notifier, &CancellationState::cancelled, this, [this] { finish(false); });
        if (m_fd < 0) {
            // Out of descriptors: a monotonic timer is the closest wait left.
            QTimer::singleShot(std::chrono::ceil<std::chrono::milliseconds>(duration), Qt::PreciseTimer, this,
                               [this] { finish(true); });
            return;
        }
        // A zero value would disarm the timer: the shortest wait is one nanosecond.
        const auto ns = std::max<qint64>(duration.count(), 1);
        itimerspec spec{};
        spec.it_value.tv_sec = time_t(ns / 1'000'000'000);
        spec.it_value.tv_nsec = long(ns % 1'000'000'000);
        timerfd_settime(m_fd, 0, &spec, nullptr);
        m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, [this] { finish(true); });
    }
    ~SleepWaiter() override
    {
        delete m_notifier;
        if (m_fd >= 0)
            ::close(m_fd);
    }

signals:
    void finished(bool elapsed);

private:
    void finish(bool elapsed)
    {
        if (m_done)
            return;
        m_done = true;
        if (m_notifier)
            m_notifier->setEnabled(false);
        emit finished(elapsed);
    }

    int m_fd;
    QSocketNotifier *m_notifier = nullptr;
    bool m_done = false;
};

} // namespace

LiveClock::Duration SystemLiveClock::sinceBoot()
{
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    return std::chrono::seconds(ts.tv_sec) + std::chrono::nanoseconds(ts.tv_nsec);
}

SystemLiveClock::SystemLiveClock() : m_origin(sinceBoot()) {}

LiveClock::Duration SystemLiveClock::now() const
{
    return sinceBoot() - m_origin;
}

QCoro::Task<bool> SystemLiveClock::sleep(Duration duration, CancellationToken token)
{
    if (token.isCancelled())
        co_return false;
    SleepWaiter waiter(std::max(duration, Duration::zero()), token);
    co_return co_await qCoro(&waiter, &SleepWaiter::finished);
}

} // namespace cadro

#include "SystemLiveClock.moc"
