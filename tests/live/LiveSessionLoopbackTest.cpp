/*
 * Runs a live session end to end against a fake service over real HTTP and WebSocket connections,
 * with a manually driven clock and a synthetic audio source. The fixture queues the server's
 * replies and brings the session live; advancing the clock then releases audio frames, which pass
 * through the session to the server's peer, while messages from the peer show up in the session's
 * state. Network traffic takes real time but the clock moves only when told to, so tests wait for
 * a visible effect before they move time on. Replies must be queued before the step that triggers
 * their request.
 */
#include "CadroCore/api/APIClient.h"
#include "CadroCore/api/InMemoryTokenStore.h"
#include "CadroCore/live/LiveMessages.h"
#include "CadroCore/live/LiveSession.h"
#include "CadroCore/live/QWebSocketLiveSocketFactory.h"
#include "tests/live/LiveSessionTestSupport.h"
#include "tests/support/ManualLiveClock.h"
#include "tests/support/fake/FakeService.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace cadro;
using namespace cadro::test;
using namespace std::chrono_literals;
using Kind = LivePhase::Kind;

namespace {

// 16000 samples a second times 2 bytes times 0.1 s gives 3200. The sleep in pace() uses the same
// 100 ms.
constexpr qsizetype pcmBytes = 3200; // 100 ms of 16 kHz signed 16-bit mono

// A frame that carries its pair number and source, so that the server side can tell
// whether each one arrived, in order.
QByteArray numberedFrame(quint32 pair, AudioSource source)
{
    // The low byte of the pair number fills the frame, then the full number overwrites bytes 0 to
    // 3 and the source byte 4. Pair 300 (0x12C) is filled with 2C and starts 2C 01 00 00.
    QByteArray frame(pcmBytes, char(pair & 0xff));
    qToLittleEndian(pair, frame.data());
    frame[4] = char(source);
    return frame;
}

// Delivers one microphone and one system-audio frame every 100 ms of the clock while
// started, as the meeting capture does.
class PacedAudioSource final : public AudioFrameSource {
public:
    explicit PacedAudioSource(std::shared_ptr<LiveClock> clock) : m_clock(std::move(clock)) {}
    // Without this, the coroutine would go on waiting on the clock after the source is gone.
    ~PacedAudioSource() override { stop(); }

    Expected<void, QString> start(FrameCallback onFrame, ErrorCallback) override
    {
        // Each start gets a new cancellation source, because the token of a stopped run stays
        // cancelled.
        m_running.emplace();
        // The returned task is dropped, and QCoro lets the coroutine run on by itself. Cancelling
        // its token is what ends it.
        pace(m_clock, m_running->token(), std::move(onFrame), m_pairs);
        return {};
    }
    void stop() override
    {
        if (!m_running)
            return;
        // The member is cleared before cancelling, so that code resumed from inside cancel()
        // already sees isRunning() as false and a nested stop() returns at once.
        CancellationSource running = *m_running;
        m_running.reset();
        running.cancel();
    }
    bool isRunning() const { return m_running.has_value(); }
    // Counts over the whole life of the source; stopping does not reset it.
    int pairs() const { return *m_pairs; }

private:
    // Static, with its parameters taken by value, because the coroutine can outlive the source
    // object. Its frame owns the clock, token, callback and counter, and must not touch any
    // member.
    static QCoro::Task<> pace(std::shared_ptr<LiveClock> clock, CancellationToken running, FrameCallback onFrame,
                              std::shared_ptr<int> pairs)
    {
        for (;;) {
            // The sleep gives false once the run is cancelled, and the loop then ends without
            // delivering another pair.
            const bool due = co_await clock->sleep(100ms, running);
            if (!due)
                co_return;
            // Numbers start at 0, and the count goes up before the callbacks, so pairs() already
            // includes the pair being delivered.
            const auto pair = quint32((*pairs)++);
            onFrame(AudioSource::Mic, numberedFrame(pair, AudioSource::Mic));
            onFrame(AudioSource::System, numberedFrame(pair, AudioSource::System));
        }
    }

