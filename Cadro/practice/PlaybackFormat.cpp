/*
 * Checks stream formats, counts 16-bit frames and converts their samples to float.
 */
#include "Cadro/practice/PlaybackFormat.h"

#include <algorithm>
#include <limits>

namespace cadro::practice {

std::optional<PlaybackFormat> PlaybackFormat::make(long long rate, long long channels)
{
    // Compared before narrowing, so a negative or huge value cannot wrap into the valid range.
    if (rate < kMinRate || rate > kMaxRate || channels < 1 || channels > kMaxChannels)
        return std::nullopt;
    return PlaybackFormat{std::uint32_t(rate), std::uint32_t(channels)};
}

std::uint32_t PlaybackFormat::s16Frames(std::size_t bytes) const
{
    if (channels == 0)
        return 0;
    // Ten bytes of stereo give 10 / 4 = 2 frames; counts beyond 32 bits are capped.
    return std::uint32_t(std::min<std::size_t>(bytes / (std::size_t(channels) * 2),
                                               std::numeric_limits<std::uint32_t>::max()));
}

void s16leToFloat(const char *bytes, std::size_t samples, float *out) noexcept
{
    constexpr float scale = 1.0f / 32768.0f;
    // Unsigned, so a low byte of 0x80 or more is not sign-extended over the high one. Bytes 00 C0
    // give 0xC000, -16384, then -0.5.
    const auto *b = reinterpret_cast<const unsigned char *>(bytes);
    for (std::size_t i = 0; i < samples; ++i) {
        // Assembled byte by byte: the chunk has no alignment and the order is fixed.
        const auto v = std::int16_t(std::uint16_t(b[2 * i] | (b[2 * i + 1] << 8)));
        out[i] = float(v) * scale;
    }
}

} // namespace cadro::practice
