#pragma once

#include "Cadro/capture/MeetingCaptureError.h"
#include "CadroCore/common/Expected.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace webrtc {
class AudioProcessing;
}

namespace cadro::capture {

// Removes from the microphone the meeting audio that the speakers play back into it,
// with WebRTC's audio processing in 10 ms blocks at 16 kHz. The system audio is the
// far-end reference; the delay between the two is estimated by the canceller itself.
class EchoCanceller {
public:
    static constexpr std::size_t kBlockSamples = 160; // 10 ms at 16 kHz

    static Expected<std::unique_ptr<EchoCanceller>, MeetingCaptureError> create();
    ~EchoCanceller();
    EchoCanceller(const EchoCanceller &) = delete;
    EchoCanceller &operator=(const EchoCanceller &) = delete;

    // The audio the speakers play.
    void analyzeFarEnd(std::span<const std::int16_t> samples);
    // Appends the cleaned microphone samples to `out`, whole blocks only; the remainder
    // waits for the next call.
    void processNearEnd(std::span<const std::int16_t> samples, std::vector<std::int16_t> &out);

private:
    explicit EchoCanceller(std::unique_ptr<webrtc::AudioProcessing> apm);

    std::unique_ptr<webrtc::AudioProcessing> m_apm;
    std::vector<std::int16_t> m_far;
    std::vector<std::int16_t> m_near;
};

} // namespace cadro::capture
