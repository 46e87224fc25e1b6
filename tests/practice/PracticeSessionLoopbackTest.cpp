/*
 * Plays one practice call from start to feedback over HTTP and a WebSocket against the fake
 * service. The fixture starts the service first, because the client and the session take their
 * addresses from it, and one manual clock is shared by the socket factory and the session. The
 * test queues the REST answers and the socket's script before it calls start, then waits for
 * visible results instead of for time to pass. It also captures the service's end of the socket,
 * to push later frames and to read what the session sent.
 */
#include "CadroCore/api/APIClient.h"
#include "CadroCore/api/InMemoryTokenStore.h"
#include "CadroCore/live/QWebSocketLiveSocketFactory.h"
#include "CadroCore/practice/PracticeSession.h"
#include "ServiceKit/PracticeFrames.h"
#include "tests/live/LiveSessionTestSupport.h"
#include "tests/practice/TestPracticeSink.h"
#include "tests/support/ManualLiveClock.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/fake/FakeService.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <gtest/gtest.h>

using namespace cadro;
using namespace cadro::test;

namespace {

// A whole practice over the real WebSocket transport against the fake service's practice
// socket: the REST calls, the socket, the gate and the engine together; only the
// microphone, the player and the clock are doubles.
class PracticeSessionLoopbackTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(service.start()) << service.errorString().toStdString();
        client = std::make_unique<APIClient>(QUrl(service.baseUrl()), std::make_shared<InMemoryTokenStore>("access"),
                                             &network, ClientIdentity::fromVersion("1.0", "1"));
        session = std::make_unique<PracticeSession>(
            client.get(), AppEnvironment{"test", QUrl(service.baseUrl()), QUrl(service.webSocketBaseUrl()), false},
            audio, sink, std::make_shared<QWebSocketLiveSocketFactory>(ClientIdentity::fromVersion("1.0", "1"), clock),
            clock);
    }

    void TearDown() override
    {
        // Replies still under way are awaited while the session and the client exist. The drain
        // after the reset runs what the session left queued before the other members go.
        EXPECT_TRUE(waitForNetworkIdle(network));
        session.reset();
        drainEvents();
    }

    FakeService service;
    // Null until the route's onAccepted callback runs, so the test checks it before use.
    FakeSocketPeer *peer = nullptr;
    // Declared before the client, which is given a pointer to it: members are destroyed in reverse
    // order, so the manager goes last.
    QNetworkAccessManager network;
    std::unique_ptr<APIClient> client;
    std::shared_ptr<ManualLiveClock> clock = std::make_shared<ManualLiveClock>();
    std::shared_ptr<TestAudioFrameSource> audio = std::make_shared<TestAudioFrameSource>();
    std::shared_ptr<TestPracticeSink> sink = std::make_shared<TestPracticeSink>();
    std::unique_ptr<PracticeSession> session;
};

TEST_F(PracticeSessionLoopbackTest, ALiveCallPlaysTheBuyerSendsTheMicrophoneWhileListeningAndEndsInFeedback)
{
    // The length is explicit because the data holds a zero byte; without it QByteArray would stop
    // after the first byte.
    const QByteArray pcm("\x01\x00\xff\x7f", 4);
    service.enqueue("POST", "/practice/sessions",
                    FakeReply::json(200, QJsonObject{{"session_id", "ps1"},
                                                     {"ws_token", "t+k"},
                                                     {"voice_pipeline", "standard"}}));
    service.enqueue("POST", "/practice/sessions/ps1/finish",
                    FakeReply::json(200, QJsonObject{{"went_well", QJsonArray{"Clear opening"}},
                                                     {"try_next", QJsonArray{}},
                                                     {"suggested_phrase", "Ask why"}}));
    FakeSocketRoute route;
    route.greeting = {PracticeFrames::status("speaking"), PracticeFrames::audioStart(24000, 1),
                      PracticeFrames::audioChunk(pcm), PracticeFrames::audioEnd()};
    // This scripted answer is what lets end() complete: the manual clock does not move in this
    // test, so no timeout could end the wait.
    route.answersByType.insert("stop", {PracticeFrames::stopped()});
    route.onAccepted = [this](FakeSocketPeer &p) { peer = &p; };
    service.setSocketRoute("/ws/practice/", route);

    Running starting(session->start(PracticeStartRequest("sc1", PracticePersonality::defaultPersonality())));
    ASSERT_TRUE(starting.wait());
    // "end" comes from the last frame of the greeting, so once it shows up the status and the
    // audio before it have been handled too.
    ASSERT_TRUE(waitUntil([this] { return sink->calls().contains("end"); }));
    EXPECT_EQ(session->phase(), PracticePhase::live());
    EXPECT_EQ(sink->playback(), (QStringList{"open 24000x1", "chunk 0100ff7f", "end"}));
    ASSERT_NE(peer, nullptr);
    EXPECT_EQ(peer->handshake().path, "/ws/practice/ps1");
    EXPECT_EQ(peer->handshake().queryItem("token"), "t+k");

    // While the buyer speaks and while muted the microphone is dropped; system audio never
    // goes out. The socket keeps order, so a frame let through wrongly would come first.
    auto deliver = [this](char c) { audio->deliverPair(QByteArray(3200, c), QByteArray(3200, 's')); };
    deliver('a');
    peer->sendText(PracticeFrames::status("listening"));
    // Without this wait frame b could be delivered before the status arrives, and would be dropped
    // like a.
    ASSERT_TRUE(waitUntil([this] { return session->status() == PracticeStatus::Listening; }));
    deliver('b');
    session->setMicMuted(true);
    deliver('c');
    session->setMicMuted(false);
    deliver('d');
    // Of the four deliveries two pass: a came while speaking and c while muted.
    ASSERT_TRUE(peer->waitForMessages(2));
    EXPECT_EQ(peer->binaries(), (QList<QByteArray>{QByteArray(3200, 'b'), QByteArray(3200, 'd')}));

    Running ending(session->end());
    ASSERT_TRUE(ending.wait());
    EXPECT_EQ(session->phase(), PracticePhase::feedback(PracticeFeedback{{"Clear opening"}, {}, "Ask why"}));
    EXPECT_EQ(peer->texts(), QStringList{R"({"type":"stop"})"});
    EXPECT_TRUE(peer->waitForDisconnected());
    // 1000 is the WebSocket code for a normal closure.
    EXPECT_EQ(peer->receivedCloseCode(), std::optional<quint16>(1000));
    const auto finishes = service.requests("POST", "/practice/sessions/ps1/finish");
    ASSERT_EQ(finishes.size(), 1);
    // The clock was not advanced, so the reported duration is zero.
    EXPECT_EQ(finishes.first().json().toObject().value("duration_seconds").toInt(), 0);
}

} // namespace
