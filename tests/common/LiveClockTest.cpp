/*
 * Tests the sleeps of both live clocks, the manual one that moves only when told and the system
 * one that follows real time. Each sleep runs in a small coroutine that stores its outcome, so a
 * test can tell a sleep still pending from one that ended or was cancelled.
 */
#include "CadroCore/common/SystemLiveClock.h"
#include "tests/support/ManualLiveClock.h"
#include "tests/support/Wait.h"

#include <QCoreApplication>
#include <QProcess>

#include <QCoroTask>
#include <gtest/gtest.h>

using namespace std::chrono_literals;
using cadro::CancellationSource;
using cadro::test::ManualLiveClock;

namespace {
// The result stays empty while the sleep lasts, then holds true if the time passed or false if it
// was cancelled. The clock and the result are held by reference and must outlive the coroutine.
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
    // Requests are listed in the order they were made, not by deadline.
    EXPECT_EQ(clock.sleepRequests(), (QList<cadro::LiveClock::Duration>{500ms, 250ms}));
    clock.advance(249ms);
    EXPECT_FALSE(a || b);
    clock.advance(1ms);
    EXPECT_EQ(b, true);
    EXPECT_FALSE(a);
    // Jumps the remaining 250 ms to the deadline at 500 ms.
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
    // The token is already cancelled, so this sleep must end without the clock moving and leave
    // nothing pending.
    auto t2 = sleepAndRecord(clock, 1s, source.token(), &again);
    EXPECT_EQ(again, false);
    EXPECT_EQ(clock.pendingSleeps(), 0);
}

TEST(SystemLiveClock, StartsNearZeroAndCancelledSleepFailsAtOnce)
{
    cadro::SystemLiveClock clock;
    // now() counts from about the clock's creation, unlike sinceBoot().
    EXPECT_LT(clock.now(), 1s);
    CancellationSource source;
    source.cancel();
    std::optional<bool> r;
    auto t = sleepAndRecord(clock, 1h, source.token(), &r);
    EXPECT_EQ(r, false);
}

TEST(SystemLiveClock, SleepEndsOnceItsDurationHasPassed)
{
    cadro::SystemLiveClock clock;
    std::optional<bool> r;
    const auto before = clock.now();
    auto t = sleepAndRecord(clock, 5ms, {}, &r);
    ASSERT_TRUE(cadro::test::waitUntil([&] { return r.has_value(); }));
    EXPECT_EQ(r, true);
    // Only a lower bound: a busy machine may wake the sleeper late.
    EXPECT_GE(clock.now() - before, 5ms);
}

// Time spent suspended counts: in a time namespace whose boot-time clock runs a day
// ahead of the monotonic one (a machine that slept for a day), the clock reads the day.
TEST(SystemLiveClock, CountsTimeTheMachineSpentSuspended)
{
    constexpr auto slept = std::chrono::hours(24);
    // The test runs its own binary again inside the namespace. The variable marks that child,
    // which checks the clock and returns here instead of starting another child.
    if (qEnvironmentVariableIsSet("CADRO_SUSPENDED_CHILD")) {
        const auto monotonic = std::chrono::steady_clock::now().time_since_epoch();
        // The monotonic time is read first, so the moment between the two readings can only widen
        // the gap.
        EXPECT_GE(cadro::SystemLiveClock::sinceBoot() - monotonic, slept);
        return;
    }
    const QStringList namespaceArgs{"--time", "--boottime", QString::number(std::chrono::seconds(slept).count())};
    // A trial run with a harmless command tells a system that refuses time namespaces from a real
    // failure of the clock.
    if (QProcess::execute("unshare", namespaceArgs + QStringList{"true"}) != 0)
        GTEST_SKIP() << "time namespaces are not available here";
    QProcess child;
    // Starts from the current environment because setProcessEnvironment() replaces the child's
    // whole environment.
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("CADRO_SUSPENDED_CHILD", "1");
    child.setProcessEnvironment(env);
    child.start("unshare", namespaceArgs + QStringList{QCoreApplication::applicationFilePath(),
                                                       "--gtest_filter=SystemLiveClock.CountsTimeTheMachineSpentSuspended"});
    ASSERT_TRUE(child.waitForFinished(60000));
    // A failed expectation in the child shows here as a non-zero exit code, with its output as the
    // message.
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();
}
