/*
 * Tracks the open stream, the chunks not yet played and the current clip with plain counters. A
 * rebuild, an engine loss and a stop each raise the generation, so a completion that arrives late
 * for thrown-away chunks is ignored.
 */
#include "Cadro/practice/PracticePlayerState.h"

#include <algorithm>

namespace cadro::practice {

PracticePlayerState::Open PracticePlayerState::openStream(long long rate, long long channels, bool engineRunning)
{
    const auto format = PlaybackFormat::make(rate, channels);
    if (!format)
        return Open::Ignored;
    m_streamOpen = true;
    if (engineRunning && m_format == format)
        return Open::Reused;
    m_format.reset();
    m_pending = format;
    ++m_generation;
    m_outstanding = 0;
    return Open::Rebuild;
}

void PracticePlayerState::engineStarted(bool started)
{
    if (started)
        m_format = m_pending;
    m_pending.reset();
}

void PracticePlayerState::engineLost()
{
    m_format.reset();
    m_outstanding = 0;
    ++m_generation;
}

std::optional<std::uint32_t> PracticePlayerState::chunkFrames(std::size_t bytes) const
{
    if (!m_streamOpen || !m_format)
        return std::nullopt;
    const std::uint32_t frames = m_format->s16Frames(bytes);
    if (frames == 0)
        return std::nullopt;
    return frames;
}

std::uint64_t PracticePlayerState::scheduled()
{
    ++m_outstanding;
    return m_generation;
}

void PracticePlayerState::finishBuffers(std::uint64_t generation, std::uint64_t count)
{
    // The cap keeps the unsigned count from wrapping: 3 finished of 2 outstanding leaves 0.
    if (generation == m_generation)
        m_outstanding -= std::min(count, m_outstanding);
}

void PracticePlayerState::endStream()
{
    // Chunks still queued keep isPlaying() true until their completions arrive.
    m_streamOpen = false;
}

std::uint64_t PracticePlayerState::startClip()
{
    // Identities start at 1, as 0 stands for no clip, and stop() keeps m_lastClip, so the late end
    // of an old clip can't clear a new one.
    m_clip = ++m_lastClip;
    return m_clip;
}

void PracticePlayerState::clipFinished(std::uint64_t clip)
{
    if (clip != 0 && clip == m_clip)
        m_clip = 0;
}

void PracticePlayerState::stop()
{
    m_format.reset();
    m_pending.reset();
    m_streamOpen = false;
    m_outstanding = 0;
    ++m_generation;
    m_clip = 0;
}

} // namespace cadro::practice
