#include "Cadro/onboarding/PersonalizingFinish.h"

#include "Cadro/onboarding/OnboardingModel.h"
#include "CadroCore/onboarding/PersonalizingProgress.h"

#include <chrono>

namespace cadro::onboarding {

PersonalizingFinish::PersonalizingFinish(QObject *parent) : QObject(parent) {}

PersonalizingFinish::~PersonalizingFinish()
{
    // Gone before its time: the flow moves on now (the wait, cancelled, finds no one).
    m_cancel.cancel();
    if (m_started)
        finish();
}

void PersonalizingFinish::setModel(OnboardingModel *model)
{
    m_model = model;
}

void PersonalizingFinish::start()
{
    if (m_started || !m_model)
        return;
    m_started = true;
    waitAndFinish();
}

QCoro::Task<> PersonalizingFinish::waitAndFinish()
{
    QPointer<PersonalizingFinish> self(this);
    const std::shared_ptr<LiveClock> clock = m_model->clock();
    const CancellationToken token = m_cancel.token();
    using Seconds = std::chrono::duration<double>;
    co_await clock->sleep(std::chrono::duration_cast<LiveClock::Duration>(
                              Seconds(personalizingDuration + personalizingFinishDelay)),
                          token);
    // A cancelled wait belongs to a page already gone, which finished for itself.
    if (!self || token.isCancelled())
        co_return;
    finish();
}

void PersonalizingFinish::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    if (m_model && m_model->step() == OnboardingStep::Personalizing)
        m_model->advance();
}

} // namespace cadro::onboarding
