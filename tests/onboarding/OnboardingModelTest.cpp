/*
 * Drives the onboarding model through its public calls and checks the step, answers, signals and
 * stored values that result. Each test has its own settings file in a temporary directory and a
 * manual clock, so delays pass only when a test advances the clock. Moving to another step opens a
 * transition during which further moves and toggles are dropped, which is why many tests call
 * settle() between moves. Building a second model on the same defaults stands for a restart of the
 * app and shows what was really saved.
 */
#include "Cadro/onboarding/OnboardingModel.h"
#include "CadroCore/api/UserDefaults.h"
#include "CadroCore/onboarding/OnboardingJourney.h"
#include "tests/support/ManualLiveClock.h"
#include "tests/support/QtPrinters.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace cadro::onboarding;
using cadro::UserDefaults;
using cadro::test::ManualLiveClock;
using Step = OnboardingStep;
using namespace std::chrono_literals;

namespace {

const QStringList resetArguments{"cadro", "-CadroResetOnboarding"};

// Members are destroyed in reverse order, so the defaults go before the directory that holds their
// file. The clock is shared with the models and may be kept by a timer after its model is gone.
class OnboardingModelTest : public ::testing::Test {
protected:
    void SetUp() override { m_defaults = std::make_unique<UserDefaults>(m_dir.filePath("cadro.json")); }
    // Wakes the timers still pending, so their tasks finish (on models already gone).
    void TearDown() override
    {
        // Each call wakes the next sleeper and returns false once none is left, so sleeps started
        // by a woken task are drained as well.
        while (m_clock->advanceToNextDeadline()) {
        }
    }

    // Reads whatever m_defaults holds at that moment, so stored values must be set before the
    // call.
    std::unique_ptr<OnboardingModel> makeModel(const QStringList &arguments = {"cadro"})
    {
        return std::make_unique<OnboardingModel>(*m_defaults, arguments, m_clock);
    }
    // Lets the step change settle.
    void settle() { m_clock->advance(OnboardingModel::stepSettleTime()); }
    // A model standing on `step` with nothing pending.
    std::unique_ptr<OnboardingModel> modelAt(Step step)
    {
        // Goes through the stored step and not through go(), because a restored step starts no
        // transition. In "model = modelAt(...)" the new model is built before the old one is
        // destroyed, so both briefly share the defaults.
        m_defaults->setInteger(OnboardingModel::kStepKey, storedValue(step));
        return makeModel();
    }
    // Moves forward one step (or tour page) and lets it settle.
    void advanceSettled(OnboardingModel &model)
    {
        model.advance();
        settle();
    }

    QTemporaryDir m_dir;
    std::unique_ptr<UserDefaults> m_defaults;
    std::shared_ptr<ManualLiveClock> m_clock = std::make_shared<ManualLiveClock>();
};

} // namespace

TEST_F(OnboardingModelTest, FreshStartIsTheWelcomePageWithDefaultAnswers)
{
    const auto model = makeModel();
    EXPECT_EQ(model->step(), Step::Welcome);
    EXPECT_EQ(model->answers(), OnboardingAnswers{});
    EXPECT_EQ(model->progress(), 0.0);
    EXPECT_EQ(model->direction(), 1);
    EXPECT_FALSE(model->isTransitioning() || model->hasRoute() || model->isFinished());
    // Merely starting must not write answers; the defaults come from the model and not from the
    // store.
    EXPECT_FALSE(m_defaults->contains(OnboardingModel::kAnswersKey));
}

TEST_F(OnboardingModelTest, RestoreReadsTheStoredFlow)
{
    // Both 13 and 14 lead to CreateAccount, while 10, 99 and -1 match no step that can be restored
    // and fall back to Welcome.
    const struct {
        qint64 stored;
        Step restored;
    } cases[] = {
        {8, Step::DealValue}, {13, Step::CreateAccount}, {14, Step::CreateAccount},
        {10, Step::Welcome},  {99, Step::Welcome},       {-1, Step::Welcome},
    };
    for (const auto &c : cases) {
        m_defaults->setInteger(OnboardingModel::kStepKey, c.stored);
        EXPECT_EQ(makeModel()->step(), c.restored) << c.stored;
    }

    OnboardingAnswers answers;
    answers.role = "SDR / BDR";
    answers.dealValue = 900;
    // The step key still holds -1 from the last case above. The answers are restored all the same,
    // as the two keys are read independently.
    m_defaults->setBytes(OnboardingModel::kAnswersKey, encodeAnswers(answers));
    EXPECT_EQ(makeModel()->answers(), answers);
}

