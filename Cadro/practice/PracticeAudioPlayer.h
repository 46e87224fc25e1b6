#pragma once

#include "Cadro/practice/DecodedClip.h"
#include "Cadro/practice/PracticePlayerState.h"
#include "CadroCore/practice/PracticeAudioSink.h"

#include <QByteArrayView>
#include <QThreadPool>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace cadro::platform {
class PipeWireConnection;
}

namespace cadro::practice {

class PlaybackStream;

// The application's practice audio sink, on PipeWire: one playback stream for the PCM
// stream, kept while its format holds and rebuilt for another, and one for the current
// clip. Both sound together; only stop() silences both.
//
// Threads: calls come from the main thread (session, controller) and from the capture
// thread (the practice gate reading isPlaying() under its own lock). Clips are decoded on
// the player's own decoding thread, never the caller's: a clip counts as playing from the
// call, and one that cannot be decoded or started is dropped there. One mutex guards the
// bookkeeping. Chunks reach PipeWire's real-time thread through each stream's lock-free
// ring; what that thread has played back comes back through atomics and is folded into the
// bookkeeping on the next call. No stream is opened, stopped or destroyed while the mutex is
// held, and no call waits for the graph to link a stream: linking happens on PipeWire's
// loop, and chunks queue in the stream's ring until it starts.
//
// With no PipeWire daemon a stream behaves as an engine that failed to start: it counts as
// open, its chunks are dropped, and isPlaying() stays true until it is ended or stopped. A
// stream the graph does not link in time becomes such an engine at its deadline: the
// chunks it held count as gone. Every new stream tries again. A clip that cannot start
// leaves no clip.
class PracticeAudioPlayer final : public PracticeAudioSink {
public:
    struct Options {
        std::string streamNodeName = "cadro-practice-voice";
        std::string clipNodeName = "cadro-practice-clip";
        // How long the graph may take to link a new stream and agree on its format.
        std::chrono::milliseconds startTimeout{2000};
        // Chunks that may wait for playback at once; one more is refused.
        std::size_t streamSlots = 4096;
        // Audio that may wait for playback at once, in time at the stream's rate and in the
        // bytes it takes as float samples, whichever is less; a chunk past it is refused.
        std::chrono::seconds queuedAudioLimit{60};
        std::size_t queuedBytesLimit = std::size_t(32) << 20;
        // Turns a clip's bytes into samples, on the decoding thread; decodeClip when empty.
        std::function<std::optional<DecodedClip>(QByteArrayView)> decode;
    };

    PracticeAudioPlayer();
    explicit PracticeAudioPlayer(Options options);
    ~PracticeAudioPlayer() override;
    PracticeAudioPlayer(const PracticeAudioPlayer &) = delete;
    PracticeAudioPlayer &operator=(const PracticeAudioPlayer &) = delete;

    void openStream(qint64 sampleRate, qint64 channels) override;
    Enqueued enqueue(const QByteArray &pcm) override;
    void endStream() override;
    void playEncoded(const QByteArray &bytes, const QString &mimeType) override;
    void stop() override;
    bool isPlaying() const override;

    // The clip operation of voice previews: plays the bytes as a clip. Returns at once.
    void playClip(const QByteArray &bytes);

    // The bytes the stream's queue keeps in memory now.
    std::size_t streamMemory() const;
    // The frames of `format` that may wait for playback at once under `options`.
    static std::uint64_t queuedFramesLimit(const Options &options, const PlaybackFormat &format);

private:
    std::shared_ptr<platform::PipeWireConnection> connection();
    // The decoding thread: decodes and opens clip `clip` unless another replaced it.
    void startClip(const QByteArray &bytes, std::uint64_t clip);
    // Folds what PipeWire's thread has published into the bookkeeping. Holds m_lock.
    void collect() const;

    Options m_options;
    mutable std::mutex m_lock;
    // Mutable: reading isPlaying() folds in the playback reported since the last call.
    mutable PracticePlayerState m_state;
    std::unique_ptr<PlaybackStream> m_stream;
    std::uint64_t m_streamGeneration = 0;
    mutable std::uint64_t m_streamRetired = 0; // chunks of m_stream already counted as played back
    std::unique_ptr<PlaybackStream> m_clip;
    std::uint64_t m_clipId = 0; // the clip m_clip plays, or the one being decoded for it

    std::mutex m_connectionLock; // after m_lock when both are held
    std::shared_ptr<platform::PipeWireConnection> m_connection;

    // One thread, so that clips are decoded one at a time, in order.
    QThreadPool m_decoder;
};

} // namespace cadro::practice
