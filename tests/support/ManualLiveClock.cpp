/*
 * Lets a test drive sleeping coroutines by hand: sleep() parks its caller on a Sleeper's signal,
 * and both advance calls go through wake(), which finishes the due sleepers one at a time and
 * moves m_now along with them. A resumed coroutine takes its own entry out of m_sleepers, so code
 * that reads the list has to check `done` rather than rely on an entry being there.
 */
#include "ManualLiveClock.h"

#include <QCoreApplication>
#include <QCoroSignal>
#include <algorithm>

namespace cadro::test {

struct ManualLiveClock::Sleeper : QObject {
    Q_OBJECT
public:
    Duration deadline;
    quint64 sequence = 0;
    bool done = false;
    void finish(bool elapsed)
    {
        if (done)
            return;
        done = true;
        emit finished(elapsed);
        // QCoro resumes a signal's awaiter through a queued call; deliver it now so that
        // the sleeper has run before advance() or cancel() returns.
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    }
signals:
    void finished(bool elapsed);
};

QCoro::Task<bool> ManualLiveClock::sleep(Duration duration, CancellationToken token)
{
    m_requests.append(duration);
    if (token.isCancelled())
        co_return false;
    auto sleeper = std::make_shared<Sleeper>();
    // A negative duration counts as zero, but even a zero sleep stays pending until wake() runs or
    // the token is cancelled.
    sleeper->deadline = m_now + std::max(duration, Duration::zero());
    sleeper->sequence = m_sequence++;
    if (auto *notifier = token.notifier())
        QObject::connect(notifier, &CancellationState::cancelled, sleeper.get(),
                         [s = sleeper.get()] { s->finish(false); });
    m_sleepers.append(sleeper);
    emit sleepRequested(duration.count());
    const bool elapsed = co_await qCoro(sleeper.get(), &Sleeper::finished);
    m_sleepers.removeOne(sleeper);
    co_return elapsed;
}

int ManualLiveClock::pendingSleeps() const
{
    return int(std::count_if(m_sleepers.begin(), m_sleepers.end(), [](const auto &s) { return !s->done; }));
}

void ManualLiveClock::wake(Duration until)
{
    // The list is searched afresh after each wake, as the resumed code may add or remove sleeps.
    // From 0 to 10, a sleeper due at 3 that then sleeps 4 more is woken again at 7.
    for (;;) {
        std::shared_ptr<Sleeper> next;
        for (const auto &s : m_sleepers)
            if (!s->done && s->deadline <= until
                && (!next || s->deadline < next->deadline
                    || (s->deadline == next->deadline && s->sequence < next->sequence)))
                next = s;
        if (!next)
            break;
        m_now = std::max(m_now, next->deadline);
        next->finish(true);
    }
    m_now = std::max(m_now, until);
}

void ManualLiveClock::advance(Duration by)
{
    wake(m_now + by);
}

bool ManualLiveClock::advanceToNextDeadline()
{
    std::shared_ptr<Sleeper> next;
    // Ties need no sequence check here: only the deadline is passed on, and wake() orders the
    // sleepers that share it.
    for (const auto &s : m_sleepers)
        if (!s->done && (!next || s->deadline < next->deadline))
            next = s;
    if (!next)
        return false;
    wake(next->deadline);
    return true;
}

} // namespace cadro::test

#include "ManualLiveClock.moc"