TEST_F(OnboardingModelTest, CorruptAnswersGiveDefaultsAndStayStored)
{
    // Cut-off JSON, an object with nothing but a role, and an array. The second one is well
    // formed, but its role is not kept: decoding takes the whole set of answers or none of it.
    for (const QByteArray &corrupt : {QByteArray("{\"role\":"), QByteArray(R"({"role":"Other"})"), QByteArray("[]")}) {
        m_defaults->setBytes(OnboardingModel::kAnswersKey, corrupt);
        const auto model = makeModel();
        EXPECT_EQ(model->answers(), OnboardingAnswers{});
        // The unreadable bytes must survive the start, so falling back to the defaults may not
        // save them over the stored data.
        EXPECT_EQ(m_defaults->bytes(OnboardingModel::kAnswersKey), corrupt);
    }
    // A string where data belongs is ignored the same way.
    m_defaults->setString(OnboardingModel::kAnswersKey, "{}");
    EXPECT_EQ(makeModel()->answers(), OnboardingAnswers{});
}

TEST_F(OnboardingModelTest, ResetArgumentForgetsTheFlowUntilTheNextSave)
{
    {
        // The inner scope ends this model before the next one starts, as on a real restart.
        const auto model = modelAt(Step::DealValue);
        model->setDealValue(777);
        model->markFinished();
    }
    const auto model = makeModel(resetArguments);
    EXPECT_EQ(model->step(), Step::Welcome);
    EXPECT_EQ(model->answers(), OnboardingAnswers{});
    EXPECT_FALSE(model->isFinished());
    for (const QString &key : {OnboardingModel::kStepKey, OnboardingModel::kAnswersKey, OnboardingModel::kFinishedKey})
        EXPECT_FALSE(m_defaults->contains(key)) << key.toStdString();

    // Changing an answer writes the answers alone. The step key stays absent until the step itself
    // changes.
    model->setConfidence(60);
    EXPECT_TRUE(m_defaults->contains(OnboardingModel::kAnswersKey));
    EXPECT_FALSE(m_defaults->contains(OnboardingModel::kStepKey));
}

TEST_F(OnboardingModelTest, FinishedFlagIsStored)
{
    {
        const auto model = makeModel();
        QSignalSpy spy(model.get(), &OnboardingModel::isFinishedChanged);
        model->markFinished();
        // The second call changes nothing, so the signal count stays at one.
        model->markFinished();
        EXPECT_TRUE(model->isFinished());
        EXPECT_EQ(spy.count(), 1);
    }
    EXPECT_TRUE(makeModel()->isFinished());
}

TEST_F(OnboardingModelTest, GoMovesStoresAndSettlesOnTheClock)
{
    const auto model = makeModel();
    QSignalSpy steps(model.get(), &OnboardingModel::stepChanged);
    model->go(Step::Confidence, +1);
    EXPECT_EQ(model->step(), Step::Confidence);
    EXPECT_TRUE(model->isTransitioning());
    // The step is stored as soon as the move begins, not when it settles, so quitting during the
    // transition still resumes on the new step.
    EXPECT_EQ(m_defaults->integer(OnboardingModel::kStepKey), 4);

    // A second move before the first settles is dropped, not queued.
    model->go(Step::Role, -1);
    EXPECT_EQ(model->step(), Step::Confidence);
    EXPECT_EQ(model->direction(), 1);
    // One sleep request in all: the dropped move did not start a second timer, which could
    // otherwise end the transition at the wrong time.
    EXPECT_EQ(m_clock->sleepRequests(), QList<ManualLiveClock::Duration>{OnboardingModel::stepSettleTime()});

    m_clock->advance(OnboardingModel::stepSettleTime() - 1ms);
    EXPECT_TRUE(model->isTransitioning());
    m_clock->advance(1ms);
    EXPECT_FALSE(model->isTransitioning());

    // Going to the step on screen changes nothing.
    QSignalSpy directions(model.get(), &OnboardingModel::directionChanged);
    // Removing the key makes an unwanted write visible: if go() stored the current step again, the
    // key would be back.
    m_defaults->remove(OnboardingModel::kStepKey);
    model->go(Step::Confidence, -1);
    EXPECT_FALSE(model->isTransitioning());
    EXPECT_EQ(directions.count(), 0);
    EXPECT_FALSE(m_defaults->contains(OnboardingModel::kStepKey));
    EXPECT_EQ(steps.count(), 1);

    // The ignored call above left no transition open, so this move is accepted at once.
    model->go(Step::Role, -1);
    EXPECT_EQ(model->step(), Step::Role);
    EXPECT_EQ(model->direction(), -1);
}

