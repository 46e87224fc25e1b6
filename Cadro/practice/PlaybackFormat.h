#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace cadro::practice {

// The layout of one playback stream: 32-bit float samples, channels interleaved, at the
// rate the audio came in. PipeWire's adapter converts it to the device; we never resample.
struct PlaybackFormat {
    // PipeWire carries at most 64 channels; rates outside this range are not audio any
    // device or resampler of the graph takes.
    static constexpr std::uint32_t kMaxChannels = 64;
    static constexpr std::uint32_t kMinRate = 1000;
    static constexpr std::uint32_t kMaxRate = 768000;

    std::uint32_t rate = 0;
    std::uint32_t channels = 0;

    // None when the graph cannot carry the format.
    static std::optional<PlaybackFormat> make(long long rate, long long channels);

    // Whole frames of signed 16-bit samples in `bytes`; a trailing partial frame is ignored.
    std::uint32_t s16Frames(std::size_t bytes) const;

    bool operator==(const PlaybackFormat &) const = default;
};

// Signed 16-bit little-endian samples to float: the sample divided by 32768, so -32768
// becomes -1.0 and 32767 becomes 32767/32768.
void s16leToFloat(const char *bytes, std::size_t samples, float *out) noexcept;

} // namespace cadro::practice
