#pragma once

#include "Cadro/capture/CaptureFormat.h"
#include "Cadro/capture/MeetingCaptureError.h"
#include "CadroCore/common/Expected.h"

#include <cstdint>
#include <memory>
#include <vector>

struct SpeexResamplerState_;

namespace cadro::capture {

// Turns blocks of one source format into 16 kHz signed 16-bit mono. PipeWire usually
// hands us that format already and the block is copied as it is; another rate goes
// through a speexdsp resampler whose filter state carries over from block to block.
class Converter {
public:
    enum class Mix {
        FirstChannel, // the microphone: only channel 0 is used
        Mean,         // system audio: the mean of all channels
    };

    static Expected<std::unique_ptr<Converter>, MeetingCaptureError> create(const CaptureFormat &source, Mix mix);
    ~Converter();
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;

    const CaptureFormat &source() const { return m_source; }

    // Appends the converted samples of `frames` interleaved source frames to `out`.
    void convert(const void *data, std::uint32_t frames, std::vector<std::int16_t> &out);

    // The mono mixdown of interleaved float frames (exposed for tests): the mean of all
    // channels, or channel 0 alone.
    static void toMono(const CaptureFormat &format, Mix mix, const void *data, std::uint32_t frames,
                       std::vector<float> &out);

private:
    Converter(const CaptureFormat &source, Mix mix, SpeexResamplerState_ *resampler);

    CaptureFormat m_source;
    Mix m_mix;
    SpeexResamplerState_ *m_resampler = nullptr;
    std::vector<float> m_mono;
    std::vector<float> m_resampled;
};

} // namespace cadro::capture
