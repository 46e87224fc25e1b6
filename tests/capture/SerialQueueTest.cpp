/*
 * Checks the order, timing, coalescing and shutdown of SerialQueue on a manual clock, so no test
 * waits for real time to pass. Tasks append numbers to a log from the queue, and take() waits for
 * the queue to catch up before it hands the log to the test thread.
 */
#include "Cadro/capture/SerialQueue.h"
#include "tests/support/ManualLiveClock.h"

#include <gtest/gtest.h>

#include <future>
#include <mutex>

namespace cadro::capture {
namespace {

using namespace std::chrono_literals;

class SerialQueueTest : public ::testing::Test {
protected:
    void advance(LiveClock::Duration d)
    {
        // The clock moves on the queue itself; the empty sync after it is a barrier behind the
        // work that was queued by then.
        queue.sync([&] { clock->advance(d); });
        queue.sync([] {});
    }
    void record(int v)
    {
        std::lock_guard lock(mutex);
        log.push_back(v);
    }
    std::vector<int> take()
    {
        // The barrier must come before the lock: record() needs the same mutex, so a sync made
        // while holding it could never finish.
        queue.sync([] {});
        std::lock_guard lock(mutex);
        return std::exchange(log, {});
    }

    // Declared before queue, whose initialiser uses it.
    std::shared_ptr<cadro::test::ManualLiveClock> clock = std::make_shared<cadro::test::ManualLiveClock>();
    SerialQueue queue{QStringLiteral("test"), clock};
    std::mutex mutex;
    std::vector<int> log;
};

TEST_F(SerialQueueTest, RunsTasksInOrderAndSyncFromInsideRunsInPlace)
{
    for (int i = 0; i < 5; ++i)
        queue.async([this, i] { record(i); });
    queue.async([this] {
        EXPECT_TRUE(queue.isCurrent());
        // A sync that queued its task here would wait for itself for ever; 99 landing before 100
        // shows that it ran in place.
        queue.sync([this] { record(99); });
        record(100);
    });
    EXPECT_EQ(take(), (std::vector<int>{0, 1, 2, 3, 4, 99, 100}));
    EXPECT_FALSE(queue.isCurrent());
}

TEST_F(SerialQueueTest, DelayedTasksAndTimersRunWhenTheirTimeComesInDeadlineOrder)
{
    queue.after(300ms, [this] { record(3); });
    queue.after(100ms, [this] { record(1); });
    const auto timer = queue.every(200ms, [this] { record(2); });
    advance(99ms);
    EXPECT_TRUE(take().empty());
    advance(1ms);
    EXPECT_EQ(take(), std::vector<int>{1});
    advance(400ms); // t = 500 ms: timer at 200 and 400, the delayed task at 300
    EXPECT_EQ(take(), (std::vector<int>{2, 3, 2}));
    queue.cancel(timer);
    advance(1s);
    EXPECT_TRUE(take().empty());
}

TEST_F(SerialQueueTest, WakeupCoalescesAndRunsBeforeLaterTasks)
{
    std::mutex gate;
    std::unique_lock held(gate);
    std::promise<void> holding;
    queue.async([&] {
        holding.set_value();
        std::lock_guard wait(gate);
    });
    // Waits until the task occupies the queue, so that both raises and the task for 8 arrive while
    // nothing can run. The two raises then give a single 7.
    holding.get_future().wait();
    auto *wakeup = queue.addWakeup([this] { record(7); });
    wakeup->raise();
    wakeup->raise();
    queue.async([this] { record(8); });
    // Must precede take(), whose sync would otherwise wait behind the blocked task.
    held.unlock();
    EXPECT_EQ(take(), (std::vector<int>{7, 8}));
}

TEST_F(SerialQueueTest, ShutdownDropsPendingWorkAndLaterSubmissions)
{
    queue.after(10ms, [this] { record(1); });
    queue.shutdown();
    queue.async([this] { record(2); });
    // After shutdown a sync has to return without running its task, and without blocking.
    queue.sync([this] { record(3); });
    std::lock_guard lock(mutex);
    EXPECT_TRUE(log.empty());
}

} // namespace
} // namespace cadro::capture