TEST_F(OnboardingModelTest, SettleTimeIsThePageSpringsAndOutlivesNoModel)
{
    // The page spring (0.32 s, critically damped) settles in about half a second.
    EXPECT_GT(OnboardingModel::stepSettleTime(), 320ms);
    // The bounds are loose on purpose: the time is derived from the spring, and a fixed figure
    // here would break with each small tuning.
    EXPECT_LT(OnboardingModel::stepSettleTime(), 1s);
    auto model = makeModel();
    model->go(Step::Role, +1);
    model.reset();
    settle(); // the pending timer finds the model gone and does nothing
}

TEST_F(OnboardingModelTest, TheTourIsEnteredOnItsFirstOrLastPage)
{
    auto model = modelAt(Step::Notifications);
    // The direction picks the entry page: -1 enters on the last page, index 4, and +1 on page 0.
    model->go(Step::FeatureTour, -1);
    EXPECT_EQ(model->tourPage(), 4);
    EXPECT_EQ(model->stepKey(), "11-4");
    settle();

    model->back(); // page 3, no step change, not blocked by a transition
    EXPECT_EQ(model->step(), Step::FeatureTour);
    EXPECT_EQ(model->tourPage(), 3);
    // Turning a tour page opens no transition, so this move is accepted without a settle() after
    // back().
    model->go(Step::Potential, -1);
    settle();
    model->go(Step::FeatureTour, +1);
    EXPECT_EQ(model->tourPage(), 0);
    EXPECT_EQ(model->direction(), 1);
    settle();

    model->nextTourPage();
    model->nextTourPage();
    EXPECT_EQ(model->tourPage(), 2);
    // Each tour page counts as one unit of progress: page 2 is 13 of 19, pages 3 and 4 are 14 and
    // 15, and Notifications follows with 16.
    EXPECT_DOUBLE_EQ(model->progress(), 13 / 19.0);
    model->back();
    EXPECT_EQ(model->tourPage(), 1);
    EXPECT_EQ(model->direction(), -1);
    model->back();
    model->back(); // page 0: back leaves the tour
    EXPECT_EQ(model->step(), Step::Potential);
}

TEST_F(OnboardingModelTest, LastTourPageAdvancesAndTheEndsDoNothing)
{
    auto model = modelAt(Step::FeatureTour);
    // Four turns lead from page 0 to page 4. The fifth call, below, finds no further page and
    // moves on to the next step.
    for (int i = 0; i < 4; ++i)
        model->nextTourPage();
    EXPECT_EQ(model->step(), Step::FeatureTour);
    model->nextTourPage();
    EXPECT_EQ(model->step(), Step::Notifications);
    // Leaving the tour resets the page, so the index never carries over into another step.
    EXPECT_EQ(model->tourPage(), 0);
    EXPECT_DOUBLE_EQ(model->progress(), 16 / 19.0);

    model = modelAt(Step::Welcome);
    model->back();
    // An end of the sequence must not open a transition, or input would be blocked for a move that
    // never happened.
    EXPECT_FALSE(model->isTransitioning());
    model = modelAt(Step::CreateAccount);
    model->advance();
    EXPECT_FALSE(model->isTransitioning());
    EXPECT_DOUBLE_EQ(model->progress(), 18 / 19.0);
    model->setStep(Step::Personalizing);
    EXPECT_DOUBLE_EQ(model->progress(), 17 / 19.0);
}

TEST_F(OnboardingModelTest, BackFromTheAccountStepSkipsTheInterstitial)
{
    const auto model = modelAt(Step::CreateAccount);
    // Personalizing lies between the two steps, as the progress values 16, 17 and 18 show. Going
    // back passes over it straight to Notifications.
    model->back();
    EXPECT_EQ(model->step(), Step::Notifications);
}

