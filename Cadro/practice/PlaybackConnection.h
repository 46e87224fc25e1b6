#pragma once

#include <atomic>
#include <memory>

struct pw_thread_loop;
struct pw_context;
struct pw_core;

namespace cadro::practice {

// One connection of the player to the PipeWire daemon, with its own thread. Shared by the
// player's streams, each of which keeps it alive until the stream is gone.
class PlaybackConnection {
public:
    // None when the daemon cannot be reached (or PipeWire cannot start a thread).
    static std::shared_ptr<PlaybackConnection> open();
    ~PlaybackConnection();
    PlaybackConnection(const PlaybackConnection &) = delete;
    PlaybackConnection &operator=(const PlaybackConnection &) = delete;

    pw_thread_loop *loop() const { return m_loop; }
    pw_context *context() const { return m_context; }
    pw_core *core() const { return m_core; }
    // The daemon went away; nothing on this connection will play again.
    bool lost() const { return m_lost.load(std::memory_order_acquire); }

private:
    PlaybackConnection() = default;
    static void onError(void *data, unsigned id, int seq, int res, const char *message);

    pw_thread_loop *m_loop = nullptr;
    pw_context *m_context = nullptr;
    pw_core *m_core = nullptr;
    bool m_started = false;
    std::atomic<bool> m_lost{false};
    struct Hook;
    std::unique_ptr<Hook> m_hook;
};

// The thread loop's lock, held for a scope.
class PlaybackLoopLock {
public:
    explicit PlaybackLoopLock(pw_thread_loop *loop);
    ~PlaybackLoopLock();
    PlaybackLoopLock(const PlaybackLoopLock &) = delete;
    PlaybackLoopLock &operator=(const PlaybackLoopLock &) = delete;

private:
    pw_thread_loop *m_loop;
};

} // namespace cadro::practice
