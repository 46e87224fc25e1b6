#pragma once

#include "Cadro/onboarding/OnboardingChoices.h"
#include "Cadro/onboarding/JourneyPhasesModel.h"
#include "Cadro/onboarding/PageTransition.h"
#include "CadroCore/common/LiveClock.h"
#include "CadroCore/onboarding/OnboardingAnswers.h"
#include "CadroCore/onboarding/OnboardingKeys.h"
#include "CadroCore/onboarding/OnboardingMetrics.h"
#include "CadroCore/onboarding/OnboardingStep.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace cadro {
class UserDefaults;
}

namespace cadro::onboarding {

// The state of the first-run flow and the one place that changes it: the step on
// screen, the direction of the last move, the answers, the tour page, an optional custom
// route of steps (a profile edit) and whether a step change is still settling. The step
// and the answers are stored in the user defaults (the step on every move, the answers
// on every change, failures silent) so the flow resumes where it was left.
//
// Main thread only; the desktop controller owns the one instance. A move sets
// `isTransitioning` until the page spring has settled, on a timer of the model's own
// on the LiveClock, so it clears even when no page is on screen; while it is set `go`,
// `chooseRole` and `toggleOption` do nothing (dropped, not queued). A role choice advances
// 0.18 s later; until then `back` and further role choices do nothing.
//
// Views bind to the properties, call the operations and hand key presses to
// `handleKey`; nothing here knows about pages.
class OnboardingModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the desktop controller")
    Q_PROPERTY(cadro::onboarding::OnboardingSteps::Step step READ step WRITE setStep NOTIFY stepChanged FINAL)
    Q_PROPERTY(int direction READ direction WRITE setDirection NOTIFY directionChanged FINAL)
    Q_PROPERTY(cadro::onboarding::OnboardingAnswers answers READ answers WRITE setAnswers NOTIFY answersChanged FINAL)
    Q_PROPERTY(QString advancingRole READ advancingRoleText NOTIFY advancingRoleChanged FINAL)
    Q_PROPERTY(int tourPage READ tourPage WRITE setTourPage NOTIFY tourPageChanged FINAL)
    Q_PROPERTY(bool isTransitioning READ isTransitioning WRITE setTransitioning NOTIFY isTransitioningChanged FINAL)
    Q_PROPERTY(bool hasRoute READ hasRoute NOTIFY routeChanged FINAL)
    Q_PROPERTY(bool isFinished READ isFinished NOTIFY isFinishedChanged FINAL)
    // Derived for the panel, its header and the bar's banner.
    Q_PROPERTY(double progress READ progress NOTIFY pageChanged FINAL)
    Q_PROPERTY(QString stepKey READ stepKey NOTIFY pageChanged FINAL)
    Q_PROPERTY(int journeyPosition READ journeyPosition NOTIFY pageChanged FINAL)
    Q_PROPERTY(int panelWidth READ panelWidth NOTIFY stepChanged FINAL)
    Q_PROPERTY(bool showsJourneyHeader READ showsJourneyHeader NOTIFY stepChanged FINAL)
    Q_PROPERTY(cadro::onboarding::PageTransition pageTransition READ pageTransition NOTIFY directionChanged FINAL)
    Q_PROPERTY(cadro::onboarding::OnboardingMetrics metrics READ metrics NOTIFY answersChanged FINAL)
    Q_PROPERTY(cadro::onboarding::OnboardingChoices *roleChoices READ roleChoices CONSTANT FINAL)
    Q_PROPERTY(cadro::onboarding::OnboardingChoices *sellChoices READ sellChoices CONSTANT FINAL)
    Q_PROPERTY(cadro::onboarding::OnboardingChoices *challengeChoices READ challengeChoices CONSTANT FINAL)
    Q_PROPERTY(cadro::onboarding::JourneyPhasesModel *journeyPhases READ journeyPhases CONSTANT FINAL)

public:
    // The two multi-choice lists of the answers.
    enum class AnswerList { SellWhat, Challenges };
    Q_ENUM(AnswerList)

    static inline const QString kStepKey = QStringLiteral("cadro.onboarding.step");
    static inline const QString kAnswersKey = QStringLiteral("cadro.onboarding.answers");
    static inline const QString kFinishedKey = QStringLiteral("cadro.onboarding.finished");
    static inline const QString kResetArgument = QStringLiteral("-CadroResetOnboarding");
    // How long a step change counts as in progress: the settle time of the page spring.
    static LiveClock::Duration stepSettleTime();
    static constexpr LiveClock::Duration kRoleAdvanceDelay = std::chrono::milliseconds(180);

    // Restores step and answers from `defaults`, after removing the stored flow first
    // when `arguments` hold the onboarding-reset argument. `defaults` must outlive the
    // model.
    OnboardingModel(UserDefaults &defaults, const QStringList &arguments, std::shared_ptr<LiveClock> clock,
                    QObject *parent = nullptr);
    ~OnboardingModel() override;

