#include "Cadro/capture/MeetingAudioSource.h"

#include "Cadro/capture/PipeWireCaptureBackend.h"

namespace cadro::capture {

MeetingAudioSource::MeetingAudioSource(std::shared_ptr<MeetingCaptureEngine> engine) : m_engine(std::move(engine)) {}

std::shared_ptr<MeetingAudioSource> MeetingAudioSource::create()
{
    return std::make_shared<MeetingAudioSource>(
        MeetingCaptureEngine::create(std::make_unique<PipeWireCaptureBackend>()));
}

Expected<void, QString> MeetingAudioSource::start(FrameCallback onFrame, ErrorCallback onError)
{
    m_engine->setFrameHandler([onFrame = std::move(onFrame)](int channel, QByteArrayView pcm) {
        if (!onFrame)
            return;
        if (channel == 1)
            onFrame(AudioSource::Mic, pcm);
        else if (channel == 2)
            onFrame(AudioSource::System, pcm);
    });
    m_engine->setEventHandler([onError = std::move(onError)](const QString &name, const QString &detail) {
        // A restart that worked is invisible to the session; only a failure ends it.
        if (name == QLatin1String("error") && onError)
            onError(detail);
    });
    if (auto started = m_engine->start(true); !started) {
        m_engine->setFrameHandler({});
        m_engine->setEventHandler({});
        return Unexpected{started.error().text()};
    }
    return {};
}

void MeetingAudioSource::stop()
{
    m_engine->stop();
    m_engine->setFrameHandler({});
    m_engine->setEventHandler({});
}

} // namespace cadro::capture
