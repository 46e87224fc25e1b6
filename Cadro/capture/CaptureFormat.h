#pragma once

#include <cstdint>

namespace cadro::capture {

// The interleaved PCM layout of a block as the graph hands it to us.
struct CaptureFormat {
    enum class Sample : std::uint8_t { S16, F32 };

    Sample sample = Sample::S16;
    std::uint32_t rate = 16000;
    std::uint32_t channels = 1;

    std::uint32_t bytesPerFrame() const { return (sample == Sample::S16 ? 2u : 4u) * channels; }
    bool operator==(const CaptureFormat &) const = default;

    // The wire format: 16 kHz signed 16-bit mono.
    static constexpr CaptureFormat wire() { return {}; }

    // Packed into one word so a real-time thread can read it atomically.
    std::uint64_t pack() const { return std::uint64_t(rate) << 32 | std::uint64_t(channels) << 8 | std::uint64_t(sample); }
    static CaptureFormat unpack(std::uint64_t v)
    {
        return {Sample(v & 0xff), std::uint32_t(v >> 32), std::uint32_t((v >> 8) & 0xffffff)};
    }
};

} // namespace cadro::capture
