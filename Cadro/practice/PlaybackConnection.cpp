/*
 * Sets up a PipeWire thread loop, context and core connection, and takes them down in reverse
 * order. Once the loop's thread runs, the core is touched only under PlaybackLoopLock. Loss of the
 * daemon arrives on that thread and is published through an atomic flag.
 */
#include "Cadro/practice/PlaybackConnection.h"

#include <pipewire/pipewire.h>

#include <cerrno>
#include <mutex>

namespace cadro::practice {

struct PlaybackConnection::Hook {
    spa_hook listener{};
};

std::shared_ptr<PlaybackConnection> PlaybackConnection::open()
{
    static std::once_flag once;
    std::call_once(once, [] { pw_init(nullptr, nullptr); });

    // Owned from the start, so that each early return runs the destructor, which releases only
    // what was made.
    std::shared_ptr<PlaybackConnection> c(new PlaybackConnection);
    c->m_hook = std::make_unique<Hook>();
    c->m_loop = pw_thread_loop_new("cadro-practice-audio", nullptr);
    if (!c->m_loop)
        return nullptr;
    c->m_context = pw_context_new(pw_thread_loop_get_loop(c->m_loop), nullptr, 0);
    if (!c->m_context)
        return nullptr;
    if (pw_thread_loop_start(c->m_loop) < 0)
        return nullptr;
    c->m_started = true;
    // Declared after c, so a failed connect releases the lock before the destructor stops the
    // loop.
    PlaybackLoopLock lock(c->m_loop);
    c->m_core = pw_context_connect(c->m_context, nullptr, 0);
    if (!c->m_core)
        return nullptr;
    // Static because the listener keeps a pointer to this table.
    static const pw_core_events events = [] {
        pw_core_events e{};
        e.version = PW_VERSION_CORE_EVENTS;
        e.error = &PlaybackConnection::onError;
        return e;
    }();
    pw_core_add_listener(c->m_core, &c->m_hook->listener, &events, c.get());
    return c;
}

PlaybackConnection::~PlaybackConnection()
{
    if (m_core) {
        PlaybackLoopLock lock(m_loop);
        spa_hook_remove(&m_hook->listener);
        pw_core_disconnect(m_core);
    }
    // The lock's scope has ended by here: stopping joins the loop's thread, which may need the
    // lock to finish.
    if (m_started)
        pw_thread_loop_stop(m_loop);
    if (m_context)
        pw_context_destroy(m_context);
    if (m_loop)
        pw_thread_loop_destroy(m_loop);
}

void PlaybackConnection::onError(void *data, unsigned id, int, int res, const char *)
{
    auto *c = static_cast<PlaybackConnection *>(data);
    // Errors of single streams reach their own listeners; this is the daemon going away.
    if (id == PW_ID_CORE && res == -EPIPE)
        c->m_lost.store(true, std::memory_order_release);
    pw_thread_loop_signal(c->m_loop, false);
}

PlaybackLoopLock::PlaybackLoopLock(pw_thread_loop *loop) : m_loop(loop)
{
    pw_thread_loop_lock(m_loop);
}

PlaybackLoopLock::~PlaybackLoopLock()
{
    pw_thread_loop_unlock(m_loop);
}

} // namespace cadro::practice
