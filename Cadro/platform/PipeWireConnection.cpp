/*
 * Runs a PipeWire connection on its own loop thread and lets other threads use it under Lock.
 * Opening builds loop, context and core in that order, and the destructor undoes whatever part was
 * reached. The core's callbacks run on the loop thread and signal the loop, which wakes a caller
 * in waitFor to test its condition again.
 */
#include "Cadro/platform/PipeWireConnection.h"

#include <pipewire/pipewire.h>

#include <cerrno>
#include <mutex>

namespace cadro::platform {

namespace {

// PipeWire's calls set errno on failure; a failure without one gets `fallback`.
int lastError(int fallback)
{
    return errno > 0 ? -errno : fallback;
}

} // namespace

struct PipeWireConnection::Hook {
    spa_hook listener{};
};

PipeWireConnection::PipeWireConnection() : m_hook(std::make_unique<Hook>()) {}

Expected<std::unique_ptr<PipeWireConnection>, int> PipeWireConnection::open(const char *threadName,
                                                                            LostHandler onLost, void *user)
{
    static std::once_flag once;
    std::call_once(once, [] { pw_init(nullptr, nullptr); });

    std::unique_ptr<PipeWireConnection> c(new PipeWireConnection);
    c->m_onLost = onLost;
    c->m_user = user;
    errno = 0;
    c->m_loop = pw_thread_loop_new(threadName, nullptr);
    if (!c->m_loop)
        return Unexpected{lastError(-ENOMEM)};
    c->m_context = pw_context_new(pw_thread_loop_get_loop(c->m_loop), nullptr, 0);
    if (!c->m_context)
        return Unexpected{lastError(-ENOMEM)};
    if (int res = pw_thread_loop_start(c->m_loop); res < 0)
        return Unexpected{res};
    c->m_started = true;
    // Declared after c, so a failed return unlocks before c's destructor stops the loop, which
    // must not happen under the lock.
    Lock lock(*c);
    errno = 0;
    c->m_core = pw_context_connect(c->m_context, nullptr, 0);
    if (!c->m_core)
        return Unexpected{lastError(-ECONNREFUSED)};
    static const pw_core_events events = [] {
        pw_core_events e{};
        e.version = PW_VERSION_CORE_EVENTS;
        e.done = &PipeWireConnection::onDone;
        e.error = &PipeWireConnection::onError;
        return e;
    }();
    // The listener keeps the raw pointer and the hook's address; both stay valid when the
    // unique_ptr is moved out.
    pw_core_add_listener(c->m_core, &c->m_hook->listener, &events, c.get());
    return c;
}

PipeWireConnection::~PipeWireConnection()
{
    if (m_core) {
        Lock lock(*this);
        spa_hook_remove(&m_hook->listener);
        pw_core_disconnect(m_core);
    }
    // Stopping joins the loop thread, so the lock is released first: a callback waiting for it
    // would otherwise never end.
    if (m_started)
        pw_thread_loop_stop(m_loop);
    if (m_context)
        pw_context_destroy(m_context);
    if (m_loop)
        pw_thread_loop_destroy(m_loop);
}

void PipeWireConnection::sync(void (*onDone)(void *), void *user)
{
    m_doneHandler = onDone;
    m_doneUser = user;
    // Needs the loop locked, so that onDone cannot run before the sequence number is stored. A
    // second sync replaces the first one's handler.
    m_syncSeq = pw_core_sync(m_core, PW_ID_CORE, 0);
}

bool PipeWireConnection::waitFor(const std::function<bool()> &ready, std::chrono::nanoseconds timeout)
{
    timespec deadline{};
    pw_thread_loop_get_time(m_loop, &deadline, timeout.count());
    while (!ready() && !lost()) {
        // The wait gives up the lock while it sleeps, so the caller must hold it. The deadline is
        // absolute: early wake-ups do not extend it.
        if (pw_thread_loop_timed_wait_full(m_loop, &deadline) != 0)
            break;
    }
    return ready();
}

void PipeWireConnection::onDone(void *data, unsigned id, int seq)
{
    auto *c = static_cast<PipeWireConnection *>(data);
    if (id == PW_ID_CORE && seq == c->m_syncSeq && c->m_doneHandler)
        c->m_doneHandler(c->m_doneUser);
    pw_thread_loop_signal(c->m_loop, false);
}

// The exchange lets the loss handler run only once; m_lost is set before the signal, so a woken
// waitFor sees it and ends.
void PipeWireConnection::onError(void *data, unsigned id, int, int res, const char *)
{
    auto *c = static_cast<PipeWireConnection *>(data);
    // Errors of single objects reach their own listeners; on the core itself, a broken pipe
    // is the daemon going away.
    if (id == PW_ID_CORE && res == -EPIPE && !c->m_lost.exchange(true, std::memory_order_acq_rel) && c->m_onLost)
        c->m_onLost(c->m_user);
    pw_thread_loop_signal(c->m_loop, false);
}

PipeWireConnection::Lock::Lock(const PipeWireConnection &connection) : m_loop(connection.m_loop)
{
    pw_thread_loop_lock(m_loop);
}

PipeWireConnection::Lock::~Lock()
{
    pw_thread_loop_unlock(m_loop);
}

} // namespace cadro::platform
