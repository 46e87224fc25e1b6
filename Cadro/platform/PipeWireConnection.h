#pragma once

#include "CadroCore/common/Expected.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

struct pw_thread_loop;
struct pw_context;
struct pw_core;

namespace cadro::platform {

// One connection to the PipeWire daemon with a thread of its own: the thread loop, its
// context and the core. Objects made on it (streams, registries, metadata) are touched with
// the loop locked, and their callbacks run on its thread.
//
// A connection whose daemon went away stays lost; a fresh one reaches a daemon that came
// back, so its users open one per run rather than keeping one for ever.
class PipeWireConnection {
public:
    // Runs on the loop's thread, once, when the daemon goes away.
    using LostHandler = void (*)(void *user);

    // Fails with PipeWire's negative error code when the loop cannot start or the daemon
    // cannot be reached.
    static Expected<std::unique_ptr<PipeWireConnection>, int> open(const char *threadName,
                                                                   LostHandler onLost = nullptr,
                                                                   void *user = nullptr);
    ~PipeWireConnection();
    PipeWireConnection(const PipeWireConnection &) = delete;
    PipeWireConnection &operator=(const PipeWireConnection &) = delete;

    pw_thread_loop *loop() const { return m_loop; }
    pw_context *context() const { return m_context; }
    pw_core *core() const { return m_core; }
    bool lost() const { return m_lost.load(std::memory_order_acquire); }

    // With the loop locked: a round trip to the daemon. `onDone` runs on the loop's thread
    // once everything the daemon sent before its answer has been seen; a later sync
    // replaces it.
    void sync(void (*onDone)(void *), void *user);

    // With the loop locked: waits until `ready` holds, the daemon is lost or `timeout`
    // passes, checking at each signal of the loop (every event of the connection and of
    // the objects of its users that signal). True when `ready` held.
    bool waitFor(const std::function<bool()> &ready, std::chrono::nanoseconds timeout);

    // The loop's lock, held for a scope.
    class Lock {
    public:
        explicit Lock(const PipeWireConnection &connection);
        ~Lock();
        Lock(const Lock &) = delete;
        Lock &operator=(const Lock &) = delete;

    private:
        pw_thread_loop *m_loop;
    };

private:
    PipeWireConnection();
    static void onDone(void *data, unsigned id, int seq);
    static void onError(void *data, unsigned id, int seq, int res, const char *message);

    pw_thread_loop *m_loop = nullptr;
    pw_context *m_context = nullptr;
    pw_core *m_core = nullptr;
    bool m_started = false;
    std::atomic<bool> m_lost{false};
    LostHandler m_onLost = nullptr;
    void *m_user = nullptr;
    int m_syncSeq = -1;
    void (*m_doneHandler)(void *) = nullptr;
    void *m_doneUser = nullptr;
    // The core's listener (a spa_hook), kept out of this header with the PipeWire headers.
    struct Hook;
    std::unique_ptr<Hook> m_hook;
};

} // namespace cadro::platform
