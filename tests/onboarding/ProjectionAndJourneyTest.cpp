/*
 * Checks the arithmetic behind the onboarding flow with tables of inputs and expected values. One
 * part turns the answers about calls, close rate and deal value into a monthly baseline and a
 * boosted figure, including rounding and saturation. The other turns a step and a tour page into a
 * position, which in turn gives the progress and the fill of the phases. The functions are called
 * directly, without a flow model or a store.
 */
#include "CadroCore/onboarding/OnboardingJourney.h"
#include "CadroCore/onboarding/OnboardingMetrics.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

#include <limits>

using namespace cadro::onboarding;
using Step = OnboardingStep;

namespace {
OnboardingMetrics metrics(qint64 calls, qint64 rate, qint64 deal)
{
    OnboardingAnswers answers;
    answers.callsPerMonth = calls;
    answers.closeRate = rate;
    answers.dealValue = deal;
    return OnboardingMetrics{answers};
}
constexpr qint64 maxInt = std::numeric_limits<qint64>::max();
constexpr qint64 minInt = std::numeric_limits<qint64>::min();
} // namespace

TEST(OnboardingMetrics, BaselineAndBoostedMonthly)
{
    // The baseline is calls x rate / 100 x deal, and the boosted figure uses a rate 18 points
    // higher, at most 100. For the first row that is 15 x 0.20 x 5000 = 15000 and 15 x 0.38 x 5000
    // = 28500.
    const struct {
        qint64 calls, rate, deal, baseline, boosted;
    } cases[] = {
        {15, 20, 5000, 15000, 28500}, // the defaults: 13500 more a month
        {10, 82, 100, 820, 1000},     // the raised rate caps at 100
        {10, 100, 100, 1000, 1000},
        {10, 0, 100, 0, 180},
        {0, 50, 100, 0, 0},
        {10, 50, 0, 0, 0},
        {1, 50, 1, 1, 1},             // 0.5 rounds up
        {3, 25, 1, 1, 1},             // 0.75
        {1, 10, 4, 0, 1},             // 0.4 rounds down; boosted 1.12
        {1, 50, -1, -1, -1},          // -0.5 rounds away from zero
        {100, 100, 1000000000, 100000000000, 100000000000},
    };
    for (const auto &c : cases) {
        const auto m = metrics(c.calls, c.rate, c.deal);
        EXPECT_EQ(m.baselineMonthly(), c.baseline) << c.calls << " " << c.rate << " " << c.deal;
        EXPECT_EQ(m.boostedMonthly(), c.boosted) << c.calls << " " << c.rate << " " << c.deal;
    }
}

TEST(OnboardingMetrics, AnswersFarOutsideTheControlsSaturate)
{
    // calls x rate saturates as an integer, and the real result once more on the way back.
    EXPECT_EQ(metrics(maxInt, 50, 1).baselineMonthly(), 92233720368547760);
    EXPECT_EQ(metrics(maxInt, 50, 100).baselineMonthly(), maxInt);
    EXPECT_EQ(metrics(maxInt, 50, -100).baselineMonthly(), minInt);
    EXPECT_EQ(metrics(minInt, 50, 100).baselineMonthly(), minInt);
    EXPECT_EQ(metrics(10, 50, maxInt).baselineMonthly(), maxInt);
    EXPECT_EQ(metrics(10, 50, minInt).boostedMonthly(), minInt);
    // A close rate at the top of the range still raises to the cap, not past it.
    EXPECT_EQ(metrics(10, maxInt, 100).boostedMonthly(), 1000);
    // The cap works from above only: a rate far below zero stays negative and saturates at the
    // bottom.
    EXPECT_EQ(metrics(10, minInt, 100).boostedMonthly(), minInt);
}

