#include "Cadro/practice/ChunkRing.h"

#include "Cadro/practice/PlaybackFormat.h"

#include <algorithm>
#include <cstring>

namespace cadro::practice {

ChunkRing::ChunkRing(std::uint32_t channels, std::size_t capacity, std::uint64_t maxQueuedFrames)
    : m_channels(std::max<std::uint32_t>(channels, 1)), m_slots(std::max<std::size_t>(capacity, 1)),
      m_maxQueuedFrames(maxQueuedFrames)
{
}

std::uint64_t ChunkRing::queuedFrames() const
{
    return m_pushedFrames - m_retiredFrames.load(std::memory_order_acquire);
}

ChunkRing::Slot *ChunkRing::claim()
{
    const std::uint64_t head = m_head.load(std::memory_order_relaxed);
    // A slot is free once the consumer has retired the chunk that used it last.
    if (head - m_retired.load(std::memory_order_acquire) >= m_slots.size())
        return nullptr;
    return &m_slots[head % m_slots.size()];
}

void ChunkRing::publish(std::uint32_t frames)
{
    m_pushedFrames += frames;
    m_head.store(m_head.load(std::memory_order_relaxed) + 1, std::memory_order_release);
    reclaim();
}

void ChunkRing::reclaim()
{
    if (m_maxQueuedFrames == unbounded || m_heldSamples / 2 / m_channels <= m_maxQueuedFrames)
        return;
    const std::uint64_t head = m_head.load(std::memory_order_relaxed);
    const std::uint64_t retired = m_retired.load(std::memory_order_acquire);
    // The consumer never reads a slot again once its chunk is retired. A slot still holds
    // chunk k only while no later chunk has taken it, that is from head - size on.
    const std::uint64_t size = m_slots.size();
    for (std::uint64_t k = std::max(m_reclaimed, head > size ? head - size : 0); k < retired; ++k) {
        std::vector<float> &samples = m_slots[k % size].samples;
        m_heldSamples -= samples.size();
        std::vector<float>().swap(samples);
    }
    m_reclaimed = std::max(m_reclaimed, retired);
}

bool ChunkRing::pushS16(const char *pcm, std::uint32_t frames)
{
    if (m_maxQueuedFrames != unbounded && frames > m_maxQueuedFrames - std::min(queuedFrames(), m_maxQueuedFrames))
        return false;
    Slot *slot = claim();
    if (!slot)
        return false;
    const std::size_t samples = std::size_t(frames) * m_channels;
    // Grows only; a slot's memory is reused by every later chunk that fits.
    if (slot->samples.size() < samples) {
        m_heldSamples += samples - slot->samples.size();
        slot->samples.resize(samples);
    }
    s16leToFloat(pcm, samples, slot->samples.data());
    slot->frames = frames;
    publish(frames);
    return true;
}

bool ChunkRing::pushFloat(std::vector<float> samples)
{
    Slot *slot = claim();
    if (!slot)
        return false;
    slot->frames = std::uint32_t(std::min<std::size_t>(samples.size() / m_channels, UINT32_MAX));
    m_heldSamples = m_heldSamples - slot->samples.size() + samples.size();
    slot->samples = std::move(samples);
    publish(slot->frames);
    return true;
}

void ChunkRing::retire(std::uint64_t played) noexcept
{
    std::uint64_t retired = m_retired.load(std::memory_order_relaxed);
    const std::uint64_t before = retired;
    std::uint64_t frames = 0;
    // Only chunks rendered to the end have a known end position.
    while (retired < m_cursor && m_slots[retired % m_slots.size()].end <= played)
        frames += m_slots[retired++ % m_slots.size()].frames;
    if (retired != before) {
        // The frames first: a producer that sees the chunk retired also sees its frames gone.
        m_retiredFrames.store(m_retiredFrames.load(std::memory_order_relaxed) + frames, std::memory_order_release);
        m_retired.store(retired, std::memory_order_release);
    }
}

void ChunkRing::render(float *out, std::uint32_t frames) noexcept
{
    const std::uint64_t head = m_head.load(std::memory_order_acquire);
    std::uint32_t done = 0;
    while (done < frames && m_cursor < head) {
        Slot &slot = m_slots[m_cursor % m_slots.size()];
        const std::uint32_t n = std::min(frames - done, slot.frames - m_offset);
        std::memcpy(out + std::size_t(done) * m_channels, slot.samples.data() + std::size_t(m_offset) * m_channels,
                    std::size_t(n) * m_channels * sizeof(float));
        done += n;
        m_offset += n;
        if (m_offset == slot.frames) {
            slot.end = m_rendered + done;
            m_offset = 0;
            ++m_cursor;
        }
    }
    if (done < frames)
        std::memset(out + std::size_t(done) * m_channels, 0, std::size_t(frames - done) * m_channels * sizeof(float));
    m_rendered += frames;
}

bool ChunkRing::drained() const noexcept
{
    return m_retired.load(std::memory_order_relaxed) == m_head.load(std::memory_order_acquire);
}

} // namespace cadro::practice
