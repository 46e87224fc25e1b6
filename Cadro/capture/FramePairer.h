#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

namespace cadro::capture {

// Cuts converted microphone samples into 100 ms frames and pairs each with 100 ms of
// system audio. The microphone sets the pace; the system buffer is bounded, primed once
// per run and trimmed slowly when it runs ahead, so the two streams stay aligned.
class FramePairer {
public:
    static constexpr std::size_t kFrameSamples = 1600;   // 100 ms at 16 kHz
    static constexpr std::size_t kSystemLimit = 32000;   // 2 s: above this after an append...
    static constexpr std::size_t kSystemKeep = 8000;     // ...only the newest 0.5 s stay
    static constexpr std::size_t kTrimAbove = 8000;      // backlog kept after pairing
    static constexpr std::size_t kMaxTrimPerFrame = 160; // at most 10 ms dropped per frame

    using Frame = std::span<const std::int16_t, kFrameSamples>;

    void reset();
    void appendSystem(std::span<const std::int16_t> samples);
    // Calls deliver(micFrame, systemFrame) for every full microphone frame.
    template <class Deliver>
    void appendMic(std::span<const std::int16_t> samples, Deliver &&deliver);

    std::size_t micSamples() const { return m_mic.size(); }
    std::size_t systemSamples() const { return m_system.size(); }
    bool systemPrimed() const { return m_primed; }

private:
    // Fills m_systemFrame for the next pair.
    void takeSystemFrame();

    std::vector<std::int16_t> m_mic;
    std::vector<std::int16_t> m_system;
    bool m_primed = false;
    std::int16_t m_micFrame[kFrameSamples] = {};
    std::int16_t m_systemFrame[kFrameSamples] = {};
};

template <class Deliver>
void FramePairer::appendMic(std::span<const std::int16_t> samples, Deliver &&deliver)
{
    m_mic.insert(m_mic.end(), samples.begin(), samples.end());
    std::size_t used = 0;
    while (m_mic.size() - used >= kFrameSamples) {
        std::copy_n(m_mic.begin() + std::ptrdiff_t(used), kFrameSamples, m_micFrame);
        used += kFrameSamples;
        takeSystemFrame();
        deliver(Frame(m_micFrame, kFrameSamples), Frame(m_systemFrame, kFrameSamples));
    }
    m_mic.erase(m_mic.begin(), m_mic.begin() + std::ptrdiff_t(used));
}

} // namespace cadro::capture