    OnboardingStep step() const { return m_step; }
    int direction() const { return m_direction; }
    const OnboardingAnswers &answers() const { return m_answers; }
    const std::optional<QString> &advancingRole() const { return m_advancingRole; }
    QString advancingRoleText() const { return m_advancingRole.value_or(QString()); }
    int tourPage() const { return m_tourPage; }
    bool isTransitioning() const { return m_isTransitioning; }
    const std::optional<QList<OnboardingStep>> &route() const { return m_route; }
    bool hasRoute() const { return m_route.has_value(); }
    // The account step has handed over once (only the shell's account-ready handler sets
    // it); stored. A restore that finds a signed-in user leaves it as it is.
    bool isFinished() const { return m_isFinished; }

    double progress() const;
    QString stepKey() const;
    int journeyPosition() const;
    int panelWidth() const;
    bool showsJourneyHeader() const;
    PageTransition pageTransition() const { return PageTransition::forDirection(m_direction); }
    OnboardingMetrics metrics() const { return OnboardingMetrics{m_answers}; }
    OnboardingChoices *roleChoices() const { return m_roleChoices; }
    OnboardingChoices *sellChoices() const { return m_sellChoices; }
    OnboardingChoices *challengeChoices() const { return m_challengeChoices; }
    JourneyPhasesModel *journeyPhases() const { return m_journeyPhases; }
    // The clock the flow's waits run on, for the pages' own timers.
    const std::shared_ptr<LiveClock> &clock() const { return m_clock; }

    // An animated move to `target` (callers pass -1 or +1); dropped while a move settles
    // or when already there. Entering the tour backwards shows its last page. Stores the
    // step at once.
    Q_INVOKABLE void go(cadro::onboarding::OnboardingSteps::Step target, int direction);
    // The previous tour page, else the previous step of the route, else the previous step.
    Q_INVOKABLE void back();
    // The next step of the route, else the next step.
    Q_INVOKABLE void advance();
    // The next tour page; past the last one, `advance`.
    Q_INVOKABLE void nextTourPage();
    // Stores the role and advances 0.18 s later.
    Q_INVOKABLE void chooseRole(const QString &role);
    // Removes the first occurrence of `option` from the list, or appends it.
    Q_INVOKABLE void toggleOption(const QString &option, cadro::onboarding::OnboardingModel::AnswerList list);
    // Writes the answers to the defaults; every change of them already does.
    Q_INVOKABLE void save();
    // A key press of the panel: runs what it asks for and says whether it was handled
    // (a handled press is consumed even when the model drops the operation).
    Q_INVOKABLE bool handleKey(int key, int modifiers, const QString &text, bool autoRepeat);

    // One setter per answer, for the views' controls; each saves.
    Q_INVOKABLE void setRole(const QString &role);
    Q_INVOKABLE void setSellWhat(const QStringList &sellWhat);
    Q_INVOKABLE void setChallenges(const QStringList &challenges);
    Q_INVOKABLE void setConfidence(qint64 confidence);
    Q_INVOKABLE void setCallsPerMonth(qint64 callsPerMonth);
    Q_INVOKABLE void setCloseRate(qint64 closeRate);
    Q_INVOKABLE void setDealValue(qint64 dealValue);
    Q_INVOKABLE void setCurrencyCode(const QString &currencyCode);

    // Observed setters: each notifies only on a change. `setAnswers` saves in any case;
    // the others store nothing (only `go` stores the step).
    void setStep(OnboardingStep step);
    void setDirection(int direction);
    void setAnswers(const OnboardingAnswers &answers);
    void setAdvancingRole(const std::optional<QString> &role);
    void setTourPage(int page);
    void setTransitioning(bool transitioning);
    void setRoute(const std::optional<QList<OnboardingStep>> &route);
    // Stores the finished flag.
    void markFinished();

signals:
    void stepChanged();
    void directionChanged();
    void answersChanged();
    void advancingRoleChanged();
    void tourPageChanged();
    void isTransitioningChanged();
    void routeChanged();
    void isFinishedChanged();
    // The page on screen changed: a step or a tour page.
    void pageChanged();

private:
    template <class T>
    void setAnswer(T OnboardingAnswers::*field, T value);
    void run(const OnboardingKeyCommand &command);
    QCoro::Task<> settle(quint64 move);
    QCoro::Task<> advanceAfterRoleChoice();

    UserDefaults &m_defaults;
    std::shared_ptr<LiveClock> m_clock;
    OnboardingStep m_step = OnboardingStep::Welcome;
    int m_direction = 1;
    OnboardingAnswers m_answers;
    std::optional<QString> m_advancingRole;
    int m_tourPage = 0;
    bool m_isTransitioning = false;
    std::optional<QList<OnboardingStep>> m_route;
    bool m_isFinished = false;
    quint64 m_move = 0;
    OnboardingChoices *m_roleChoices;
    OnboardingChoices *m_sellChoices;
    OnboardingChoices *m_challengeChoices;
    JourneyPhasesModel *m_journeyPhases;
};

} // namespace cadro::onboarding
