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
    m_far.reserve((kMaxHeldFarBlocks + 16) * kBlockSamples);
    m_near.reserve(16 * kBlockSamples);
}

EchoCanceller::~EchoCanceller() = default;

void EchoCanceller::feedFarBlocks(std::size_t blocks)
{
    webrtc::AudioFrame frame;
    for (; blocks > 0; --blocks, m_farUsed += kBlockSamples) {
        fillFrame(frame, m_far.data() + m_farUsed);
        m_apm->ProcessReverseStream(&frame);
    }
}

void EchoCanceller::analyzeFarEnd(std::span<const std::int16_t> samples)
{
    m_far.erase(m_far.begin(), m_far.begin() + std::ptrdiff_t(m_farUsed));
    m_farUsed = 0;
    m_far.insert(m_far.end(), samples.begin(), samples.end());
    const std::size_t held = m_far.size() / kBlockSamples;
    if (held > kMaxHeldFarBlocks)
        feedFarBlocks(held - kMaxHeldFarBlocks);
}

void EchoCanceller::processNearEnd(std::span<const std::int16_t> samples, std::vector<std::int16_t> &out)
{
    m_near.insert(m_near.end(), samples.begin(), samples.end());
    const std::size_t nearBlocks = m_near.size() / kBlockSamples;
    // The newest reference block goes beside the newest microphone block: what is held
    // beyond the microphone's count is older than all of it and goes first.
    const std::size_t farBlocks = (m_far.size() - m_farUsed) / kBlockSamples;
    if (farBlocks > nearBlocks)
        feedFarBlocks(farBlocks - nearBlocks);
    std::size_t farLeft = std::min(farBlocks, nearBlocks);
    webrtc::AudioFrame frame;
    for (std::size_t block = 0; block < nearBlocks; ++block) {
        // A microphone ahead of the reference has its first blocks processed alone.
        if (nearBlocks - block <= farLeft) {
            feedFarBlocks(1);
            --farLeft;
        }
        const std::int16_t *near = m_near.data() + block * kBlockSamples;
        fillFrame(frame, near);
        // The delay is estimated by the canceller (delay-agnostic mode); 0 is only its hint.
        m_apm->set_stream_delay_ms(0);
        if (m_apm->ProcessStream(&frame) == webrtc::AudioProcessing::kNoError)
            out.insert(out.end(), frame.data_, frame.data_ + kBlockSamples);
        else
            out.insert(out.end(), near, near + kBlockSamples);
    }
    m_near.erase(m_near.begin(), m_near.begin() + std::ptrdiff_t(nearBlocks * kBlockSamples));
}

} // namespace cadro::capture
