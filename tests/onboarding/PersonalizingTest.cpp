/*
 * Checks the progress curve of the personalizing step and the timed move to the account step. The
 * curve is tested as plain functions: time becomes progress, and progress becomes a count of
 * ticked items and a percentage. The move is tested with a real flow model on a manual clock,
 * which PersonalizingFinish reaches through setModel, so start has to come after it.
 */
#include "Cadro/onboarding/OnboardingModel.h"
#include "Cadro/onboarding/PersonalizingFinish.h"
#include "CadroCore/api/UserDefaults.h"
#include "CadroCore/onboarding/PersonalizingProgress.h"
#include "tests/support/ManualLiveClock.h"
#include "tests/support/QtPrinters.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

using namespace cadro::onboarding;
using namespace std::chrono_literals;

TEST(PersonalizingProgress, FourItemsTickNearTheirThresholdsAndTheRunEndsEarlyAt100)
{
    // Item i ticks once p >= (i + 1)/4 - 0.01, that is f = 1 - (1 - threshold)^(1/3).
    const double ticks[] = {0.28, 0.64, 1.16, 2.51};
    // The times are rounded to two decimals, so each is tested 0.02 to either side instead of on
    // the spot.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(personalizingTicked(personalizingProgress(ticks[i] - 0.02), 4), i) << ticks[i];
        EXPECT_EQ(personalizingTicked(personalizingProgress(ticks[i] + 0.02), 4), i + 1) << ticks[i];
    }
    EXPECT_EQ(personalizingPercent(personalizingProgress(0)), 0);
    EXPECT_EQ(personalizingPercent(personalizingProgress(2.60)), 99);
    // With p = 1 - (1 - t/3.2)^3, a time of 2.66 gives about 0.995, which rounds to 100 before the
    // curve reaches 1.
    EXPECT_EQ(personalizingPercent(personalizingProgress(2.66)), 100);
    EXPECT_EQ(personalizingProgress(3.2), 1);
    EXPECT_EQ(personalizingProgress(10), 1);
    // One item ticks at the very end; no items, nothing.
    EXPECT_EQ(personalizingTicked(0.98, 1), 0);
    EXPECT_EQ(personalizingTicked(0.99, 1), 1);
    EXPECT_EQ(personalizingTicked(1, 0), 0);
}

// Members are built in the order declared: the store needs the directory, and the flow's model
// needs the store and the clock.
class PersonalizingFinishTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    cadro::UserDefaults defaults{dir.filePath("cadro.json")};
    std::shared_ptr<cadro::test::ManualLiveClock> clock = std::make_shared<cadro::test::ManualLiveClock>();
    OnboardingModel model{defaults, {}, clock};

    void SetUp() override { model.setStep(OnboardingStep::Personalizing); }
};

TEST_F(PersonalizingFinishTest, MovesOnAt3650MillisecondsOnlyOnTheStep)
{
    PersonalizingFinish finish;
    finish.setModel(&model);
    finish.start();
    // One millisecond short of the limit, so the next step of 1 ms pins it exactly.
    clock->advance(3649ms);
    EXPECT_EQ(model.step(), OnboardingStep::Personalizing);
    clock->advance(1ms);
    EXPECT_EQ(model.step(), OnboardingStep::CreateAccount);

    // A flow that left the step (the user went back) is left alone.
    clock->advance(1s);
    model.setStep(OnboardingStep::Notifications);
    PersonalizingFinish later;
    later.setModel(&model);
    later.start();
    // Longer than the full wait, so the wait has run out and found another step.
    clock->advance(4s);
    EXPECT_EQ(model.step(), OnboardingStep::Notifications);
}

TEST_F(PersonalizingFinishTest, APageGoneEarlyMovesOnAtOnceAndOnlyOnce)
{
    {
        PersonalizingFinish finish;
        finish.setModel(&model);
        finish.start();
        clock->advance(1s);
    }
    EXPECT_EQ(model.step(), OnboardingStep::CreateAccount);
    // The cancelled wait does not move the flow again.
    clock->advance(1s);
    // Put back on the step, the flow would move again if the old wait were still alive; 5 s is
    // more than the 2650 ms it had left.
    model.setStep(OnboardingStep::Personalizing);
    clock->advance(5s);
    EXPECT_EQ(model.step(), OnboardingStep::Personalizing);
}
