/*
 * Mixes each block down to mono float, resamples it when the source rate is not 16 kHz, then
 * rounds it to 16-bit integers; a block already in the wire format skips all of this and is
 * copied. The mono and resampled scratch vectors and the resampler's filter state stay in the
 * object between calls, so a converter belongs to one stream, whose blocks must come in order.
 */
#include "Cadro/capture/Converter.h"

#include <speex/speex_resampler.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace cadro::capture {

namespace {
constexpr std::uint32_t kWireRate = 16000;
constexpr std::uint32_t kMaxRate = 768000;
constexpr std::uint32_t kMaxChannels = 64;

std::int16_t toS16(float v)
{
    // Full scale is asymmetric: -1.0 gives exactly -32768, but 1.0 gives 32768, one too many for
    // 16 bits, and is clamped to 32767. The clamp must come before the cast, since converting an
    // out-of-range float to an integer is undefined.
    const float scaled = std::nearbyint(v * 32768.0f);
    return std::int16_t(std::clamp(scaled, -32768.0f, 32767.0f));
}
} // namespace

Expected<std::unique_ptr<Converter>, MeetingCaptureError> Converter::create(const CaptureFormat &source, Mix mix)
{
    // Zero channels would make toMono() divide by zero when it takes the mean.
    if (source.rate == 0 || source.rate > kMaxRate || source.channels == 0 || source.channels > kMaxChannels)
        return Unexpected{MeetingCaptureError::failed(QStringLiteral("cannot create audio converter"))};
    SpeexResamplerState_ *resampler = nullptr;
    if (source.rate != kWireRate) {
        int err = 0;
        // One channel is enough at any source layout, because the mixdown runs before the
        // resampler.
        resampler = speex_resampler_init(1, source.rate, kWireRate, SPEEX_RESAMPLER_QUALITY_VOIP, &err);
        if (!resampler || err != RESAMPLER_ERR_SUCCESS)
            return Unexpected{MeetingCaptureError::failed(QStringLiteral("cannot create audio converter"))};
        // Without this the first block comes out delayed by the filter length in silence.
        speex_resampler_skip_zeros(resampler);
    }
    return std::unique_ptr<Converter>(new Converter(source, mix, resampler));
}

Converter::Converter(const CaptureFormat &source, Mix mix, SpeexResamplerState_ *resampler)
    : m_source(source), m_mix(mix), m_resampler(resampler)
{
}

Converter::~Converter()
{
    if (m_resampler)
        speex_resampler_destroy(m_resampler);
}

void Converter::toMono(const CaptureFormat &format, Mix mix, const void *data, std::uint32_t frames,
                       std::vector<float> &out)
{
    out.resize(frames);
    const std::uint32_t channels = format.channels;
    const std::uint32_t used = mix == Mix::Mean ? channels : 1;
    // Normalising and averaging share one factor: for the mean of S16 stereo it is 1/65536, so
    // samples 16384 and 0 give 0.25.
    const float scale = (format.sample == CaptureFormat::Sample::S16 ? 1.0f / 32768.0f : 1.0f) / float(used);
    if (format.sample == CaptureFormat::Sample::S16) {
        const auto *in = static_cast<const std::int16_t *>(data);
        for (std::uint32_t i = 0; i < frames; ++i) {
            float sum = 0;
            for (std::uint32_t c = 0; c < used; ++c)
                sum += float(in[std::size_t(i) * channels + c]);
            out[i] = sum * scale;
        }
    } else {
        const auto *in = static_cast<const float *>(data);
        for (std::uint32_t i = 0; i < frames; ++i) {
            float sum = 0;
            for (std::uint32_t c = 0; c < used; ++c)
                sum += in[std::size_t(i) * channels + c];
            out[i] = sum * scale;
        }
    }
}

void Converter::convert(const void *data, std::uint32_t frames, std::vector<std::int16_t> &out)
{
    if (frames == 0)
        return;
    // Equality also guarantees mono S16, so the frame count is the sample count.
    if (m_source == CaptureFormat::wire()) {
        const auto *in = static_cast<const std::int16_t *>(data);
        out.insert(out.end(), in, in + frames);
        return;
    }
    toMono(m_source, m_mix, data, frames, m_mono);
    const float *mono = m_mono.data();
    std::size_t count = frames;
    if (m_resampler) {
        // Room for every output sample of this block: the input scaled by the rate ratio,
        // plus a margin for the filter's carried-over state.
        const std::size_t capacity = std::size_t(double(frames) * kWireRate / m_source.rate) + 64;
        m_resampled.resize(capacity);
        spx_uint32_t inLen = frames;
        // Goes in as the room available and comes back as the samples written: 480 frames at 48
        // kHz offer 160 + 64 = 224.
        spx_uint32_t outLen = spx_uint32_t(capacity);
        if (speex_resampler_process_float(m_resampler, 0, mono, &inLen, m_resampled.data(), &outLen)
            != RESAMPLER_ERR_SUCCESS)
            return; // a failed conversion drops this block only
        mono = m_resampled.data();
        count = outLen;
    }
    const std::size_t at = out.size();
    out.resize(at + count);
    for (std::size_t i = 0; i < count; ++i)
        out[at + i] = toS16(mono[i]);
}

} // namespace cadro::capture
