#pragma once

#include "CadroCore/common/LiveClock.h"

#include <QString>
#include <atomic>
#include <functional>
#include <memory>

namespace cadro::capture {

// One worker thread running tasks in submission order, with delayed tasks and repeating
// timers on an injected monotonic clock. A delayed task is ordered by its due time, so
// once the clock has reached a deadline, the timer runs before any task submitted after.
class SerialQueue {
    struct State;

public:
    using Task = std::function<void()>;
    using Duration = LiveClock::Duration;
    using TimerId = quint64;

    // A task registered once and woken from any thread, real-time ones included: raise()
    // neither allocates nor blocks beyond a short critical section. A raised wake-up runs
    // before any task submitted after the raise; raising again before it ran is a no-op.
    class Wakeup {
    public:
        void raise() noexcept;

    private:
        friend class SerialQueue;
        explicit Wakeup(Task task) : m_task(std::move(task)) {}
        State *m_queue = nullptr;
        Task m_task;
        std::atomic<bool> m_raised = false;
    };

    SerialQueue(QString label, std::shared_ptr<const LiveClock> clock);
    // Drops tasks that have not run; waits for the running one (unless called from it).
    ~SerialQueue();
    SerialQueue(const SerialQueue &) = delete;
    SerialQueue &operator=(const SerialQueue &) = delete;

    const QString &label() const { return m_label; }
    bool isCurrent() const;

    void async(Task task);
    // Returns once the task has run; runs it in place when called from this queue, so a
    // task may call into code that synchronises with its own queue.
    void sync(const Task &task);
    TimerId after(Duration delay, Task task);
    // First run one interval from now, then every interval, until cancelled.
    TimerId every(Duration interval, Task task);
    void cancel(TimerId id);
    // Stops the worker: later submissions are dropped, sync() returns without running.
    void shutdown();
    // The first half of shutdown(), which never blocks: drops what has not run and refuses
    // later work; the running task, if any, finishes on its own.
    void close();

    // The queue owns the wake-up; it stays valid for the queue's life.
    Wakeup *addWakeup(Task task);

private:
    static void run(std::shared_ptr<State> state);

    QString m_label;
    std::shared_ptr<State> m_state;
};

} // namespace cadro::capture
