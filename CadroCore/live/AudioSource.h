#pragma once

#include <cstdint>
#include <optional>

namespace cadro {

// Which stream an audio frame belongs to; the raw value is the frame's tag byte on the wire.
enum class AudioSource : std::uint8_t {
    Mic = 1,    // the user's microphone
    System = 2, // the meeting's system audio
};

inline std::optional<AudioSource> audioSourceFromRaw(std::uint8_t raw)
{
    switch (raw) {
    case 1: return AudioSource::Mic;
    case 2: return AudioSource::System;
    default: return std::nullopt;
    }
}

} // namespace cadro
