#pragma once

#include "Cadro/practice/PlaybackFormat.h"

#include <cstdint>
#include <optional>

namespace cadro::practice {

// The player's bookkeeping without any audio: whether a stream is open, how many of its
// chunks have not been played back yet, the generation that rebuilds and stops raise, and
// which clip is current. Not thread-safe: the player holds its lock around every call.
//
// Completions carry the generation their chunk was scheduled in; one of an older
// generation (a chunk thrown away by a rebuild or a stop) changes nothing.
class PracticePlayerState {
public:
    enum class Open {
        Ignored, // rate or channels out of range: nothing changed
        Reused,  // the running engine has this format; queued chunks stay queued
        Rebuild, // a new engine is to be made; report it with engineStarted()
    };

    // Opens a stream. `engineRunning` says whether the current engine still runs.
    Open openStream(long long rate, long long channels, bool engineRunning);
    // After Open::Rebuild: whether the new engine started. The stream counts as open
    // either way; without an engine its chunks are dropped.
    void engineStarted(bool started);
    // The running engine died: its chunks will never be played back, and later chunks are
    // dropped until a stream opens a new engine.
    void engineLost();

    // The frames of a chunk of `bytes`, or none when it is to be dropped (no open stream,
    // no engine, shorter than one frame).
    std::optional<std::uint32_t> chunkFrames(std::size_t bytes) const;
    // A chunk went to the engine; returns the generation its completion must carry.
    std::uint64_t scheduled();
    // `count` chunks of `generation` have been played back.
    void finishBuffers(std::uint64_t generation, std::uint64_t count = 1);
    void endStream();

    // A new clip replaces the current one; returns its identity.
    std::uint64_t startClip();
    // A clip ended; only the current one is cleared.
    void clipFinished(std::uint64_t clip);

    // Forgets the stream, its chunks and the clip; raises the generation.
    void stop();

    bool isPlaying() const { return m_streamOpen || m_outstanding > 0 || m_clip != 0; }
    bool streamOpen() const { return m_streamOpen; }
    bool hasEngine() const { return m_format.has_value(); }
    std::optional<PlaybackFormat> format() const { return m_format; }
    std::uint64_t outstanding() const { return m_outstanding; }
    std::uint64_t generation() const { return m_generation; }
    std::uint64_t clip() const { return m_clip; }

private:
    std::optional<PlaybackFormat> m_format; // present while an engine runs
    std::optional<PlaybackFormat> m_pending; // the format of a rebuild in progress
    bool m_streamOpen = false;
    std::uint64_t m_outstanding = 0;
    std::uint64_t m_generation = 0;
    std::uint64_t m_clip = 0;
    std::uint64_t m_lastClip = 0;
};

} // namespace cadro::practice
