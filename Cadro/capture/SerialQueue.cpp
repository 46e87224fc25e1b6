/*
 * Runs tasks, timers and registered wake-ups one at a time on a worker thread. Submitters put an
 * item into a map sorted by due time, or a raised wake-up into a separate list, and signal the
 * condition variable. run() takes raised wake-ups first, then the earliest item once the clock has
 * reached it. The mutex in State guards both collections and is released while a task runs, so the
 * task can submit or cancel work itself.
 */
#include "Cadro/capture/SerialQueue.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace cadro::capture {

namespace {
// Equal due times fall back to submission order: (5 ms, 7) sorts before (5 ms, 8), and both before
// (6 ms, 2).
struct Key {
    LiveClock::Duration due;
    quint64 sequence;
    bool operator<(const Key &o) const { return due != o.due ? due < o.due : sequence < o.sequence; }
};
struct Item {
    SerialQueue::TimerId id = 0; // 0 for plain tasks
    SerialQueue::Duration interval{0};
    std::shared_ptr<SerialQueue::Task> task;
};
} // namespace

struct SerialQueue::State {
    std::shared_ptr<const LiveClock> clock;
    std::mutex mutex;
    std::condition_variable cv;
    std::map<Key, Item> items;
    std::vector<Wakeup *> raised; // capacity reserved for every wake-up: no allocation on raise
    std::deque<std::unique_ptr<Wakeup>> wakeups;
    quint64 sequence = 0;
    TimerId nextTimer = 1;
    bool stopping = false;
    std::thread::id worker;
    std::thread thread;
    bool running = false; // the worker is inside a task

    // The caller holds the mutex. The sequence number makes each key unique, so items with the
    // same due time can't displace each other.
    void push(Duration due, Item item)
    {
        items.emplace(Key{due, sequence++}, std::move(item));
    }
};

SerialQueue::SerialQueue(QString label, std::shared_ptr<const LiveClock> clock)
    : m_label(std::move(label)), m_state(std::make_shared<State>())
{
    m_state->clock = std::move(clock);
    m_state->thread = std::thread(&SerialQueue::run, m_state);
    std::lock_guard lock(m_state->mutex);
    m_state->worker = m_state->thread.get_id();
}

SerialQueue::~SerialQueue()
{
    shutdown();
}

void SerialQueue::close()
{
    {
        std::lock_guard lock(m_state->mutex);
        m_state->stopping = true;
        m_state->items.clear();
        m_state->raised.clear();
    }
    m_state->cv.notify_all();
}

void SerialQueue::shutdown()
{
    {
        std::lock_guard lock(m_state->mutex);
        if (m_state->stopping && !m_state->thread.joinable())
            return;
    }
    close();
    if (!m_state->thread.joinable())
        return;
    // A task that releases the last owner of this queue ends up here on the worker itself.
    if (isCurrent())
        m_state->thread.detach();
    else
        m_state->thread.join();
}

bool SerialQueue::isCurrent() const
{
    return std::this_thread::get_id() == m_state->thread.get_id();
}

// Holds its own reference to the state, so a worker detached by shutdown() can finish its task and
// leave the loop after the queue object is gone.
void SerialQueue::run(std::shared_ptr<State> s)
{
    std::unique_lock lock(s->mutex);
    for (;;) {
        if (s->stopping)
            return;
        if (!s->raised.empty()) {
            Wakeup *w = s->raised.front();
            s->raised.erase(s->raised.begin());
            // Cleared before running, so a raise during the task runs it once more.
            w->m_raised.store(false);
            s->running = true;
            lock.unlock();
            w->m_task();
            lock.lock();
            s->running = false;
            continue;
        }
        if (s->items.empty()) {
            s->cv.wait(lock);
            continue;
        }
        const auto now = s->clock->now();
        auto first = s->items.begin();
        if (first->first.due > now) {
            s->cv.wait_for(lock, first->first.due - now);
            continue;
        }
        Item item = std::move(first->second);
        const Duration due = first->first.due;
        s->items.erase(first);
        // The next run counts from the due time, not from now, so lateness doesn't add up: at a
        // 100 ms interval, a run due at 100 that starts at 130 is followed by one due at 200.
        if (item.id != 0 && item.interval > Duration::zero())
            s->push(due + item.interval, item); // re-armed before running, so cancel() from the task works
        auto task = item.task;
        s->running = true;
        lock.unlock();
        (*task)();
        task.reset();
        lock.lock();
        s->running = false;
    }
}

