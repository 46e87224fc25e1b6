#pragma once

#include "Cadro/capture/MeetingCaptureEngine.h"
#include "CadroCore/live/AudioFrameSource.h"

#include <functional>
#include <memory>
#include <mutex>

namespace cadro::capture {

// The meeting capture as the frame source of a live or practice session: microphone
// with echo cancellation and system audio, in pairs of 100 ms frames. The engine (its
// threads and rings) exists only while the source runs: start() makes one and stop()
// lets it go, so a desktop between meetings holds no capture at all.
class MeetingAudioSource final : public AudioFrameSource {
public:
    using EngineFactory = std::function<std::shared_ptr<MeetingCaptureEngine>()>;

    explicit MeetingAudioSource(EngineFactory makeEngine);
    // Over one engine for every run (kept by the caller as well).
    explicit MeetingAudioSource(std::shared_ptr<MeetingCaptureEngine> engine);
    // A source that makes its engines on PipeWire.
    static std::shared_ptr<MeetingAudioSource> create();

    Expected<void, QString> start(FrameCallback onFrame, ErrorCallback onError) override;
    // May be called from the error callback (on the engine's control queue).
    void stop() override;

    // The running engine; null while stopped.
    std::shared_ptr<MeetingCaptureEngine> engine() const;

private:
    EngineFactory m_makeEngine;
    mutable std::mutex m_mutex;
    std::shared_ptr<MeetingCaptureEngine> m_engine;
};

} // namespace cadro::capture