TEST_F(OnboardingModelTest, ProfileEditRouteLeadsBackAndForth)
{
    const QList<Step> editRoute{Step::Role,          Step::SellWhat,  Step::Challenges, Step::Confidence,
                                Step::ValueRealtime, Step::CallsPerMonth, Step::CloseRate, Step::DealValue,
                                Step::Potential,     Step::FeatureTour};
    auto model = modelAt(Step::Role);
    model->setRoute(editRoute);
    EXPECT_TRUE(model->hasRoute());
    // Role has no predecessor in the route, so back() falls through to the step before it in the
    // full sequence.
    model->back(); // first in the route: the normal sequence
    EXPECT_EQ(model->step(), Step::Welcome);

    // A route that skips steps is followed both ways.
    model = modelAt(Step::Potential);
    // Back goes from Potential to DealValue and then to Role. Forward from Role must give
    // DealValue again, where the normal sequence would give SellWhat.
    model->setRoute(QList<Step>{Step::Role, Step::DealValue, Step::Potential});
    model->back();
    EXPECT_EQ(model->step(), Step::DealValue);
    settle();
    model->back();
    EXPECT_EQ(model->step(), Step::Role);
    settle();
    advanceSettled(*model);
    EXPECT_EQ(model->step(), Step::DealValue);

    // At the end of the route, and on a step outside it, the normal sequence applies.
    model = modelAt(Step::FeatureTour);
    model->setRoute(editRoute);
    // FeatureTour is last in this route. Four calls turn the pages and the fifth leaves for
    // Notifications, the normal successor.
    for (int i = 0; i < 5; ++i)
        model->nextTourPage();
    EXPECT_EQ(model->step(), Step::Notifications);
    settle();
    // Notifications is not in the route, so the normal sequence applies, and the tour is entered
    // from behind on its last page.
    model->back();
    EXPECT_EQ(model->step(), Step::FeatureTour);
    EXPECT_EQ(model->tourPage(), 4);
}

TEST_F(OnboardingModelTest, RouteNotifiesOnlyOnAChange)
{
    const auto model = makeModel();
    QSignalSpy spy(model.get(), &OnboardingModel::routeChanged);
    // Three of these five calls notify: unset to [Role], [Role] to the empty list, and the empty
    // list to unset. An empty list is thus a different value from no route at all.
    model->setRoute(std::nullopt);
    model->setRoute(QList<Step>{Step::Role});
    model->setRoute(QList<Step>{Step::Role});
    model->setRoute(QList<Step>{});
    model->setRoute(std::nullopt);
    EXPECT_EQ(spy.count(), 3);
}

TEST_F(OnboardingModelTest, ChoosingARoleAdvancesOnceAfterTheDelay)
{
    const auto model = modelAt(Step::Role);
    // The answer is stored at once, and only the step change waits. Until then advancingRole()
    // holds the choice and blocks further choices and moves.
    model->chooseRole("Sales Manager");
    model->chooseRole("Other"); // within the delay: dropped
    model->back();              // likewise
    EXPECT_EQ(model->step(), Step::Role);
    EXPECT_EQ(model->answers().role, "Sales Manager");
    EXPECT_EQ(model->advancingRole(), "Sales Manager");
    EXPECT_EQ(decodeAnswers(*m_defaults->bytes(OnboardingModel::kAnswersKey))->role, "Sales Manager");

    m_clock->advance(OnboardingModel::kRoleAdvanceDelay - 1ms);
    EXPECT_EQ(model->step(), Step::Role);
    m_clock->advance(1ms);
    EXPECT_EQ(model->step(), Step::SellWhat);
    EXPECT_FALSE(model->advancingRole());
    settle();
    EXPECT_EQ(model->step(), Step::SellWhat);
    // No sleeper is left, so the dropped second choice started no timer that could advance past
    // SellWhat.
    EXPECT_EQ(m_clock->pendingSleeps(), 0);
}

TEST_F(OnboardingModelTest, ToggleOptionRemovesTheFirstOccurrenceOnly)
{
    OnboardingAnswers answers;
    // The interface itself can't produce a duplicate, as a second toggle removes the entry, so it
    // is planted through the store.
    answers.sellWhat = {"Products", "Other", "Products"};
    m_defaults->setBytes(OnboardingModel::kAnswersKey, encodeAnswers(answers));
    const auto model = modelAt(Step::SellWhat);

    model->toggleOption("Products", OnboardingModel::AnswerList::SellWhat);
    // From Products, Other, Products the first entry goes and the rest keep their order. The
    // option still counts as chosen through its second copy.
    EXPECT_EQ(model->answers().sellWhat, QStringList({"Other", "Products"}));
    model->toggleOption("Following up", OnboardingModel::AnswerList::Challenges);
    model->toggleOption("Handling objections", OnboardingModel::AnswerList::Challenges);
    model->toggleOption("Following up", OnboardingModel::AnswerList::Challenges);
    EXPECT_EQ(model->answers().challenges, QStringList({"Handling objections"}));
    EXPECT_EQ(decodeAnswers(*m_defaults->bytes(OnboardingModel::kAnswersKey)), model->answers());

    // This move is left unsettled, so the toggle after it meets an open transition and must be
    // dropped.
    model->go(Step::Challenges, +1);
    model->toggleOption("Closing the deal", OnboardingModel::AnswerList::Challenges); // during the move
    EXPECT_EQ(model->answers().challenges, QStringList({"Handling objections"}));
}

