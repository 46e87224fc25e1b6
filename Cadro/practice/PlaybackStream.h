#pragma once

#include "Cadro/practice/ChunkRing.h"
#include "Cadro/practice/PlaybackFormat.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <string>

struct pw_stream;
struct spa_source;
struct spa_pod;

namespace cadro::platform {
class PipeWireConnection;
}

namespace cadro::practice {

// One PipeWire playback stream to the default output, fed from a ChunkRing on PipeWire's
// real-time thread.
//
// "Played back" is decided there from the stream's timing: the frames handed to the graph
// so far, minus what still waits in our buffers, in the adapter's resampler and on the way
// to the device (pw_time's queued, buffered and delay), is the position the device has
// played up to. A chunk whose last frame lies before that position is retired, which the
// player reads through the ring's atomic counter.
//
// Opening never waits for the graph: the stream is made and connected under the loop's lock
// and returns at once. Linking, the format and the start deadline all happen on PipeWire's
// loop; chunks pushed meanwhile wait in the ring and play once the stream is linked. A
// stream the graph has not linked by the deadline is disconnected there and counts as failed.
class PlaybackStream {
public:
    struct Options {
        std::string nodeName;
        std::size_t capacity = 4096; // chunks that may wait in the ring
        // How long the graph may take to link the stream and agree on its format.
        std::chrono::milliseconds startTimeout{2000};
        // Frames that may wait in the ring unplayed; a chunk past them is refused.
        std::uint64_t maxQueuedFrames = ChunkRing::unbounded;
    };

    // Makes and connects the stream without waiting for the graph; none when the
    // connection is gone or PipeWire refuses the stream at once (the caller treats it as an
    // engine that failed to start).
    static std::unique_ptr<PlaybackStream> open(std::shared_ptr<platform::PipeWireConnection> connection,
                                                const PlaybackFormat &format, const Options &options);
    // Destroys the stream; on return the process callback no longer runs. Waits only for
    // the loop's lock, never for the graph.
    ~PlaybackStream();
    PlaybackStream(const PlaybackStream &) = delete;
    PlaybackStream &operator=(const PlaybackStream &) = delete;

    const PlaybackFormat &format() const { return m_format; }
    ChunkRing &ring() { return m_ring; }
    const ChunkRing &ring() const { return m_ring; }
    // The graph linked the stream and agreed on its format: what is queued plays.
    bool started() const { return m_hasFormat.load(std::memory_order_acquire); }
    // The stream failed, was not linked by its deadline, or its connection was lost:
    // nothing queued will play.
    bool failed() const;

private:
    PlaybackStream(std::shared_ptr<platform::PipeWireConnection> connection, const PlaybackFormat &format, const Options &options);

    static void onStateChanged(void *data, int old, int state, const char *error);
    static void onParamChanged(void *data, std::uint32_t id, const struct spa_pod *param);
    static void onProcess(void *data);
    static void onStartDeadline(void *data, std::uint64_t expirations);
    void destroy();

    std::shared_ptr<platform::PipeWireConnection> m_connection;
    PlaybackFormat m_format;
    ChunkRing m_ring;
    pw_stream *m_stream = nullptr;
    struct Hook;
    std::unique_ptr<Hook> m_hook;
    spa_source *m_deadline = nullptr; // the start deadline's timer on the loop
    std::atomic<int> m_state{0};
    std::atomic<bool> m_hasFormat{false};
    std::atomic<bool> m_timedOut{false};
};

} // namespace cadro::practice