    std::shared_ptr<LiveClock> m_clock;
    std::optional<CancellationSource> m_running;
    std::shared_ptr<int> m_pairs = std::make_shared<int>(0);
};

QString message(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QJsonObject endAnswer(bool finalized)
{
    // The duration is fixed and does not follow the clock, so tests that run for less than 36 s
    // get the same number.
    return {{"ended_at", "2024-05-01T10:00:00Z"},
            {"duration_seconds", 36},
            {"summary", QJsonObject{{"overview", "Pricing agreed"}, {"next_steps", QJsonArray{"Send the offer"}}}},
            {"realtime_finalized", finalized}};
}

class LiveSessionLoopbackTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running against a server that is not
        // there.
        ASSERT_TRUE(fake.start()) << fake.errorString().toStdString();
        FakeSocketRoute route;
        route.greeting = {message({{"type", "status"}, {"status", "listening"}})};
        route.answersByType.insert("stop", {message({{"type", "status"}, {"status", "stopped"}})});
        fake.setSocketRoute("/ws/", route);
        // One reply is queued, enough for the single start each test makes. The slash in the token
        // shows whether it survives being put into the socket's query string.
        fake.enqueue("POST", "/sessions",
                     FakeReply::json(200, QJsonObject{{"id", "s1"}, {"ws_token", "tok/1"}, {"language", "en-US"}}));

        client = std::make_unique<APIClient>(QUrl(fake.baseUrl()), std::make_shared<InMemoryTokenStore>("access"),
                                             &network, identity);
        session = std::make_unique<LiveSession>(
            client.get(), AppEnvironment{"loopback", QUrl(fake.baseUrl()), QUrl(fake.webSocketBaseUrl()), false},
            audio, std::make_shared<QWebSocketLiveSocketFactory>(identity, clock), clock);
    }

    void TearDown() override
    {
        // Requests must finish before the session goes, and the events left behind by its
        // destruction are drained while the clock, network and server still exist.
        EXPECT_TRUE(waitForNetworkIdle(network));
        session.reset();
        drainEvents();
    }

    // Starts a session with notes and waits until the server's "listening" made it live.
    FakeSocketPeer *goLive()
    {
        // The start call finishing is not enough: the phase turns live only when the greeting
        // arrives over the socket. These checks do not abort, since the function returns a value,
        // so callers must test the pointer for null.
        Running starting(session->start(SessionStartRequest("sales", std::nullopt, "en-US", "explicit",
                                                            QStringLiteral("Renewal call"), std::nullopt,
                                                            "balanced")));
        EXPECT_TRUE(starting.wait());
        EXPECT_TRUE(fake.waitForSocketPeers(1));
        EXPECT_TRUE(waitUntil([this] { return session->phase() == LivePhase::live(); }));
        return fake.socketPeers().isEmpty() ? nullptr : fake.socketPeers().first();
    }

    // Lets `duration` of live time pass in 100 ms steps. Every second the server side
    // catches up, so the socket never holds more than 20 frames: none may be dropped.
    void runLive(FakeSocketPeer &peer, LiveClock::Duration duration)
    {
        // Each step releases one pair. The comparison uses totals since the session began, because
        // the peer's list of frames keeps growing across calls. A failed ASSERT leaves only this
        // helper, not the calling test.
        for (LiveClock::Duration t{0}; t < duration; t += 100ms) {
            clock->advance(100ms);
            if (audio->pairs() % 10 != 0)
                continue;
            ASSERT_TRUE(waitUntil([&] { return peer.binaries().size() == 2 * audio->pairs(); }))
                << peer.binaries().size() << " of " << 2 * audio->pairs() << " frames arrived";
        }
    }

    template <class Predicate>
    bool showsUp(Predicate predicate)
    {
        return waitUntil([&] { return predicate(); });
    }

    // Runs until the ending is over, letting the clock run to each wait it asks for.
    bool driveEnding()
    {
        // Each poll jumps to the nearest deadline if something is sleeping. Otherwise the clock
        // stands still and the poll just gives the network time to answer.
        return waitUntil([this] {
            if (clock->pendingSleeps() > 0)
                clock->advanceToNextDeadline();
            return session->phase().kind() != Kind::Ending;
        });
    }

    // Nothing of the session may be left running once it is over.
    void expectNothingLeft(FakeSocketPeer &peer)
    {
        // The order matters: once the socket is down, draining lets cancelled waits finish, and
        // only then does a remaining sleep mean a timer was left behind.
        EXPECT_TRUE(peer.waitForDisconnected());
        EXPECT_FALSE(audio->isRunning());
        drainEvents();
        EXPECT_EQ(clock->pendingSleeps(), 0) << "a timer is still waiting";
    }

    // Members are destroyed in reverse order, so the client and session go before the network
    // manager and the server they use.
    const ClientIdentity identity = ClientIdentity::fromVersion("1.4.0", "140");
    FakeService fake;
    QNetworkAccessManager network;
    std::unique_ptr<APIClient> client;
    std::shared_ptr<ManualLiveClock> clock = std::make_shared<ManualLiveClock>();
    std::shared_ptr<PacedAudioSource> audio = std::make_shared<PacedAudioSource>(clock);
    std::unique_ptr<LiveSession> session;
};