void SerialQueue::async(Task task)
{
    {
        std::lock_guard lock(m_state->mutex);
        if (m_state->stopping)
            return;
        m_state->push(m_state->clock->now(), Item{0, {}, std::make_shared<Task>(std::move(task))});
    }
    m_state->cv.notify_one();
}

void SerialQueue::sync(const Task &task)
{
    if (isCurrent()) {
        task();
        return;
    }
    std::mutex doneMutex;
    std::condition_variable doneCv;
    bool done = false;
    bool accepted = false;
    {
        std::lock_guard lock(m_state->mutex);
        if (!m_state->stopping) {
            accepted = true;
            // The lambda refers to locals of this call, so sync() must not return while it may
            // still run. It notifies with doneMutex held, so the caller can't leave and destroy
            // the condition variable during the call.
            m_state->push(m_state->clock->now(), Item{0, {}, std::make_shared<Task>([&] {
                task();
                std::lock_guard l(doneMutex);
                done = true;
                doneCv.notify_one();
            })});
        }
    }
    if (!accepted)
        return;
    m_state->cv.notify_one();
    std::unique_lock l(doneMutex);
    // A shutdown drops the task; the bounded waits notice that and give up.
    while (!done) {
        doneCv.wait_for(l, std::chrono::milliseconds(50));
        if (done)
            break;
        std::lock_guard lock(m_state->mutex);
        // Closing clears the pending items, so with no task running the lambda has either finished
        // or will never start. A task still running may be this one, so the wait goes on.
        if (m_state->stopping && !m_state->running)
            break;
    }
}

SerialQueue::TimerId SerialQueue::after(Duration delay, Task task)
{
    TimerId id;
    {
        std::lock_guard lock(m_state->mutex);
        if (m_state->stopping)
            return 0;
        id = m_state->nextTimer++;
        // A negative delay counts as zero; otherwise the task would sort ahead of work already
        // queued for now.
        m_state->push(m_state->clock->now() + std::max(delay, Duration::zero()),
                      Item{id, Duration::zero(), std::make_shared<Task>(std::move(task))});
    }
    m_state->cv.notify_one();
    return id;
}

SerialQueue::TimerId SerialQueue::every(Duration interval, Task task)
{
    TimerId id;
    {
        std::lock_guard lock(m_state->mutex);
        if (m_state->stopping)
            return 0;
        id = m_state->nextTimer++;
        m_state->push(m_state->clock->now() + interval,
                      Item{id, interval, std::make_shared<Task>(std::move(task))});
    }
    m_state->cv.notify_one();
    return id;
}

void SerialQueue::cancel(TimerId id)
{
    // Plain tasks carry id 0, so without this check cancel(0) would remove one of them.
    if (id == 0)
        return;
    std::lock_guard lock(m_state->mutex);
    // Due time is the sort key, so finding an id takes a linear search. One match is enough, as
    // run() removes a timer's entry before re-arming it.
    for (auto it = m_state->items.begin(); it != m_state->items.end(); ++it) {
        if (it->second.id == id) {
            m_state->items.erase(it);
            return;
        }
    }
}

SerialQueue::Wakeup *SerialQueue::addWakeup(Task task)
{
    std::lock_guard lock(m_state->mutex);
    auto w = std::unique_ptr<Wakeup>(new Wakeup(std::move(task)));
    w->m_queue = m_state.get();
    m_state->wakeups.push_back(std::move(w));
    // A wake-up's flag stays set until the worker takes it off the list, so it is listed at most
    // once. One slot per wake-up is therefore enough for raise() never to grow the vector.
    m_state->raised.reserve(m_state->wakeups.size());
    return m_state->wakeups.back().get();
}

void SerialQueue::Wakeup::raise() noexcept
{
    if (m_raised.exchange(true))
        return;
    {
        std::lock_guard lock(m_queue->mutex);
        if (m_queue->stopping)
            return;
        m_queue->raised.push_back(this);
    }
    m_queue->cv.notify_one();
}

} // namespace cadro::capture
