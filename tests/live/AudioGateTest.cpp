/*
 * Sends frames through the gate to a socket that stores them, then compares the bytes. The gate
 * puts a source byte before each frame, 1 for the microphone and 2 for the system, and blanks a
 * muted microphone's samples. Frames pass only between attaching a socket and clearing it.
 */
#include "CadroCore/live/AudioGate.h"
#include "CadroCore/live/LiveSocket.h"

#include <gtest/gtest.h>

using namespace cadro;

namespace {

// Records the frames handed to it; nothing else is used by the gate.
class RecordingSocket final : public LiveSocket {
public:
    QList<QByteArray> frames;

    QCoro::Task<Next> nextMessage() override { co_return Next(std::optional<QString>()); }
    void resume() override {}
    void send(const QString &) override {}
    void sendAudio(QByteArray frame) override { frames.append(std::move(frame)); }
    void close() override {}
};

QByteArray pcm(qsizetype size)
{
    // The bytes can start uninitialised because the loop writes each one. Values run from 1 to
    // 251, which fit in a byte, so none wraps round to zero.
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char(i % 251 + 1); // never zero, so silence is visible
    return bytes;
}

TEST(AudioGateTest, TagsFramesAndSilencesOnlyTheMutedMicrophone)
{
    const QByteArray frame = pcm(3200);
    struct Step {
        const char *name;
        bool muted;
        AudioSource source;
        QByteArray pcm;
        QByteArray expected;
    };
    // Muting keeps the length: 3200 bytes of sound become the tag and 3200 zeros. An empty frame
    // still goes out as its tag alone.
    const Step steps[] = {
        {"mic", false, AudioSource::Mic, frame, '\x01' + frame},
        {"system", false, AudioSource::System, frame, '\x02' + frame},
        {"muted mic", true, AudioSource::Mic, frame, '\x01' + QByteArray(3200, '\0')},
        // Muting between the two frames of a pair touches only the microphone.
        {"system while muted", true, AudioSource::System, frame, '\x02' + frame},
        {"unmuted again", false, AudioSource::Mic, frame, '\x01' + frame},
        {"empty frame", false, AudioSource::System, QByteArray(), QByteArray("\x02", 1)},
        {"empty muted frame", true, AudioSource::Mic, QByteArray(), QByteArray("\x01", 1)},
        {"odd size", false, AudioSource::Mic, pcm(7), '\x01' + pcm(7)},
    };

    auto socket = std::make_shared<RecordingSocket>();
    AudioGate gate;
    // The second argument is the mute state to start with.
    gate.attach(socket, false);
    for (const auto &step : steps) {
        SCOPED_TRACE(step.name);
        gate.setMuted(step.muted);
        gate.send(step.source, step.pcm);
        ASSERT_FALSE(socket->frames.isEmpty());
        EXPECT_EQ(socket->frames.last(), step.expected);
    }
    // One frame per step, so none was dropped or sent twice, the muted and empty ones included.
    EXPECT_EQ(socket->frames.size(), std::size(steps));
}

TEST(AudioGateTest, DropsFramesWhileNoSocketIsAttached)
{
    AudioGate gate;
    EXPECT_FALSE(gate.isMuted());
    // Dropped, not queued: the list checked at the end has no trace of it after a socket is
    // attached.
    gate.send(AudioSource::Mic, pcm(3200)); // before capture starts

    auto socket = std::make_shared<RecordingSocket>();
    gate.attach(socket, true);
    EXPECT_TRUE(gate.isMuted());
    // The callback takes the same path as send(), and a system frame passes although the gate
    // starts muted.
    gate.frameCallback()(AudioSource::System, pcm(4));
    gate.setSocket(nullptr);
    gate.send(AudioSource::System, pcm(4)); // after capture stops

    EXPECT_EQ(socket->frames, QList<QByteArray>{'\x02' + pcm(4)});
    EXPECT_FALSE(gate.hasSocket());
}

} // namespace
