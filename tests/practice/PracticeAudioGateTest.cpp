#include "CadroCore/live/LiveSocket.h"
#include "CadroCore/practice/PracticeAudioGate.h"
#include "CadroCore/practice/PracticeAudioSink.h"

#include "tests/support/Wait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

using namespace cadro;

namespace {

// Records the frames handed to it under a lock of its own, as the real socket does.
class RecordingSocket final : public LiveSocket {
public:
    QCoro::Task<Next> nextMessage() override { co_return Next(std::optional<QString>()); }
    void resume() override {}
    void send(const QString &) override {}
    void sendAudio(QByteArray frame) override
    {
        std::lock_guard lock(m_mutex);
        m_frames.append(std::move(frame));
    }
    void close() override {}

    QList<QByteArray> frames() const
    {
        std::lock_guard lock(m_mutex);
        return m_frames;
    }
    qsizetype count() const
    {
        std::lock_guard lock(m_mutex);
        return m_frames.size();
    }

private:
    mutable std::mutex m_mutex;
    QList<QByteArray> m_frames;
};

// A sink whose playing state the test sets; it counts how often the gate asks, and takes
// a lock of its own on every question, as the real player does.
class TestSink final : public PracticeAudioSink {
public:
    void openStream(qint64, qint64) override {}
    Enqueued enqueue(const QByteArray &) override { return Enqueued::Taken; }
    void endStream() override {}
    void playEncoded(const QByteArray &, const QString &) override {}
    void stop() override {}
    bool isPlaying() const override
    {
        std::lock_guard lock(m_mutex);
        ++asked;
        return playing;
    }
    void setPlaying(bool value)
    {
        std::lock_guard lock(m_mutex);
        playing = value;
    }

    mutable int asked = 0;

private:
    mutable std::mutex m_mutex;
    bool playing = false;
};

QByteArray frame(char fill)
{
    return QByteArray(3200, fill);
}

TEST(PracticeAudioGate, TestsInOrderListeningMuteSinkSocket)
{
    struct Case {
        const char *name;
        bool listening;
        bool muted;
        bool withSink;
        bool playing;
        bool withSocket;
        bool sent;
        bool sinkAsked;
    };
    const Case cases[] = {
        {"open", true, false, true, false, true, true, true},
        {"not listening", false, false, true, false, true, false, false},
        {"muted", true, true, true, false, true, false, false},
        {"buyer playing", true, false, true, true, true, false, true},
        {"no sink", true, false, false, false, true, true, false},
        {"no socket", true, false, true, false, false, false, true},
        {"nothing open", false, true, true, true, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto socket = std::make_shared<RecordingSocket>();
        auto sink = std::make_shared<TestSink>();
        sink->setPlaying(c.playing);
        PracticeAudioGate gate;
        gate.attach(c.withSocket ? socket : nullptr, c.withSink ? sink : nullptr, c.muted);
        gate.setListening(c.listening);
        gate.send(frame('\x05'));
        // Sent unchanged: no source tag, no silence in place of a dropped frame.
        EXPECT_EQ(socket->frames(), c.sent ? QList<QByteArray>{frame('\x05')} : QList<QByteArray>{});
        EXPECT_EQ(sink->asked > 0, c.sinkAsked);
    }
}

TEST(PracticeAudioGate, FollowsTheRunAsTheSessionChangesIt)
{
    auto socket = std::make_shared<RecordingSocket>();
    auto sink = std::make_shared<TestSink>();
    PracticeAudioGate gate;
    EXPECT_FALSE(gate.isListening());
    gate.send(frame('a')); // before capture starts

    gate.attach(socket, sink, false);
    gate.send(frame('b')); // the server has not said it listens yet
    gate.setListening(true);
    gate.send(frame('c'));
    sink->setPlaying(true); // the buyer's stream opened
    gate.send(frame('d'));
    sink->setPlaying(false); // its last buffer has played
    gate.send(frame('e'));
    gate.setMuted(true);
    gate.send(frame('f'));
    gate.setMuted(false);
    gate.setListening(false); // processing
    gate.send(frame('g'));
    gate.setListening(true);
    gate.detachSocket(); // capture stopped; listening may still be true
    gate.send(frame('h'));

    EXPECT_EQ(socket->frames(), (QList<QByteArray>{frame('c'), frame('e')}));
    EXPECT_TRUE(gate.isListening());
    EXPECT_FALSE(gate.isMuted());
    EXPECT_FALSE(gate.hasSocket());
}

// A capture thread sends frames while the main thread flips every switch; run in the
// ThreadSanitizer build as well. Once the socket is detached, no frame reaches it.
TEST(PracticeAudioGate, StressCaptureThreadAgainstTheOwner)
{
    auto socket = std::make_shared<RecordingSocket>();
    auto sink = std::make_shared<TestSink>();
    PracticeAudioGate gate;
    gate.attach(socket, sink, false);
    gate.setListening(true);

    std::atomic<bool> running{true};
    std::atomic<int> sends{0};
    std::thread capture([&] {
        const QByteArray pcm = frame('\x11');
        while (running.load(std::memory_order_relaxed)) {
            gate.send(pcm);
            sends.fetch_add(1, std::memory_order_relaxed);
        }
    });

    for (int i = 0; i < 4000; ++i) {
        gate.setListening(i % 3 != 0);
        gate.setMuted(i % 5 == 0);
        sink->setPlaying(i % 7 == 0);
        if (i % 500 == 0)
            gate.attach(socket, sink, gate.isMuted());
    }
    // Open again: the frames sent from here on all pass, until the socket goes.
    gate.setListening(true);
    gate.setMuted(false);
    sink->setPlaying(false);
    const int sendsWhenOpen = sends.load();
    const bool sentWhileOpen = cadro::test::waitUntil([&] { return sends.load() >= sendsWhenOpen + 1000; });
    gate.detachSocket();
    const qsizetype atDetach = socket->count();
    const int sendsAtDetach = sends.load();
    const bool sentAfterDetach = cadro::test::waitUntil([&] { return sends.load() >= sendsAtDetach + 1000; });
    running = false;
    capture.join();

    EXPECT_TRUE(sentWhileOpen && sentAfterDetach) << "the capture thread stalled";
    EXPECT_EQ(socket->count(), atDetach);
    EXPECT_GT(atDetach, 0);
    for (const QByteArray &sent : socket->frames())
        ASSERT_EQ(sent, frame('\x11'));
}

} // namespace
