#include "Cadro/capture/EchoCanceller.h"

#include <webrtc/modules/audio_processing/include/audio_processing.h>
#include <webrtc/modules/interface/module_common_types.h>

#include <algorithm>

namespace cadro::capture {

namespace {
constexpr int kRate = 16000;

void fillFrame(webrtc::AudioFrame &frame, const std::int16_t *samples)
{
    frame.sample_rate_hz_ = kRate;
    frame.num_channels_ = 1;
    frame.samples_per_channel_ = EchoCanceller::kBlockSamples;
    std::copy_n(samples, EchoCanceller::kBlockSamples, frame.data_);
}
} // namespace

Expected<std::unique_ptr<EchoCanceller>, MeetingCaptureError> EchoCanceller::create()
{
    const auto fail = [](int code) {
        return Unexpected{MeetingCaptureError::stepFailed(QStringLiteral("enable echo cancellation"), code)};
    };
    webrtc::Config config;
    // The playback and capture paths have no common clock and an unknown delay between
    // them: let the canceller find the delay and use its longer filter.
    config.Set<webrtc::ExtendedFilter>(new webrtc::ExtendedFilter(true));
    config.Set<webrtc::DelayAgnostic>(new webrtc::DelayAgnostic(true));
    std::unique_ptr<webrtc::AudioProcessing> apm(webrtc::AudioProcessing::Create(config));
    if (!apm)
        return fail(webrtc::AudioProcessing::kCreationFailedError);
    using AP = webrtc::AudioProcessing;
    if (int err = apm->Initialize(kRate, kRate, kRate, AP::kMono, AP::kMono, AP::kMono); err != AP::kNoError)
        return fail(err);
    if (int err = apm->echo_cancellation()->Enable(true); err != AP::kNoError)
        return fail(err);
    if (int err = apm->echo_cancellation()->set_suppression_level(webrtc::EchoCancellation::kModerateSuppression);
        err != AP::kNoError)
        return fail(err);
    if (int err = apm->high_pass_filter()->Enable(true); err != AP::kNoError)
        return fail(err);
    return std::unique_ptr<EchoCanceller>(new EchoCanceller(std::move(apm)));
}

EchoCanceller::EchoCanceller(std::unique_ptr<webrtc::AudioProcessing> apm) : m_apm(std::move(apm))
{
    m_far.reserve(4 * kBlockSamples);
    m_near.reserve(4 * kBlockSamples);
}

EchoCanceller::~EchoCanceller() = default;

void EchoCanceller::analyzeFarEnd(std::span<const std::int16_t> samples)
{
    m_far.insert(m_far.end(), samples.begin(), samples.end());
    std::size_t used = 0;
    webrtc::AudioFrame frame;
    for (; m_far.size() - used >= kBlockSamples; used += kBlockSamples) {
        fillFrame(frame, m_far.data() + used);
        m_apm->ProcessReverseStream(&frame);
    }
    m_far.erase(m_far.begin(), m_far.begin() + std::ptrdiff_t(used));
}

void EchoCanceller::processNearEnd(std::span<const std::int16_t> samples, std::vector<std::int16_t> &out)
{
    m_near.insert(m_near.end(), samples.begin(), samples.end());
    std::size_t used = 0;
    webrtc::AudioFrame frame;
    for (; m_near.size() - used >= kBlockSamples; used += kBlockSamples) {
        fillFrame(frame, m_near.data() + used);
        // The delay is estimated by the canceller (delay-agnostic mode); 0 is only its hint.
        m_apm->set_stream_delay_ms(0);
        if (m_apm->ProcessStream(&frame) == webrtc::AudioProcessing::kNoError)
            out.insert(out.end(), frame.data_, frame.data_ + kBlockSamples);
        else
            out.insert(out.end(), m_near.data() + used, m_near.data() + used + kBlockSamples);
    }
    m_near.erase(m_near.begin(), m_near.begin() + std::ptrdiff_t(used));
}

} // namespace cadro::capture
