/*
 * Runs a capture engine behind the frame source interface: start() gets one from the factory and
 * routes its numbered channels and events to the session's callbacks, and stop() lets it go. The
 * mutex guards only the engine pointer and is not held during calls into the engine.
 */
#include "Cadro/capture/MeetingAudioSource.h"

#include "Cadro/capture/PipeWireCaptureBackend.h"

namespace cadro::capture {

MeetingAudioSource::MeetingAudioSource(EngineFactory makeEngine) : m_makeEngine(std::move(makeEngine)) {}

// The factory's capture keeps this engine alive after stop(), and each later start() gets it
// again.
MeetingAudioSource::MeetingAudioSource(std::shared_ptr<MeetingCaptureEngine> engine)
    : MeetingAudioSource([engine = std::move(engine)] { return engine; })
{
}

std::shared_ptr<MeetingAudioSource> MeetingAudioSource::create()
{
    return std::make_shared<MeetingAudioSource>(
        [] { return MeetingCaptureEngine::create(std::make_unique<PipeWireCaptureBackend>()); });
}

std::shared_ptr<MeetingCaptureEngine> MeetingAudioSource::engine() const
{
    std::lock_guard lock(m_mutex);
    return m_engine;
}

Expected<void, QString> MeetingAudioSource::start(FrameCallback onFrame, ErrorCallback onError)
{
    std::shared_ptr<MeetingCaptureEngine> engine = this->engine();
    if (!engine) {
        engine = m_makeEngine();
        std::lock_guard lock(m_mutex);
        m_engine = engine;
    }
    // Both handlers are set before the engine starts, so the first frames and errors find them.
    engine->setFrameHandler([onFrame = std::move(onFrame)](int channel, QByteArrayView pcm) {
        if (!onFrame)
            return;
        if (channel == 1)
            onFrame(AudioSource::Mic, pcm);
        else if (channel == 2)
            onFrame(AudioSource::System, pcm);
    });
    engine->setEventHandler([onError = std::move(onError)](const QString &name, const QString &detail) {
        // A restart that worked is invisible to the session; only a failure ends it.
        if (name == QLatin1String("error") && onError)
            onError(detail);
    });
    if (auto started = engine->start(true); !started) {
        stop();
        return Unexpected{started.error().text()};
    }
    return {};
}

void MeetingAudioSource::stop()
{
    std::shared_ptr<MeetingCaptureEngine> engine;
    {
        std::lock_guard lock(m_mutex);
        // Moving the pointer out makes a repeated stop() a no-op. The lock ends before the engine
        // is stopped, which waits for the control queue; an error callback there may itself be
        // calling stop() and would deadlock.
        engine = std::move(m_engine);
    }
    if (!engine)
        return;
    engine->stop();
    engine->setFrameHandler({});
    engine->setEventHandler({});
    // The last reference going tears the engine down on a thread of its own.
}

} // namespace cadro::capture
