#include "Cadro/practice/PracticeAudioPlayer.h"

#include "Cadro/practice/ClipDecoder.h"
#include "Cadro/platform/PipeWireConnection.h"
#include "Cadro/practice/PlaybackStream.h"

namespace cadro::practice {

PracticeAudioPlayer::PracticeAudioPlayer() : PracticeAudioPlayer(Options{}) {}

PracticeAudioPlayer::PracticeAudioPlayer(Options options) : m_options(std::move(options))
{
    if (!m_options.decode)
        m_options.decode = &decodeClip;
    m_decoder.setMaxThreadCount(1);
}

PracticeAudioPlayer::~PracticeAudioPlayer()
{
    // The decoding thread uses the player: clips not begun are dropped, and the one being
    // decoded is waited for.
    m_decoder.clear();
    m_decoder.waitForDone();
    stop();
}

std::shared_ptr<platform::PipeWireConnection> PracticeAudioPlayer::connection()
{
    std::lock_guard guard(m_connectionLock);
    // A daemon that went away and came back gets a fresh connection.
    if (!m_connection || m_connection->lost()) {
        // Shared by the player's streams, each of which keeps it until the stream is gone.
        auto opened = platform::PipeWireConnection::open("cadro-practice-audio");
        m_connection = opened ? std::shared_ptr<platform::PipeWireConnection>(std::move(*opened)) : nullptr;
    }
    return m_connection;
}

void PracticeAudioPlayer::collect() const
{
    if (m_stream && m_state.hasEngine()) {
        if (m_stream->failed()) {
            // Its chunks will never be played back; holding the microphone for them would
            // hold it for the rest of the call.
            m_state.engineLost();
        } else {
            const std::uint64_t retired = m_stream->ring().retired();
            m_state.finishBuffers(m_streamGeneration, retired - m_streamRetired);
            m_streamRetired = retired;
        }
    }
    if (m_clip && m_state.clip() == m_clipId && (m_clip->ring().retired() > 0 || m_clip->failed()))
        m_state.clipFinished(m_clipId);
}

void PracticeAudioPlayer::openStream(qint64 sampleRate, qint64 channels)
{
    std::unique_ptr<PlaybackStream> old;
    std::uint64_t generation = 0;
    {
        std::lock_guard guard(m_lock);
        collect();
        const bool running = m_stream && m_state.hasEngine() && !m_stream->failed();
        if (m_state.openStream(sampleRate, channels, running) != PracticePlayerState::Open::Rebuild)
            return;
        // A stream of another format cuts off whatever the old one still had queued.
        old = std::move(m_stream);
        m_streamRetired = 0;
        generation = m_streamGeneration = m_state.generation();
    }
    old.reset();

    // Made outside the lock, and without waiting for the graph to link it: the gate keeps
    // reading isPlaying() meanwhile, and chunks queue up until the stream starts.
    const auto format = PlaybackFormat::make(sampleRate, channels);
    auto stream = PlaybackStream::open(connection(), *format,
                                       {m_options.streamNodeName, m_options.streamSlots, m_options.startTimeout,
                                        queuedFramesLimit(m_options, *format)});
    {
        std::lock_guard guard(m_lock);
        if (m_state.generation() == generation) {
            m_stream = std::move(stream);
            m_state.engineStarted(m_stream != nullptr);
        } else {
            old = std::move(stream); // stopped or rebuilt meanwhile by another thread
        }
    }
    old.reset();
}

PracticeAudioSink::Enqueued PracticeAudioPlayer::enqueue(const QByteArray &pcm)
{
    std::lock_guard guard(m_lock);
    collect();
    const auto frames = m_state.chunkFrames(std::size_t(pcm.size()));
    if (!frames)
        return Enqueued::Taken;
    // Refused before any conversion: a flood of chunks costs the caller next to nothing.
    if (!m_stream->ring().pushS16(pcm.data(), *frames))
        return Enqueued::Full;
    m_state.scheduled();
    return Enqueued::Taken;
}

std::size_t PracticeAudioPlayer::streamMemory() const
{
    std::lock_guard guard(m_lock);
    return m_stream ? m_stream->ring().heldBytes() : 0;
}

std::uint64_t PracticeAudioPlayer::queuedFramesLimit(const Options &options, const PlaybackFormat &format)
{
    const std::uint64_t byTime = std::uint64_t(options.queuedAudioLimit.count()) * format.rate;
    const std::uint64_t byBytes = options.queuedBytesLimit / (std::size_t(format.channels) * sizeof(float));
    return std::min(byTime, byBytes);
}

void PracticeAudioPlayer::endStream()
{
    std::lock_guard guard(m_lock);
    collect();
    m_state.endStream();
}

void PracticeAudioPlayer::playEncoded(const QByteArray &bytes, const QString &)
{
    playClip(bytes);
}

void PracticeAudioPlayer::playClip(const QByteArray &bytes)
{
    std::unique_ptr<PlaybackStream> old;
    std::uint64_t clip = 0;
    {
        std::lock_guard guard(m_lock);
        // The new clip counts from now: the microphone waits for it while it is decoded.
        old = std::move(m_clip);
        m_clipId = clip = m_state.startClip();
    }
    old.reset();
    // A crafted or merely long clip takes a while to decode; the caller does not wait.
    m_decoder.start([this, bytes, clip] { startClip(bytes, clip); });
}

void PracticeAudioPlayer::startClip(const QByteArray &bytes, std::uint64_t clip)
{
    {
        // One replaced or stopped before its turn is not decoded at all.
        std::lock_guard guard(m_lock);
        if (m_state.clip() != clip)
            return;
    }
    // Decoding and opening happen outside the lock, and opening never waits for the graph:
    // the gate may read isPlaying() meanwhile.
    auto decoded = m_options.decode(bytes);
    std::unique_ptr<PlaybackStream> stream;
    if (decoded)
        stream = PlaybackStream::open(connection(), decoded->format, {m_options.clipNodeName, 1, m_options.startTimeout});
    const bool started = stream && stream->ring().pushFloat(std::move(decoded->samples));
    std::unique_ptr<PlaybackStream> old;
    {
        std::lock_guard guard(m_lock);
        if (m_state.clip() != clip) {
            old = std::move(stream); // replaced or stopped while it was being prepared
        } else if (started) {
            m_clip = std::move(stream);
        } else {
            m_state.clipFinished(clip); // a clip that cannot start leaves no clip
            old = std::move(stream);
        }
    }
    old.reset();
}

void PracticeAudioPlayer::stop()
{
    std::unique_ptr<PlaybackStream> stream, clip;
    {
        std::lock_guard guard(m_lock);
        m_state.stop();
        stream = std::move(m_stream);
        clip = std::move(m_clip);
        m_streamRetired = 0;
    }
    clip.reset();
    stream.reset();
}

bool PracticeAudioPlayer::isPlaying() const
{
    std::lock_guard guard(m_lock);
    collect();
    return m_state.isPlaying();
}

} // namespace cadro::practice
