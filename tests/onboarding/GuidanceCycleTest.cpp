#include "Cadro/onboarding/GuidanceCycle.h"
#include "Cadro/onboarding/OnboardingModel.h"
#include "CadroCore/api/UserDefaults.h"
#include "tests/support/ManualLiveClock.h"
#include "tests/support/QtPrinters.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace cadro::onboarding;
using namespace std::chrono_literals;

class GuidanceCycleTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    cadro::UserDefaults defaults{dir.filePath("cadro.json")};
    std::shared_ptr<cadro::test::ManualLiveClock> clock = std::make_shared<cadro::test::ManualLiveClock>();
    OnboardingModel model{defaults, {}, clock};
    GuidanceCycle cycle;

    void SetUp() override { cycle.setModel(&model); }

    // Whether the card shows at each of `moments` (milliseconds since the first).
    void expectCard(const std::vector<std::pair<int, bool>> &moments)
    {
        std::chrono::milliseconds at{0};
        for (const auto &[ms, shown] : moments) {
            clock->advance(std::chrono::milliseconds(ms) - at);
            at = std::chrono::milliseconds(ms);
            EXPECT_EQ(cycle.showCard(), shown) << "at " << ms << " ms";
        }
    }
};

TEST_F(GuidanceCycleTest, ShowsAfterHalfASecondForThreeAndComesBackAfterTheRest)
{
    QSignalSpy changes(&cycle, &GuidanceCycle::showCardChanged);
    cycle.setActive(true);
    expectCard({{0, false}, {499, false}, {500, true}, {3499, true}, {3500, false},
                // 1.7 s of rest, then the next pass's 0.5 s.
                {5199, false}, {5200, false}, {5699, false}, {5700, true}, {8700, false}, {10900, true}});
    EXPECT_EQ(changes.count(), 5);
}

TEST_F(GuidanceCycleTest, LeavingStopsTheCycleAndComingBackStartsFromAHiddenCard)
{
    cycle.setActive(true);
    expectCard({{600, true}});
    cycle.setActive(false);
    EXPECT_FALSE(cycle.showCard());
    QSignalSpy changes(&cycle, &GuidanceCycle::showCardChanged);
    clock->advance(20s);
    EXPECT_EQ(changes.count(), 0) << "nothing runs while the page is not shown";

    // Back on screen mid-way through what would have been a pass: the bar alone for 0.5 s.
    cycle.setActive(true);
    expectCard({{0, false}, {499, false}, {500, true}, {3500, false}});
}

TEST_F(GuidanceCycleTest, ReduceMotionShowsTheCardAtOnceAndKeepsIt)
{
    cycle.setReduceMotion(true);
    cycle.setActive(true);
    expectCard({{0, true}, {3500, true}, {60000, true}});
    // Read when the cycle starts: switching it off later changes nothing until the next start.
    cycle.setReduceMotion(false);
    expectCard({{0, true}});
    cycle.setActive(false);
    cycle.setActive(true);
    expectCard({{0, false}, {500, true}});
}
