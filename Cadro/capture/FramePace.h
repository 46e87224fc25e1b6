#pragma once

#include <cstdint>
#include <limits>

namespace cadro::capture {

// Tells a stream's real-time callback which of its blocks completes another 100 ms frame,
// counted in the stream's own rate from the first block of its generation, so that the
// processing queue is woken once per frame instead of once per block. One thread only; it
// neither allocates nor locks.
class FramePace {
public:
    static constexpr std::uint64_t kFramesPerSecond = 10;

    bool completesFrame(std::uint64_t generation, std::uint32_t rate, std::uint32_t frames) noexcept
    {
        if (rate == 0)
            return true;
        // A new run, or a new rate within one, counts afresh.
        if (generation != m_generation || rate != m_rate) {
            m_generation = generation;
            m_rate = rate;
            m_arrived = 0;
        }
        const std::uint64_t before = m_arrived * kFramesPerSecond / rate;
        m_arrived += frames;
        return m_arrived * kFramesPerSecond / rate > before;
    }

private:
    std::uint64_t m_generation = std::numeric_limits<std::uint64_t>::max();
    std::uint32_t m_rate = 0;
    std::uint64_t m_arrived = 0;
};

} // namespace cadro::capture