TEST_F(LiveSessionLoopbackTest, SessionRunsFromStartToSummaryWithEveryFrameDelivered)
{
    FakeSocketPeer *peer = goLive();
    ASSERT_TRUE(peer);
    EXPECT_EQ(peer->handshake().path, "/ws/s1");
    EXPECT_EQ(peer->handshake().queryItem("token"), "tok/1");
    EXPECT_EQ(peer->handshake().queryItem("audio"), "dual");
    EXPECT_EQ(peer->handshake().header("X-Cadro-Platform"), "linux");
    // The socket is authorised by the token in the query, and the access token must not be sent
    // along.
    EXPECT_FALSE(peer->handshake().hasHeader("Authorization"));

    runLive(*peer, 5s);
    // The interim text is replaced by the final one, so the transcript ends up with one line and
    // the interim list empty.
    peer->sendText(message({{"type", "transcript"}, {"text", "We need better"}, {"is_final", false}, {"speaker", 0}}));
    peer->sendText(message({{"type", "transcript"}, {"text", "We need better pricing."}, {"is_final", true},
                            {"speaker", 0}}));
    peer->sendText(message({{"type", "signal"}, {"id", "sig-1"}, {"suggestion", "Anchor on value"},
                            {"transcript_index", 1},
                            {"timing", QJsonObject{{"version", 1}, {"correlation_id", "corr-1"}}}}));
    peer->sendText(message({{"type", "summary"}, {"summary", QJsonObject{{"overview", "Pricing talk"}}}}));
    peer->sendText(message({{"type", "language"}, {"language", "en-GB"}, {"language_confidence", 0.93}}));
    peer->sendText(message({{"type", "speaker_map"}, {"map", QJsonObject{{"0", "Dana"}}}}));
    // The speaker map was sent last, and one socket delivers in order, so once a name shows, all
    // the messages before it have been handled.
    ASSERT_TRUE(showsUp([&] { return !session->speakerNames().isEmpty(); }));

    ASSERT_EQ(session->transcript().size(), 1);
    // The offset is the live time at arrival: the 5 s just run, in milliseconds.
    EXPECT_EQ(session->transcript().first(), (TranscriptLine{1, 0, "We need better pricing.", 5000}));
    EXPECT_TRUE(session->interim().isEmpty());
    ASSERT_EQ(session->liveSignals().size(), 1);
    EXPECT_EQ(session->liveSignals().first().anchor, 1);
    EXPECT_EQ(session->summary()->overview, QString("Pricing talk"));
    EXPECT_EQ(session->language()->language, "en-GB");
    EXPECT_EQ(session->speakerLabel(0), "Dana");

    // This is the delay between the signal arriving and being shown, and it comes back as the 250
    // in the signalRendered message checked below.
    clock->advance(250ms);
    session->acknowledgeSignalRendered("sig-1");
    runLive(*peer, 31s);
    // 5 + 0.25 + 31 s have passed, yet the value reads 36.0: the quarter second does not show.
    EXPECT_DOUBLE_EQ(session->elapsed(), 36.0);

    fake.enqueue("POST", "/sessions/s1/end", FakeReply::json(200, endAnswer(true)));
    const int pairsWhileLive = audio->pairs();
    // The phase must be ending as soon as end() has been called, before waiting for the result.
    Running ending(session->end());
    EXPECT_EQ(session->phase(), LivePhase::ending());
    // The server answers the stop at once; no time passes on the clock.
    ASSERT_TRUE(ending.wait());
    ASSERT_EQ(session->phase().kind(), Kind::Complete);
    const SessionEndResult &result = *session->phase().endResult();
    EXPECT_TRUE(result.realtimeFinalized);
    ASSERT_TRUE(result.summary);
    EXPECT_EQ(result.summary->nextSteps, QList<QString>{"Send the offer"});

    // Every frame of the live phase arrived, in order, each 3201 bytes with its tag.
    EXPECT_EQ(audio->pairs(), pairsWhileLive);
    const QList<QByteArray> frames = peer->binaries();
    ASSERT_EQ(frames.size(), 2 * pairsWhileLive);
    EXPECT_EQ(pairsWhileLive, 362); // 36.25 s at 10 pairs per second
    // On the wire, each frame is one source byte followed by the 3200 bytes. Even positions are
    // microphone and odd ones system audio, so frame 7 must be the system half of pair 3. The loop
    // stops at the first difference, since one lost frame would make all later ones differ.
    for (int i = 0; i < frames.size(); ++i) {
        const auto source = i % 2 == 0 ? AudioSource::Mic : AudioSource::System;
        const QByteArray expected = char(source) + numberedFrame(quint32(i / 2), source);
        if (frames.at(i) != expected) {
            ADD_FAILURE() << "frame " << i << " differs";
            break;
        }
    }

    // The full list is compared, so the order is checked too: notes first, stop last, and nothing
    // else in between but the one acknowledgement.
    EXPECT_EQ(peer->texts(), (QStringList{*LiveMessages::sessionContext("Renewal call"),
                                          *LiveMessages::signalRendered("corr-1", 250, "sig-1", 1),
                                          LiveMessages::stop()}));
    const QJsonObject endBody = fake.requests("POST", "/sessions/s1/end").first().json().toObject();
    // Only the final line is uploaded, not the interim text.
    EXPECT_EQ(endBody.value("transcript").toArray().size(), 1);
    EXPECT_EQ(endBody.value("require_realtime_finalization").toBool(), true);
    expectNothingLeft(*peer);
    EXPECT_EQ(peer->receivedCloseCode(), 1000);
}

