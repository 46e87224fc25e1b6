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
//
// The two streams come in batches of their own sizes (100 ms of each when the engine
// drains once per frame), but the canceller only converges when it sees them as a
// sound card would give them: one block of reference, then the microphone block of the
// same moment. So the reference is held here and handed over block by block between
// the microphone's blocks, its newest block beside the newest microphone block.
class EchoCanceller {
public:
    static constexpr std::size_t kBlockSamples = 160; // 10 ms at 16 kHz
    // Reference held while no microphone audio comes; older blocks are handed over
    // unpaired, as the microphone cannot still be behind them.
    static constexpr std::size_t kMaxHeldFarBlocks = 30;

    static Expected<std::unique_ptr<EchoCanceller>, MeetingCaptureError> create();
    ~EchoCanceller();
    EchoCanceller(const EchoCanceller &) = delete;
    EchoCanceller &operator=(const EchoCanceller &) = delete;

    // The audio the speakers play, up to the moment of the microphone audio that the
    // next processNearEnd brings.
    void analyzeFarEnd(std::span<const std::int16_t> samples);
    // Appends the cleaned microphone samples to `out`, whole blocks only; the remainder
    // waits for the next call.
    void processNearEnd(std::span<const std::int16_t> samples, std::vector<std::int16_t> &out);

private:
    explicit EchoCanceller(std::unique_ptr<webrtc::AudioProcessing> apm);
    // Hands the oldest `blocks` held reference blocks to the canceller.
    void feedFarBlocks(std::size_t blocks);

    std::unique_ptr<webrtc::AudioProcessing> m_apm;
    std::vector<std::int16_t> m_far;  // reference not yet handed over
    std::size_t m_farUsed = 0;        // of m_far, the samples handed over already
    std::vector<std::int16_t> m_near;
};

} // namespace cadro::capture
