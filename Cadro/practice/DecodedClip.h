#pragma once

#include "Cadro/practice/PlaybackFormat.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace cadro::practice {

// A clip decoded whole: interleaved float samples in the format they were stored in.
struct DecodedClip {
    PlaybackFormat format;
    std::vector<float> samples;

    std::size_t frames() const { return format.channels ? samples.size() / format.channels : 0; }
};

// Collects decoded samples up to a limit, so that a small file that claims or decodes to
// hours of audio cannot exhaust memory: what lies past the limit is not played.
class ClipCollector {
public:
    // Ten minutes: far beyond any spoken reply or voice preview.
    static constexpr std::uint32_t kMaxSeconds = 600;

    explicit ClipCollector(const PlaybackFormat &format)
        : m_clip{format, {}}, m_limit(std::size_t(format.rate) * kMaxSeconds * format.channels)
    {
    }

    const PlaybackFormat &format() const { return m_clip.format; }
    // Whether the limit has been reached; decoding can stop.
    bool full() const { return m_clip.samples.size() >= m_limit; }
    // Appends `count` samples, each produced by `sample(i)`.
    template <class F>
    void append(std::size_t count, F &&sample)
    {
        const std::size_t at = m_clip.samples.size();
        count = std::min(count, m_limit - std::min(m_limit, at));
        m_clip.samples.resize(at + count);
        for (std::size_t i = 0; i < count; ++i)
            m_clip.samples[at + i] = float(sample(i));
    }
    // The clip, whole frames only; none when nothing was decoded.
    std::optional<DecodedClip> finish() &&
    {
        m_clip.samples.resize(m_clip.frames() * m_clip.format.channels);
        if (m_clip.samples.empty())
            return std::nullopt;
        return std::move(m_clip);
    }

private:
    DecodedClip m_clip;
    std::size_t m_limit;
};

} // namespace cadro::practice