TEST_F(LiveSessionLoopbackTest, DroppedConnectionFailsAndSavesWhatWasSaid)
{
    FakeSocketPeer *peer = goLive();
    ASSERT_TRUE(peer);
    peer->sendText(message({{"type", "transcript"}, {"text", "Hello"}, {"is_final", true}}));
    ASSERT_TRUE(showsUp([&] { return !session->transcript().isEmpty(); }));
    runLive(*peer, 2s);
    // The test never calls end() here. The session makes this request by itself after the failure,
    // so the reply has to be ready before the connection drops.
    fake.enqueue("POST", "/sessions/s1/end", FakeReply::json(200, endAnswer(true)));

    peer->dropConnection();
    ASSERT_TRUE(showsUp([&] { return session->phase().kind() == Kind::Failed; }));
    // A reset without a close frame is a transport failure.
    EXPECT_EQ(session->phase(), LivePhase::failed(LiveFailure::connection()));
    EXPECT_EQ(session->phase().failure()->message(), "Connection lost.");
    // The summary arrives after the failure and must not turn the phase into complete, which the
    // next line checks.
    ASSERT_TRUE(showsUp([&] { return session->endedSummary().has_value(); }));
    EXPECT_EQ(session->phase().kind(), Kind::Failed);
    expectNothingLeft(*peer);
}

TEST_F(LiveSessionLoopbackTest, EndCallFailingWithServerErrorsGivesUpAfterItsRetries)
{
    // A handler answers however many attempts are made, where a single queued reply would cover
    // just one.
    fake.setHandler("POST", "/sessions/s1/end",
                    [](const RecordedRequest &) { return FakeReply::error(503, "Service unavailable"); });
    FakeSocketPeer *peer = goLive();
    ASSERT_TRUE(peer);
    peer->sendText(message({{"type", "transcript"}, {"text", "Budget is set"}, {"is_final", true}}));
    ASSERT_TRUE(showsUp([&] { return !session->transcript().isEmpty(); }));
    runLive(*peer, 30s);

    Running ending(session->end());
    // "stopped" comes back at once, then the end call is retried for its 60 s.
    ASSERT_TRUE(fake.waitForRequests(3));
    // The clock moves only after the requests above have arrived, so the first jump does not
    // overtake the answer to the stop.
    ASSERT_TRUE(driveEnding());
    ASSERT_TRUE(ending.wait());
    // The message shown is the one the server sent with its error.
    EXPECT_EQ(session->phase(), LivePhase::failed(LiveFailure::end("Service unavailable")));
    EXPECT_GT(fake.requestCount("POST", "/sessions/s1/end"), 2);
    EXPECT_FALSE(session->endedSummary());
    expectNothingLeft(*peer);
}

TEST_F(LiveSessionLoopbackTest, StalledServerStillEndsAfterTheStopWait)
{
    FakeSocketPeer *peer = goLive();
    ASSERT_TRUE(peer);
    peer->sendText(message({{"type", "transcript"}, {"text", "Let me think"}, {"is_final", true}}));
    ASSERT_TRUE(showsUp([&] { return !session->transcript().isEmpty(); }));
    runLive(*peer, 30s);
    // Only the socket stalls below; the end call goes over HTTP and still gets this answer.
    fake.enqueue("POST", "/sessions/s1/end", FakeReply::json(200, endAnswer(true)));

    // The server stops reading: the stop is never answered.
    peer->stall();
    // Advances the clock directly, because runLive() would wait for frames that a stalled peer
    // does not read.
    clock->advance(3s); // audio keeps coming for a while
    const auto endStarted = clock->now();
    Running ending(session->end());
    ASSERT_TRUE(driveEnding());
    ASSERT_TRUE(ending.wait());
    // Time is measured on the manual clock, so the 30 s wait for the missing answer costs no real
    // time.
    EXPECT_GE(clock->now() - endStarted, 30s);
    EXPECT_EQ(session->phase().kind(), Kind::Complete);

    // The peer has to read again before it can notice the disconnect that the next check waits
    // for.
    peer->resume();
    expectNothingLeft(*peer);
}

} // namespace
