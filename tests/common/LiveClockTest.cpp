#include "CadroCore/common/SystemLiveClock.h"
#include "tests/support/ManualLiveClock.h"

#include <QCoroTask>
#include <gtest/gtest.h>

using namespace std::chrono_literals;
using cadro::CancellationSource;
using cadro::test::ManualLiveClock;

namespace {
QCoro::Task<void> sleepAndRecord(cadro::LiveClock &clock, std::chrono::milliseconds d, cadro::CancellationToken token,
                                 std::optional<bool> *result)
{
    *result = co_await clock.sleep(d, token);
}
} // namespace

TEST(ManualLiveClock, WakesSleepersInDeadlineOrderOnlyWhenAdvanced)
{
    ManualLiveClock clock;
    std::optional<bool> a, b;
    auto ta = sleepAndRecord(clock, 500ms, {}, &a);
    auto tb = sleepAndRecord(clock, 250ms, {}, &b);
    EXPECT_EQ(clock.sleepRequests(), (QList<cadro::LiveClock::Duration>{500ms, 250ms}));
    clock.advance(249ms);
    EXPECT_FALSE(a || b);
    clock.advance(1ms);
    EXPECT_EQ(b, true);
    EXPECT_FALSE(a);
    EXPECT_TRUE(clock.advanceToNextDeadline());
    EXPECT_EQ(a, true);
    EXPECT_EQ(clock.now(), 500ms);
}

TEST(ManualLiveClock, CancellationEndsSleepAtOnce)
{
    ManualLiveClock clock;
    CancellationSource source;
    std::optional<bool> r;
    auto t = sleepAndRecord(clock, 1s, source.token(), &r);
    source.cancel();
    EXPECT_EQ(r, false);
    std::optional<bool> again;
    auto t2 = sleepAndRecord(clock, 1s, source.token(), &again);
    EXPECT_EQ(again, false);
    EXPECT_EQ(clock.pendingSleeps(), 0);
}

TEST(SystemLiveClock, StartsNearZeroAndCancelledSleepFailsAtOnce)
{
    cadro::SystemLiveClock clock;
    EXPECT_LT(clock.now(), 1s);
    CancellationSource source;
    source.cancel();
    std::optional<bool> r;
    auto t = sleepAndRecord(clock, 1h, source.token(), &r);
    EXPECT_EQ(r, false);
}