TEST(OnboardingJourney, ProgressAndPosition)
{
    // The tour's five pages take positions 11 to 15, so the steps after it are shifted:
    // Notifications comes at 16. The page is ignored outside the tour, as the last row shows with
    // page 3.
    const struct {
        Step step;
        int tourPage;
        int progressNumerator;
        int position;
    } cases[] = {
        {Step::Welcome, 0, 0, 0},         {Step::Role, 0, 1, 1},
        {Step::Potential, 0, 9, 9},       {Step::FeatureTour, 0, 11, 11},
        {Step::FeatureTour, 2, 13, 13},   {Step::FeatureTour, 4, 15, 15},
        {Step::Notifications, 0, 16, 16}, {Step::Personalizing, 0, 17, 17},
        {Step::CreateAccount, 3, 18, 18},
    };
    for (const auto &c : cases) {
        EXPECT_DOUBLE_EQ(onboardingProgress(c.step, c.tourPage), c.progressNumerator / 19.0) << int(c.step);
        EXPECT_EQ(journeyPosition(c.step, c.tourPage), c.position) << int(c.step);
    }
    // Page 40 would give 51/19 and page -40 would give -29/19; progress is held between 0 and 1.
    EXPECT_DOUBLE_EQ(onboardingProgress(Step::FeatureTour, 40), 1.0);
    EXPECT_DOUBLE_EQ(onboardingProgress(Step::FeatureTour, -40), 0.0);
}

TEST(OnboardingJourney, PhaseFills)
{
    // The current position counts as filled. The second phase starts at 6 and has four places, so
    // position 8 fills (8 - 6 + 1) / 4 = 3/4. Phases already passed are at 1, later ones at 0, and
    // one phase is active at a time.
    const struct {
        int position;
        std::array<double, 4> fills;
        int active;
    } cases[] = {
        {1, {2 / 6.0, 0, 0, 0}, 0},  // role
        {6, {1, 1 / 4.0, 0, 0}, 1},  // calls per month
        {8, {1, 3 / 4.0, 0, 0}, 1},  // deal value
        {11, {1, 1, 2 / 8.0, 0}, 2}, // tour page 0
        {15, {1, 1, 6 / 8.0, 0}, 2}, // tour page 4
        {18, {1, 1, 1, 1 / 2.0}, 3}, // account
    };
    for (const auto &c : cases)
        for (size_t i = 0; i < journeyPhases.size(); ++i) {
            EXPECT_DOUBLE_EQ(journeyPhases[i].fill(c.position), c.fills[i]) << c.position << " phase " << i;
            EXPECT_EQ(journeyPhases[i].isActive(c.position), int(i) == c.active) << c.position << " phase " << i;
        }
}

TEST(OnboardingJourney, WidthsHeaderAndStepKeys)
{
    const std::map<Step, std::pair<int, bool>> layout{
        {Step::Welcome, {640, false}},      {Step::Role, {640, true}},         {Step::SellWhat, {640, true}},
        {Step::Challenges, {640, true}},    {Step::Confidence, {640, true}},   {Step::ValueRealtime, {480, false}},
        {Step::CallsPerMonth, {640, true}}, {Step::CloseRate, {640, true}},    {Step::DealValue, {640, true}},
        {Step::Potential, {640, false}},    {Step::FeatureTour, {900, true}},  {Step::Notifications, {640, false}},
        {Step::Personalizing, {480, false}}, {Step::CreateAccount, {480, true}},
    };
    // Map keys are unique, so equal sizes mean that a step added without a row here fails the
    // test.
    ASSERT_EQ(layout.size(), allOnboardingSteps.size());
    for (const auto &[step, expected] : layout) {
        EXPECT_EQ(onboardingPanelWidth(step), expected.first) << int(step);
        EXPECT_EQ(showsJourneyHeader(step), expected.second) << int(step);
    }
    EXPECT_EQ(onboardingStepKey(Step::Welcome, 0), "0-0");
    EXPECT_EQ(onboardingStepKey(Step::FeatureTour, 3), "11-3");
    EXPECT_EQ(onboardingStepKey(Step::CreateAccount, 3), "14-0"); // the page counts on the tour only
}

TEST(OnboardingStep, StoredIntegersAndNeighbours)
{
    EXPECT_EQ(stepFromStored(13), Step::Personalizing);
    // The value 10 is a gap between Potential and FeatureTour, and 15 is one past the last step.
    // Unknown values give an empty result instead of the nearest step.
    for (const qint64 stored : {10LL, 99LL, -1LL, 15LL})
        EXPECT_FALSE(stepFromStored(stored)) << stored;
    // Neighbours follow the list of steps and not the integer plus one, which would land in the
    // gap at 10.
    EXPECT_EQ(nextStep(Step::Potential), Step::FeatureTour);
    EXPECT_EQ(previousStep(Step::FeatureTour), Step::Potential);
    EXPECT_FALSE(previousStep(Step::Welcome));
    EXPECT_FALSE(nextStep(Step::CreateAccount));
}
