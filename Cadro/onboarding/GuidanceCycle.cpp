/*
 * Switches a flag on and off over time from a coroutine that is replaced when its inputs change.
 * setModel, setActive and componentComplete all go through restart, which ends the old run and
 * then hides the card, shows it for good or starts a new run. Each run keeps the number m_run had
 * at its start and quits after a wait once the two differ.
 */
#include "Cadro/onboarding/GuidanceCycle.h"

#include "Cadro/onboarding/OnboardingModel.h"

namespace cadro::onboarding {

GuidanceCycle::GuidanceCycle(QObject *parent) : QObject(parent) {}

GuidanceCycle::~GuidanceCycle()
{
    stop();
}

void GuidanceCycle::setModel(OnboardingModel *model)
{
    if (m_model == model)
        return;
    m_model = model;
    emit modelChanged();
    restart();
}

void GuidanceCycle::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    emit activeChanged();
    restart();
}

void GuidanceCycle::setReduceMotion(bool reduceMotion)
{
    if (m_reduceMotion == reduceMotion)
        return;
    m_reduceMotion = reduceMotion;
    // No restart here: a cycle under way keeps its course until the next one.
    emit reduceMotionChanged();
}

void GuidanceCycle::componentComplete()
{
    m_complete = true;
    restart();
}

void GuidanceCycle::stop()
{
    // A new run number strands the old run's waits; the cancel ends them at once.
    ++m_run;
    m_cancel.cancel();
    // The old source stays cancelled, so the next run needs a fresh one for its token.
    m_cancel = CancellationSource();
}

void GuidanceCycle::restart()
{
    if (!m_complete)
        return;
    stop();
    if (!m_active || !m_model) {
        setShowCard(false);
        return;
    }
    // Read once per cycle: the card then stays, with no show-and-hide.
    if (m_reduceMotion) {
        setShowCard(true);
        return;
    }
    setShowCard(false);
    run(m_run);
}

QCoro::Task<> GuidanceCycle::run(quint64 run)
{
    // This object or the model may go during a wait, so the run holds its own clock and token and
    // tests `self` before reading m_run. If run 1 is waiting when stop makes m_run 2, it returns
    // without touching the card.
    QPointer<GuidanceCycle> self(this);
    const std::shared_ptr<LiveClock> clock = m_model->clock();
    const CancellationToken token = m_cancel.token();
    for (;;) {
        co_await clock->sleep(showDelay, token);
        if (!self || self->m_run != run)
            co_return;
        setShowCard(true);
        co_await clock->sleep(shownFor, token);
        if (!self || self->m_run != run)
            co_return;
        setShowCard(false);
        co_await clock->sleep(restFor, token);
        if (!self || self->m_run != run)
            co_return;
    }
}

void GuidanceCycle::setShowCard(bool show)
{
    if (m_showCard == show)
        return;
    m_showCard = show;
    emit showCardChanged();
}

} // namespace cadro::onboarding
