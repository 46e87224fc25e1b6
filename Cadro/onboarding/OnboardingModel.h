#pragma once

#include "CadroCore/common/LiveClock.h"
#include "CadroCore/onboarding/OnboardingAnswers.h"
#include "CadroCore/onboarding/OnboardingStep.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QStringList>

#include <memory>
#include <optional>

namespace cadro {
class UserDefaults;
}

namespace cadro::onboarding {

// The state of the first-run flow: the step on screen, the answers, an optional custom
// route of steps (a profile edit) and whether a step change is still settling. Main
// thread only; the desktop controller owns the one instance.
//
// So far the members the desktop shell uses; the flow's own navigation joins them.
class OnboardingModel : public QObject {
    Q_OBJECT

public:
    static inline const QString kStepKey = QStringLiteral("cadro.onboarding.step");
    static inline const QString kAnswersKey = QStringLiteral("cadro.onboarding.answers");
    static inline const QString kFinishedKey = QStringLiteral("cadro.onboarding.finished");
    static inline const QString kResetArgument = QStringLiteral("-CadroResetOnboarding");
    // How long a step change counts as in progress.
    static constexpr LiveClock::Duration kStepSettle = std::chrono::milliseconds(320);

    // Restores the step from `defaults`, after removing the stored flow first when
    // `arguments` hold the onboarding-reset argument. `defaults` must outlive the model.
    OnboardingModel(UserDefaults &defaults, const QStringList &arguments, std::shared_ptr<LiveClock> clock,
                    QObject *parent = nullptr);

    OnboardingStep step() const { return m_step; }
    const OnboardingAnswers &answers() const { return m_answers; }
    const std::optional<QList<OnboardingStep>> &route() const { return m_route; }
    bool isTransitioning() const { return m_isTransitioning; }
    // The account step has handed over once, or a restore found a signed-in user; stored.
    bool isFinished() const { return m_isFinished; }

    // An animated move to `target` (`direction` -1 or +1); ignored while a move settles or
    // when already there. Stores the step.
    void go(OnboardingStep target, int direction);
    // Notifies only on a change.
    void setAnswers(const OnboardingAnswers &answers);
    void setRoute(const std::optional<QList<OnboardingStep>> &route);
    void setTransitioning(bool transitioning);
    // Stores the finished flag.
    void markFinished();

signals:
    void stepChanged();
    void answersChanged();
    void routeChanged();
    void isTransitioningChanged();
    void isFinishedChanged();

private:
    QCoro::Task<> settle(quint64 move);

    UserDefaults &m_defaults;
    std::shared_ptr<LiveClock> m_clock;
    OnboardingStep m_step = OnboardingStep::Welcome;
    int m_direction = 1;
    OnboardingAnswers m_answers;
    std::optional<QList<OnboardingStep>> m_route;
    bool m_isTransitioning = false;
    bool m_isFinished = false;
    quint64 m_move = 0;
};

} // namespace cadro::onboarding
