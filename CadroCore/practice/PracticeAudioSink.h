#pragma once

#include <QByteArray>
#include <QString>

namespace cadro {

// Where the buyer's voice plays: a PCM stream that plays as its chunks arrive, or one
// encoded clip. The application's player meets it; tests use doubles. Every operation
// returns at once and may be called from any thread. None fails (a request that cannot be
// carried out is dropped) but a chunk past the bound of queued audio, which is refused. Implementations never call back into the practice gate.
class PracticeAudioSink {
public:
    // What became of a chunk: taken (queued, or dropped under the rules of the sink), or
    // refused because the stream already holds as much unplayed audio as the sink allows.
    enum class Enqueued { Taken, Full };

    virtual ~PracticeAudioSink() = default;

    // Opens a stream of signed 16-bit samples at this rate and channel count.
    virtual void openStream(qint64 sampleRate, qint64 channels) = 0;
    // The next piece of the open stream: little-endian samples, channels interleaved.
    virtual Enqueued enqueue(const QByteArray &pcm) = 0;
    // No more chunks; what is queued still plays out.
    virtual void endStream() = 0;
    // Replaces the current clip with this one and starts it; it counts as present from the
    // call until it has played or turned out unplayable.
    virtual void playEncoded(const QByteArray &bytes, const QString &mimeType) = 0;
    // Silences and forgets the stream, its queued buffers and the clip.
    virtual void stop() = 0;
    // True while a stream is open, buffers are queued or a clip is present.
    virtual bool isPlaying() const = 0;
};

} // namespace cadro
