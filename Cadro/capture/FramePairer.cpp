#include "Cadro/capture/FramePairer.h"

#include <algorithm>

namespace cadro::capture {

void FramePairer::reset()
{
    m_mic.clear();
    m_system.clear();
    m_primed = false;
}

void FramePairer::appendSystem(std::span<const std::int16_t> samples)
{
    m_system.insert(m_system.end(), samples.begin(), samples.end());
    // Without microphone frames nothing drains the buffer; keep only the newest half second.
    if (m_system.size() > kSystemLimit)
        m_system.erase(m_system.begin(), m_system.end() - std::ptrdiff_t(kSystemKeep));
}

void FramePairer::takeSystemFrame()
{
    std::fill(std::begin(m_systemFrame), std::end(m_systemFrame), std::int16_t(0));
    // Silent until the buffer has once held a whole frame, so the first frames of a run
    // are not a trickle of partial ones.
    if (!m_primed) {
        if (m_system.size() < kFrameSamples)
            return;
        m_primed = true;
    }
    const std::size_t k = std::min(m_system.size(), kFrameSamples);
    if (k == 0)
        return;
    std::copy_n(m_system.begin(), k, m_systemFrame);
    m_system.erase(m_system.begin(), m_system.begin() + std::ptrdiff_t(k));
    // The two clocks drift apart; shed a backlog by at most 10 ms per frame, inaudibly.
    if (m_system.size() > kTrimAbove) {
        const std::size_t trim = std::min(m_system.size(), kTrimAbove + kMaxTrimPerFrame) - kTrimAbove;
        m_system.erase(m_system.begin(), m_system.begin() + std::ptrdiff_t(trim));
    }
}

} // namespace cadro::capture
