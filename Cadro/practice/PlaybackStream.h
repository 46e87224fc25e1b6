#pragma once

#include "Cadro/practice/ChunkRing.h"
#include "Cadro/practice/PlaybackFormat.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <string>

struct pw_stream;

namespace cadro::practice {

class PlaybackConnection;

// One PipeWire playback stream to the default output, fed from a ChunkRing on PipeWire's
// real-time thread.
//
// "Played back" is decided there from the stream's timing: the frames handed to the graph
// so far, minus what still waits in our buffers, in the adapter's resampler and on the way
// to the device (pw_time's queued, buffered and delay), is the position the device has
// played up to. A chunk whose last frame lies before that position is retired, which the
// player reads through the ring's atomic counter.
class PlaybackStream {
public:
    struct Options {
        std::string nodeName;
        std::size_t capacity = 4096; // chunks that may wait in the ring
        // How long the graph may take to link the stream and agree on its format.
        std::chrono::milliseconds startTimeout{2000};
    };

    // Connects and waits for the format; none when that fails or times out (the caller
    // treats it as an engine that failed to start).
    static std::unique_ptr<PlaybackStream> open(std::shared_ptr<PlaybackConnection> connection,
                                                const PlaybackFormat &format, const Options &options);
    // Destroys the stream; on return the process callback no longer runs.
    ~PlaybackStream();
    PlaybackStream(const PlaybackStream &) = delete;
    PlaybackStream &operator=(const PlaybackStream &) = delete;

    const PlaybackFormat &format() const { return m_format; }
    ChunkRing &ring() { return m_ring; }
    const ChunkRing &ring() const { return m_ring; }
    // The stream failed or its connection was lost: nothing queued will play.
    bool failed() const;

private:
    PlaybackStream(std::shared_ptr<PlaybackConnection> connection, const PlaybackFormat &format, std::size_t capacity);

    static void onStateChanged(void *data, int old, int state, const char *error);
    static void onParamChanged(void *data, std::uint32_t id, const struct spa_pod *param);
    static void onProcess(void *data);
    void destroy();

    std::shared_ptr<PlaybackConnection> m_connection;
    PlaybackFormat m_format;
    ChunkRing m_ring;
    pw_stream *m_stream = nullptr;
    struct Hook;
    std::unique_ptr<Hook> m_hook;
    std::atomic<int> m_state{0};
    std::atomic<bool> m_hasFormat{false};
};

} // namespace cadro::practice
