#pragma once

#include "Cadro/capture/MeetingCaptureEngine.h"
#include "CadroCore/live/AudioFrameSource.h"

#include <memory>

namespace cadro::capture {

// The meeting capture as the frame source of a live or practice session: microphone
// with echo cancellation and system audio, in pairs of 100 ms frames.
class MeetingAudioSource final : public AudioFrameSource {
public:
    explicit MeetingAudioSource(std::shared_ptr<MeetingCaptureEngine> engine);
    // A source over a new engine on PipeWire.
    static std::shared_ptr<MeetingAudioSource> create();

    Expected<void, QString> start(FrameCallback onFrame, ErrorCallback onError) override;
    void stop() override;

    const std::shared_ptr<MeetingCaptureEngine> &engine() const { return m_engine; }

private:
    std::shared_ptr<MeetingCaptureEngine> m_engine;
};

} // namespace cadro::capture
