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
    // Ten minutes of 48 kHz stereo (about 230 MB of samples), whatever the format: the
    // channels and rate come from the file, and 64 channels at a high rate would otherwise
    // allow gigabytes.
    static constexpr std::size_t kMaxSamples = std::size_t(kMaxSeconds) * 48000 * 2;

    // The samples a clip of this format may hold: ten minutes, within kMaxSamples.
    static std::size_t sampleLimit(const PlaybackFormat &format)
    {
        return std::min(std::size_t(format.rate) * kMaxSeconds * format.channels, kMaxSamples);
    }

    explicit ClipCollector(const PlaybackFormat &format) : m_clip{format, {}}, m_limit(sampleLimit(format)) {}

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
