/*
 * Moves the user through the first-run flow and keeps the answers. Step moves from buttons and
 * keys end in go(), which sets direction, lock, tour page and step in that order, then stores the
 * step. Answer edits end in setAnswers(), which saves before it notifies. Two coroutines wait on
 * the clock: settle() releases the transition lock, and advanceAfterRoleChoice() makes the delayed
 * move after a role is picked. Small setters compare before they emit, and stepChanged and
 * tourPageChanged both feed pageChanged, which keeps the journey phases in line.
 */
#include "Cadro/onboarding/OnboardingModel.h"

#include "Cadro/toolkit/Motion.h"
#include "CadroCore/api/UserDefaults.h"
#include "CadroCore/onboarding/OnboardingJourney.h"

#include <QPointer>

namespace cadro::onboarding {

LiveClock::Duration OnboardingModel::stepSettleTime()
{
    return std::chrono::milliseconds(toolkit::Motion::pageSpring()->duration());
}

OnboardingModel::OnboardingModel(UserDefaults &defaults, const QStringList &arguments,
                                 std::shared_ptr<LiveClock> clock, QObject *parent)
    : QObject(parent), m_defaults(defaults), m_clock(std::move(clock))
{
    // The removal must come before the reads below, so that this same launch already starts at
    // Welcome with default answers and an unset finished flag.
    if (arguments.contains(kResetArgument)) {
        m_defaults.remove(kStepKey);
        m_defaults.remove(kAnswersKey);
        m_defaults.remove(kFinishedKey);
    }
    // Stored answers that cannot be read whole give the defaults; the stored data stays
    // as it is until the next save replaces it.
    if (const auto stored = m_defaults.bytes(kAnswersKey))
        if (auto decoded = decodeAnswers(*stored))
            m_answers = std::move(*decoded);
    // A missing number counts as 0, and one that stepFromStored rejects also ends at Welcome.
    m_step = stepFromStored(m_defaults.integer(kStepKey).value_or(0)).value_or(OnboardingStep::Welcome);
    // The interstitial is never resumed.
    if (m_step == OnboardingStep::Personalizing)
        m_step = OnboardingStep::CreateAccount;
    m_isFinished = m_defaults.boolean(kFinishedKey).value_or(false);

    // These predicates read the model's current state each time they are called and keep no copy,
    // which is why the lists need the refresh connections below. A role counts as selected when it
    // is the stored answer or the one waiting to advance; with none waiting, the empty optional
    // equals no value.
    const auto hasRole = [this](const QString &value) { return m_answers.role == value || m_advancingRole == value; };
    const auto sells = [this](const QString &value) { return m_answers.sellWhat.contains(value); };
    const auto struggles = [this](const QString &value) { return m_answers.challenges.contains(value); };
    m_roleChoices = new OnboardingChoices(std::span<const OnboardingOption>(roleOptions), onboardingRoleLabel, hasRole, this);
    m_sellChoices = new OnboardingChoices(std::span<const OnboardingOption>(sellOptions), onboardingSellLabel, sells, this);
    m_challengeChoices =
        new OnboardingChoices(std::span<const OnboardingOption>(challengeOptions), onboardingChallengeLabel, struggles, this);
    m_journeyPhases = new JourneyPhasesModel(this);
    // Set by hand once, because the restored step was assigned without a signal and the
    // connections are made only below.
    m_journeyPhases->setPosition(journeyPosition());

    for (OnboardingChoices *choices : {m_roleChoices, m_sellChoices, m_challengeChoices}) {
        connect(this, &OnboardingModel::answersChanged, choices, &OnboardingChoices::refreshSelection);
        connect(this, &OnboardingModel::advancingRoleChanged, choices, &OnboardingChoices::refreshSelection);
    }
    // A move that changes both the tour page and the step emits pageChanged twice, first for the
    // tour page.
    connect(this, &OnboardingModel::stepChanged, this, &OnboardingModel::pageChanged);
    connect(this, &OnboardingModel::tourPageChanged, this, &OnboardingModel::pageChanged);
    connect(this, &OnboardingModel::pageChanged, this, [this] { m_journeyPhases->setPosition(journeyPosition()); });
}

OnboardingModel::~OnboardingModel() = default;

double OnboardingModel::progress() const
{
    return onboardingProgress(m_step, m_tourPage);
}

QString OnboardingModel::stepKey() const
{
    return onboardingStepKey(m_step, m_tourPage);
}

int OnboardingModel::journeyPosition() const
{
    return onboarding::journeyPosition(m_step, m_tourPage);
}

int OnboardingModel::panelWidth() const
{
    return onboardingPanelWidth(m_step);
}

bool OnboardingModel::showsJourneyHeader() const
{
    return onboarding::showsJourneyHeader(m_step);
}

void OnboardingModel::go(OnboardingStep target, int direction)
{
    if (m_isTransitioning || target == m_step)
        return;
    // Direction goes first because pageTransition derives from it: pages that enter or leave on
    // stepChanged must already see the new offsets.
    setDirection(direction);
    setTransitioning(true);
    // Set before the step, so the tour opens on the right page straight away. A direction of 0
    // counts as backwards here, and any target other than the tour resets the page to 0.
    setTourPage(direction <= 0 && target == OnboardingStep::FeatureTour ? lastTourPage : 0);
    setStep(target);
    // The task is not awaited: it runs up to its sleep and go() carries on. The number tells moves
    // apart. If move 1 is waiting, the flag is cleared by hand and move 2 starts, then move 1
    // wakes, finds m_move at 2 and leaves the flag alone.
    settle(++m_move);
    // Only the step is stored, not the tour page, so a flow resumed in the tour starts at its page
    // 0.
    m_defaults.setInteger(kStepKey, storedValue(target));
}

QCoro::Task<> OnboardingModel::settle(quint64 move)
{
    // The model may be destroyed during the wait, so it is tested through the QPointer before any
    // member is touched. The local copy of the shared pointer keeps the clock alive until the
    // sleep ends.
    QPointer<OnboardingModel> self(this);
    const std::shared_ptr<LiveClock> clock = m_clock;
    co_await clock->sleep(stepSettleTime());
    // A later move (after a plain reset of the flag) owns the flag now.
    if (self && m_move == move)
        setTransitioning(false);
}

void OnboardingModel::back()
{
    // The pending advance starts from whatever step is current when it fires, so going back now
    // would make it leave from the wrong one.
    if (m_advancingRole)
        return;
    // Turning a tour page does not pass through go(), so it neither takes the transition lock nor
    // writes to the defaults.
    if (m_step == OnboardingStep::FeatureTour && m_tourPage > 0) {
        setDirection(-1);
        setTourPage(m_tourPage - 1);
        return;
    }
    if (m_route) {
        // With a route of Role and CloseRate, going back from CloseRate (index 1) leads to Role
        // and skips the steps between. At index 0, or at -1 for a step outside the route, the
        // normal order below applies.
        const qsizetype at = m_route->indexOf(m_step);
        if (at > 0) {
            go(m_route->at(at - 1), -1);
            return;
        }
    }
    // The account step is reached forwards through the interstitial, which moves on by
    // itself: going back skips it to the permissions step.
    if (m_step == OnboardingStep::CreateAccount) {
        go(OnboardingStep::Notifications, -1);
        return;
    }
    if (const auto previous = previousStep(m_step))
        go(*previous, -1);
}

void OnboardingModel::advance()
{
    if (m_route) {
        const qsizetype at = m_route->indexOf(m_step);
        // In a two-step route, index 0 passes (1 < 2) and index 1 does not (2 < 2), so the last
        // step falls through to the normal order, as does a step outside the route.
        if (at >= 0 && at + 1 < m_route->size()) {
            go(m_route->at(at + 1), +1);
            return;
        }
    }
    if (const auto next = nextStep(m_step))
        go(*next, +1);
}

void OnboardingModel::nextTourPage()
{
    if (m_tourPage < lastTourPage) {
        setDirection(+1);
        setTourPage(m_tourPage + 1);
        return;
    }
    advance();
}

void OnboardingModel::chooseRole(const QString &role)
{
    // A second choice during the delay would start a second timer and so a second advance.
    if (m_advancingRole || m_isTransitioning)
        return;
    setRole(role);
    setAdvancingRole(role);
    advanceAfterRoleChoice();
}

QCoro::Task<> OnboardingModel::advanceAfterRoleChoice()
{
    QPointer<OnboardingModel> self(this);
    const std::shared_ptr<LiveClock> clock = m_clock;
    co_await clock->sleep(kRoleAdvanceDelay);
    if (!self)
        co_return;
    // Cleared before the move so that back() and a new choice work again. The advance can still
    // come to nothing: go() drops it if another move is settling by then.
    setAdvancingRole(std::nullopt);
    advance();
}

void OnboardingModel::toggleOption(const QString &option, AnswerList list)
{
    if (m_isTransitioning)
        return;
    // Edits a copy, because setAnswers() detects a change by comparing with m_answers; changing
    // the member in place would leave answersChanged unsent.
    OnboardingAnswers answers = m_answers;
    QStringList &values = list == AnswerList::SellWhat ? answers.sellWhat : answers.challenges;
    const qsizetype at = values.indexOf(option);
    if (at >= 0)
        values.removeAt(at);
    else
        values.append(option);
    setAnswers(answers);
}

void OnboardingModel::save()
{
    // An empty encoding is not written, so the answers stored earlier stay in place.
    const QByteArray encoded = encodeAnswers(m_answers);
    if (!encoded.isEmpty())
        m_defaults.setBytes(kAnswersKey, encoded);
}

bool OnboardingModel::handleKey(int key, int modifiers, const QString &text, bool autoRepeat)
{
    const OnboardingKeyPress press{key, Qt::KeyboardModifiers(modifiers), text, autoRepeat};
    // Routing only decides what the key means and changes nothing here; without a command, the key
    // is reported as not handled.
    const auto command = routeOnboardingKey(press, m_step, m_answers, hasRoute());
    if (!command)
        return false;
    run(*command);
    return true;
}

void OnboardingModel::run(const OnboardingKeyCommand &command)
{
    // Keys run the same operations the views call, so the same guards apply to them.
    switch (command.action) {
    case OnboardingKeyAction::Advance:
        advance();
        break;
    case OnboardingKeyAction::Back:
        back();
        break;
    case OnboardingKeyAction::NextTourPage:
        nextTourPage();
        break;
    case OnboardingKeyAction::ChooseRole:
        chooseRole(command.option);
        break;
    case OnboardingKeyAction::ToggleSellWhat:
        toggleOption(command.option, AnswerList::SellWhat);
        break;
    case OnboardingKeyAction::ToggleChallenge:
        toggleOption(command.option, AnswerList::Challenges);
        break;
    case OnboardingKeyAction::SetConfidence:
        setConfidence(command.value);
        break;
    case OnboardingKeyAction::SetCallsPerMonth:
        setCallsPerMonth(command.value);
        break;
    case OnboardingKeyAction::SetCloseRate:
        setCloseRate(command.value);
        break;
    }
}

// T is deduced from both the member pointer and the value, so their types must agree. The whole
// set of answers is then compared, saved and announced by setAnswers().
template <class T>
void OnboardingModel::setAnswer(T OnboardingAnswers::*field, T value)
{
    OnboardingAnswers answers = m_answers;
    answers.*field = std::move(value);
    setAnswers(answers);
}

void OnboardingModel::setRole(const QString &role) { setAnswer(&OnboardingAnswers::role, role); }
void OnboardingModel::setSellWhat(const QStringList &sellWhat) { setAnswer(&OnboardingAnswers::sellWhat, sellWhat); }
void OnboardingModel::setChallenges(const QStringList &challenges) { setAnswer(&OnboardingAnswers::challenges, challenges); }
void OnboardingModel::setConfidence(qint64 confidence) { setAnswer(&OnboardingAnswers::confidence, confidence); }
void OnboardingModel::setCallsPerMonth(qint64 calls) { setAnswer(&OnboardingAnswers::callsPerMonth, calls); }
void OnboardingModel::setCloseRate(qint64 closeRate) { setAnswer(&OnboardingAnswers::closeRate, closeRate); }
void OnboardingModel::setDealValue(qint64 dealValue) { setAnswer(&OnboardingAnswers::dealValue, dealValue); }
void OnboardingModel::setCurrencyCode(const QString &code) { setAnswer(&OnboardingAnswers::currencyCode, code); }

void OnboardingModel::setStep(OnboardingStep step)
{
    if (step == m_step)
        return;
    m_step = step;
    emit stepChanged();
}

void OnboardingModel::setDirection(int direction)
{
    if (direction == m_direction)
        return;
    m_direction = direction;
    emit directionChanged();
}

void OnboardingModel::setAnswers(const OnboardingAnswers &answers)
{
    // Compared before the assignment, since afterwards the two would be equal. Saving comes before
    // the signal, so listeners run after the write has been attempted.
    const bool changed = answers != m_answers;
    if (changed)
        m_answers = answers;
    save();
    if (changed)
        emit answersChanged();
}

void OnboardingModel::setAdvancingRole(const std::optional<QString> &role)
{
    // An empty role string differs from no role: it still blocks back(), though
    // advancingRoleText() gives an empty string for both.
    if (role == m_advancingRole)
        return;
    m_advancingRole = role;
    emit advancingRoleChanged();
}

void OnboardingModel::setTourPage(int page)
{
    if (page == m_tourPage)
        return;
    m_tourPage = page;
    emit tourPageChanged();
}

void OnboardingModel::setTransitioning(bool transitioning)
{
    if (transitioning == m_isTransitioning)
        return;
    m_isTransitioning = transitioning;
    emit isTransitioningChanged();
}

void OnboardingModel::setRoute(const std::optional<QList<OnboardingStep>> &route)
{
    // No value removes the route. An empty list is still a route, so hasRoute() is true, but no
    // step is found in it and moves follow the normal order.
    if (route == m_route)
        return;
    m_route = route;
    emit routeChanged();
}

void OnboardingModel::markFinished()
{
    // Written even when the flag is already set, so a stored value that was lost meanwhile is put
    // back.
    m_defaults.setBoolean(kFinishedKey, true);
    if (m_isFinished)
        return;
    m_isFinished = true;
    emit isFinishedChanged();
}

} // namespace cadro::onboarding
