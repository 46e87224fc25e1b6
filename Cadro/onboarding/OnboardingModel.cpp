#include "Cadro/onboarding/OnboardingModel.h"

#include "CadroCore/api/UserDefaults.h"

#include <QPointer>

namespace cadro::onboarding {

OnboardingModel::OnboardingModel(UserDefaults &defaults, const QStringList &arguments,
                                 std::shared_ptr<LiveClock> clock, QObject *parent)
    : QObject(parent), m_defaults(defaults), m_clock(std::move(clock))
{
    if (arguments.contains(kResetArgument)) {
        m_defaults.remove(kStepKey);
        m_defaults.remove(kAnswersKey);
        m_defaults.remove(kFinishedKey);
    }
    const auto stored = stepFromStored(m_defaults.integer(kStepKey).value_or(0));
    m_step = stored.value_or(OnboardingStep::Welcome);
    // The interstitial is never resumed.
    if (m_step == OnboardingStep::Personalizing)
        m_step = OnboardingStep::CreateAccount;
    m_isFinished = m_defaults.boolean(kFinishedKey).value_or(false);
}

void OnboardingModel::go(OnboardingStep target, int direction)
{
    if (m_isTransitioning || target == m_step)
        return;
    m_direction = direction;
    setTransitioning(true);
    m_step = target;
    emit stepChanged();
    m_defaults.setInteger(kStepKey, storedValue(target));
    settle(++m_move);
}

QCoro::Task<> OnboardingModel::settle(quint64 move)
{
    QPointer<OnboardingModel> self(this);
    std::shared_ptr<LiveClock> clock = m_clock;
    co_await clock->sleep(kStepSettle);
    if (self && m_move == move)
        setTransitioning(false);
}

void OnboardingModel::setAnswers(const OnboardingAnswers &answers)
{
    if (answers == m_answers)
        return;
    m_answers = answers;
    emit answersChanged();
}

void OnboardingModel::setRoute(const std::optional<QList<OnboardingStep>> &route)
{
    if (route == m_route)
        return;
    m_route = route;
    emit routeChanged();
}

void OnboardingModel::setTransitioning(bool transitioning)
{
    if (transitioning == m_isTransitioning)
        return;
    m_isTransitioning = transitioning;
    emit isTransitioningChanged();
}

void OnboardingModel::markFinished()
{
    m_defaults.setBoolean(kFinishedKey, true);
    if (m_isFinished)
        return;
    m_isFinished = true;
    emit isFinishedChanged();
}

} // namespace cadro::onboarding
