// A live session over the real meeting capture: audio from the PipeWire daemon of
// scripts/with-test-services.sh goes through MeetingAudioSource, the session's audio gate
// and a real WebSocket to the fake service.

#include "Cadro/capture/MeetingAudioSource.h"
#include "CadroCore/api/APIClient.h"
#include "CadroCore/api/InMemoryTokenStore.h"
#include "CadroCore/live/LiveMessages.h"
#include "CadroCore/live/LiveSession.h"
#include "CadroCore/live/QWebSocketLiveSocketFactory.h"
#include "PipeWireRig.h"
#include "SignalMeasure.h"
#include "tests/live/LiveSessionTestSupport.h"
#include "tests/support/ManualLiveClock.h"
#include "tests/support/fake/FakeService.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>

namespace cadro::capture::test {
namespace {

using namespace std::chrono_literals;
using cadro::test::FakeReply;
using cadro::test::FakeService;
using cadro::test::FakeSocketPeer;
using cadro::test::FakeSocketRoute;
using cadro::test::ManualLiveClock;
using cadro::test::Running;
using cadro::test::waitUntil;
using Kind = LivePhase::Kind;

constexpr qsizetype wireFrameBytes = 1 + 3200; // tag byte and 100 ms of 16 kHz s16 mono

QString message(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// Text for failed assertions: the number of the phase, followed by the failure's message when the
// phase carries one.
std::string describe(const LivePhase &phase)
{
    std::string out = std::to_string(int(phase.kind()));
    if (const LiveFailure *failure = phase.failure())
        out += ": " + failure->message().toStdString();
    return out;
}

// The samples of a received frame, without its tag.
std::vector<std::int16_t> samples(const QByteArray &frame)
{
    // The tag byte comes off before the halving: 3201 bytes give 3200 / 2 = 1600 samples. The
    // frame must hold at least its tag, since the subtraction would go below zero on an empty one.
    std::vector<std::int16_t> out(std::size_t(frame.size() - 1) / 2);
    // The samples start at an odd offset behind the tag, so they are copied as bytes; reading them
    // through a 16-bit pointer would be misaligned.
    std::memcpy(out.data(), frame.constData() + 1, out.size() * 2);
    return out;
}

class CaptureLiveSession : public ::testing::Test {
protected:
    // The order matters: the devices must exist before tones are played to them, and the fake
    // service must be running before its URLs go into the client and the session. A failed
    // assertion returns from here early, which leaves the session null for TearDown.
    void SetUp() override
    {
        PipeWireRig::Meeting meeting;
        const QString failure = rig.setUpMeeting(&meeting);
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
        sink = meeting.sink;
        mic = meeting.mic;
        // The two tones differ in pitch, so the test can tell the streams apart by ear, so to
        // speak: 440 Hz belongs to the system audio and 1000 Hz to the microphone.
        rig.play(rig.tone(440, 48000, 2, 15), sink);
        rig.play(rig.tone(1000, 48000, 1, 15), mic + QStringLiteral("_feed"));

        ASSERT_TRUE(fake.start()) << fake.errorString().toStdString();
        FakeSocketRoute route;
        route.greeting = {message({{"type", "status"}, {"status", "listening"}})};
        route.answersByType.insert("stop", {message({{"type", "status"}, {"status", "stopped"}})});
        // Arrival times in real time, taken as the service reads each frame.
        route.onAccepted = [this](FakeSocketPeer &peer) {
            // The peer is also the context object, so the connection ends with it and the lambda
            // is not called for a peer that is gone.
            QObject::connect(&peer, &FakeSocketPeer::binaryReceived, &peer,
                             [this](const QByteArray &) { arrivalsMs.push_back(realTime.elapsed()); });
        };
        fake.setSocketRoute("/ws/", route);
        // Queued before any request is made. The id given here returns in the path of the end
        // request later in the test.
        fake.enqueue("POST", "/sessions",
                     FakeReply::json(200, QJsonObject{{"id", "s1"}, {"ws_token", "tok"}, {"language", "en-US"}}));

        client = std::make_unique<APIClient>(QUrl(fake.baseUrl()), std::make_shared<InMemoryTokenStore>("access"),
                                             &network, identity);
        session = std::make_unique<LiveSession>(
            client.get(), AppEnvironment{"capture", QUrl(fake.baseUrl()), QUrl(fake.webSocketBaseUrl()), false},
            source, std::make_shared<QWebSocketLiveSocketFactory>(identity, clock), clock);
        // Arrival times are only ever subtracted from each other, so the exact starting moment
        // does not matter, but the timer must be running before the first frame comes in.
        realTime.start();
    }

    void TearDown() override
    {
        // Outstanding requests finish while the session still exists. The events are drained after
        // the reset, so that whatever the session's destruction posts is handled before the other
        // members go.
        EXPECT_TRUE(cadro::test::waitForNetworkIdle(network));
        session.reset();
        cadro::test::drainEvents();
    }

    // The rig first: its devices go away only after the capture on them has stopped.
    PipeWireRig rig;
    QString sink, mic;
    const ClientIdentity identity = ClientIdentity::fromVersion("1.4.0", "140");
    FakeService fake;
    QNetworkAccessManager network;
    std::unique_ptr<APIClient> client;
    // The session's own timers wait on this clock; the capture runs on the daemon's time.
    std::shared_ptr<ManualLiveClock> clock = std::make_shared<ManualLiveClock>();
    std::shared_ptr<MeetingAudioSource> source = MeetingAudioSource::create();
    std::unique_ptr<LiveSession> session;
    QElapsedTimer realTime;
    // One entry for each binary message in order of arrival. Pair p therefore sits at 2 * p for
    // the microphone and 2 * p + 1 for the system audio.
    std::vector<qint64> arrivalsMs;
};

TEST_F(CaptureLiveSession, CapturedPairsReachTheServiceTenPerSecondUntilTheSessionEnds)
{
    Running starting(session->start(
        SessionStartRequest("sales", std::nullopt, "en-US", "explicit", std::nullopt, std::nullopt, "balanced")));
    ASSERT_TRUE(starting.wait(10000));
    // Waits for any way out of Connecting, not for Live, so a failed connection is reported at
    // once with its message instead of as a timeout.
    ASSERT_TRUE(waitUntil([&] { return session->phase().kind() != Kind::Connecting; }, 10000));
    ASSERT_EQ(session->phase().kind(), Kind::Live) << describe(session->phase());
    ASSERT_EQ(fake.socketPeers().size(), 1);
    FakeSocketPeer &peer = *fake.socketPeers().first();

    // Three seconds of frames, measured from the tenth pair on, past the start-up.
    constexpr std::size_t firstPair = 10, lastPair = 40;
    // Pairs count from zero, so pair 40 ends at index 81 and 82 frames must have arrived.
    ASSERT_TRUE(waitUntil([&] { return arrivalsMs.size() >= 2 * (lastPair + 1); }, 20000))
        << arrivalsMs.size() << " frames arrived; phase " << describe(session->phase());
    // Measured between the second frames of pairs 10 and 40, indexes 21 and 81, which spans
    // exactly 30 pair intervals.
    const qint64 windowMs = arrivalsMs[2 * lastPair + 1] - arrivalsMs[2 * firstPair + 1];
    // Thirty pairs should take about 3000 ms. The tolerance of 1.5 pairs per second accepts
    // windows from roughly 2610 to 3529 ms.
    EXPECT_NEAR(double(lastPair - firstPair) * 1000.0 / double(windowMs), 10.0, 1.5)
        << lastPair - firstPair << " pairs in " << windowMs << " ms";

    // They are the daemon's audio, each stream under its own tag.
    {
        const QList<QByteArray> frames = peer.binaries();
        std::vector<std::int16_t> micTone, systemTone;
        // Ten pairs, 30 to 39, are joined into 16000 samples per stream, one second of sound for
        // the frequency measurement.
        for (std::size_t pair = lastPair - 10; pair < lastPair; ++pair) {
            const auto m = samples(frames.at(qsizetype(2 * pair)));
            const auto s = samples(frames.at(qsizetype(2 * pair + 1)));
            micTone.insert(micTone.end(), m.begin(), m.end());
            systemTone.insert(systemTone.end(), s.begin(), s.end());
        }
        // The level is checked as well because a dominant frequency means little in a stream that
        // is close to silence.
        EXPECT_GT(rms(micTone), 0.05);
        EXPECT_GT(rms(systemTone), 0.05);
        EXPECT_NEAR(dominantFrequency(micTone, 16000), 1000, 3);
        EXPECT_NEAR(dominantFrequency(systemTone, 16000), 440, 3);
    }

    // Something said and 30 s on the session's clock: the session is kept, not discarded.
    peer.sendText(message({{"type", "transcript"}, {"text", "Send the offer."}, {"is_final", true}}));
    // The transcript has to reach the session before it is ended, or the session would have
    // nothing said in it when it decides whether to be kept.
    ASSERT_TRUE(waitUntil([&] { return !session->transcript().isEmpty(); }));
    clock->advance(30s);
    fake.enqueue("POST", "/sessions/s1/end",
                 FakeReply::json(200, QJsonObject{{"ended_at", "2024-05-01T10:00:00Z"},
                                                  {"duration_seconds", 30},
                                                  {"realtime_finalized", true}}));

    Running ending(session->end());
    // Checked before the wait below: ending changes the phase and lets go of the capture engine at
    // once, without waiting for the service's reply.
    EXPECT_EQ(session->phase().kind(), Kind::Ending);
    EXPECT_EQ(source->engine(), nullptr) << "capture still held once the session is ending";
    ASSERT_TRUE(ending.wait(10000));
    EXPECT_EQ(session->phase().kind(), Kind::Complete) << describe(session->phase());
    EXPECT_EQ(fake.requestCount("POST", "/sessions/s1/end"), 1);
    EXPECT_TRUE(peer.waitForDisconnected());

    // Every frame came before the stop, 3201 bytes, microphone and system audio in turn.
    const QList<FakeSocketPeer::Message> &messages = peer.messages();
    // Matched on the full text of the stop message, and only among text messages, so audio bytes
    // cannot be mistaken for it.
    const auto stop = std::find_if(messages.begin(), messages.end(), [](const FakeSocketPeer::Message &m) {
        return !m.isBinary && QString::fromUtf8(m.data) == LiveMessages::stop();
    });
    ASSERT_NE(stop, messages.end()) << "no stop was sent";
    EXPECT_TRUE(std::none_of(stop, messages.end(), [](const auto &m) { return m.isBinary; }))
        << "a frame was sent after the stop";
    // Read again after the end, to include the frames that arrived since the measurement above.
    const QList<QByteArray> frames = peer.binaries();
    EXPECT_GE(frames.size(), qsizetype(2 * (lastPair + 1)));
    for (qsizetype i = 0; i < frames.size(); ++i) {
        ASSERT_EQ(frames.at(i).size(), wireFrameBytes) << "frame " << i;
        // Even positions carry tag 1 and odd ones tag 2. A single lost or doubled frame would
        // shift every later one, so the strict alternation also shows that no pair was split.
        ASSERT_EQ(int(frames.at(i).at(0)), i % 2 == 0 ? 1 : 2) << "frame " << i;
    }
}

} // namespace
} // namespace cadro::capture::test