TEST_F(OnboardingModelTest, EqualAnswersNotifyNobodyButAreWritten)
{
    const auto model = makeModel();
    QSignalSpy spy(model.get(), &OnboardingModel::answersChanged);
    model->setAnswers(model->answers());
    EXPECT_EQ(spy.count(), 0);
    // The write happens although the value is equal: this is the first save, and without it the
    // defaults would stay out of the store.
    EXPECT_TRUE(m_defaults->contains(OnboardingModel::kAnswersKey));
    model->setCloseRate(20);
    EXPECT_EQ(spy.count(), 0);
    model->setCloseRate(21);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(decodeAnswers(*m_defaults->bytes(OnboardingModel::kAnswersKey))->closeRate, 21);
}

TEST_F(OnboardingModelTest, KeysDriveTheModel)
{
    const auto model = modelAt(Step::SellWhat);
    // The return value tells the caller whether the key was used. False leaves the press free for
    // other handlers.
    EXPECT_FALSE(model->handleKey(Qt::Key_Return, Qt::NoModifier, "\r", false)); // nothing selected
    EXPECT_TRUE(model->handleKey(Qt::Key_2, Qt::NoModifier, "2", false));
    EXPECT_EQ(model->answers().sellWhat, QStringList({"Professional services"}));
    EXPECT_FALSE(model->handleKey(Qt::Key_2, Qt::ControlModifier, "2", false));
    EXPECT_TRUE(model->handleKey(Qt::Key_Enter, Qt::KeypadModifier, "\r", false));
    EXPECT_EQ(model->step(), Step::Challenges);
    // During the move a press is still handled; the model drops the operation.
    EXPECT_TRUE(model->handleKey(Qt::Key_Escape, Qt::NoModifier, {}, false));
    EXPECT_EQ(model->step(), Step::Challenges);
    settle();

    // The model stands on Challenges with nothing chosen, where Return would be refused, so the
    // test moves on directly.
    model->go(Step::Confidence, +1);
    settle();
    EXPECT_TRUE(model->handleKey(Qt::Key_Right, Qt::NoModifier, {}, false));
    EXPECT_FALSE(model->handleKey(Qt::Key_Right, Qt::NoModifier, {}, true));
    // One step from 50: the auto-repeated press returned false and left the value alone.
    EXPECT_EQ(model->answers().confidence, 51);
    EXPECT_EQ(decodeAnswers(*m_defaults->bytes(OnboardingModel::kAnswersKey))->confidence, 51);
}

TEST_F(OnboardingModelTest, ChoicesAndPhasesFollowTheModel)
{
    const auto model = modelAt(Step::Role);
    OnboardingChoices *roles = model->roleChoices();
    ASSERT_EQ(roles->rowCount(), 6);
    EXPECT_EQ(roles->data(roles->index(2), OnboardingChoices::ValueRole), "Account Executive");
    // Rows count from 0 but the number shown counts from 1, matching the digit key that picks the
    // option.
    EXPECT_EQ(roles->data(roles->index(2), OnboardingChoices::NumberRole), 3);
    EXPECT_EQ(roles->data(roles->index(5), OnboardingChoices::LabelRole), onboardingRoleLabel("Other"));

    QSignalSpy changed(roles, &QAbstractItemModel::dataChanged);
    model->chooseRole("SDR / BDR");
    ASSERT_EQ(changed.count(), 1);
    // Nothing was selected before, so a single row, the fourth, reports a change.
    EXPECT_EQ(changed[0][0].value<QModelIndex>().row(), 3);
    EXPECT_EQ(roles->selectedCount(), 1);

    JourneyPhasesModel *phases = model->journeyPhases();
    // The fill follows the step and not the answer: with the role already chosen it stays at 2/6
    // on Role, and becomes 3/6 when the delay ends and SellWhat appears.
    EXPECT_DOUBLE_EQ(phases->data(phases->index(0), JourneyPhasesModel::FillRole).toDouble(), 2 / 6.0);
    m_clock->advance(OnboardingModel::kRoleAdvanceDelay);
    EXPECT_DOUBLE_EQ(phases->data(phases->index(0), JourneyPhasesModel::FillRole).toDouble(), 3 / 6.0);
    EXPECT_TRUE(phases->data(phases->index(0), JourneyPhasesModel::ActiveRole).toBool());
    EXPECT_FALSE(phases->data(phases->index(1), JourneyPhasesModel::ReachedRole).toBool());
}
