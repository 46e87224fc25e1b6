#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace cadro {

// Where the practice engine sends the buyer's voice, so that the engine itself needs no
// audio system: a stream of raw PCM chunks that play as they arrive, and whole encoded
// clips. The application's PipeWire player meets it; tests use a recording double.
//
// Every call is synchronous, may come from any thread and never fails: a request that
// cannot be carried out is dropped silently. isPlaying() is read by the practice audio
// gate with the gate's lock held, so an implementation never calls back into the gate or
// the session (lock order: gate, then sink).
class PracticeAudioSink {
public:
    virtual ~PracticeAudioSink();

    // Starts a PCM stream of signed 16-bit little-endian samples, channels interleaved.
    // A rate or channel count below 1 is ignored.
    virtual void openStream(int sampleRate, int channels) = 0;
    // Queues one chunk of the open stream; trailing bytes of an incomplete frame are ignored.
    virtual void enqueue(QByteArrayView pcm) = 0;
    // Marks the stream ended; what is queued still plays out.
    virtual void endStream() = 0;
    // Replaces the current clip with this one and starts it. The container is found from
    // the bytes; the MIME type is not relied on.
    virtual void playEncoded(const QByteArray &bytes, const QString &mimeType) = 0;
    // Silences and forgets everything: the stream, its queued chunks and the clip.
    virtual void stop() = 0;
    // True while a stream is open, queued chunks have not all been played out, or a clip
    // plays.
    virtual bool isPlaying() const = 0;
};

} // namespace cadro
