/*
 * Runs client live sockets against a fake service over a real loopback connection and checks both
 * ends: what the consumer reads and what the server's peer records. The fixture starts the service
 * and keeps a pointer to the accepted peer; a test makes a socket, resumes it, waits for that
 * peer, then drives either side. Items are read one at a time until an item without a value
 * reports how the stream ended. Several tests stall the peer or delay its close reply before
 * sending or closing, so that queued data and the close sequence are exercised while the
 * connection is busy. Two tests build the task by hand, for a short grace period or to count
 * completed sends.
 */
#include "CadroCore/live/AudioGate.h"
#include "CadroCore/live/QWebSocketLiveSocketFactory.h"
#include "CadroCore/live/QWebSocketTask.h"
#include "CadroCore/live/TaskLiveSocket.h"
#include "tests/live/SocketTestSupport.h"
#include "tests/support/ManualLiveClock.h"
#include "tests/support/fake/FakeService.h"

#include <QCoreApplication>
#include <QNetworkRequest>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

using namespace cadro;
using namespace cadro::test;

namespace {

// An audio frame that names its place in the sequence, padded to `size` bytes.
QByteArray numberedFrame(int n, qsizetype size)
{
    // The number and its colon come first and the rest is filler, so numberedFrame(49, 8) gives
    // "49:xxxxx". The size must leave room for the digits and the colon, because resize also
    // shortens and would cut the number.
    QByteArray frame = QByteArray::number(n) + ':';
    frame.resize(size, 'x');
    return frame;
}

// Reads back what numberedFrame wrote: the text before the first colon, so "49:xxxxx" gives 49.
int frameNumber(const QByteArray &frame)
{
    return frame.left(frame.indexOf(':')).toInt();
}

class LiveSocketLoopbackTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(service.start()) << service.errorString().toStdString();
        FakeSocketRoute route;
        // Each accepted connection overwrites the pointer. A test that connects more than once
        // must set it to null first, or its wait would succeed at once on the previous
        // connection's peer.
        route.onAccepted = [this](FakeSocketPeer &p) { peer = &p; };
        service.setSocketRoute("/ws/", route);
    }

    // A socket that ended on its I/O thread cancels its timers through the owner's event
    // loop; deliver those calls so that no sleep outlives the test.
    void TearDown() override
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    QUrl sessionUrl() const { return QUrl(service.webSocketBaseUrl() + "/ws/s1?token=t&audio=dual"); }

    // A started socket that has finished its handshake: its first message has arrived.
    std::shared_ptr<LiveSocket> connectedSocket()
    {
        // The text is queued before resume, so its arrival at the peer shows that the handshake is
        // done and that sending works. Tests that use this helper must count "first" among the
        // texts the peer received.
        auto socket = factory.make(sessionUrl());
        socket->send("first");
        socket->resume();
        // EXPECT is used because a fatal ASSERT returns without a value, which does not compile in
        // a function that returns a socket. Callers therefore check the peer themselves before
        // they use it.
        EXPECT_TRUE(waitUntil([this] { return peer != nullptr; }));
        EXPECT_TRUE(peer && peer->waitForMessages(1));
        return socket;
    }

    FakeService service;
    // Null until the route accepts a connection; the fixture does not own it.
    FakeSocketPeer *peer = nullptr;
    // Must be declared before the factory, whose initializer copies this pointer: members are
    // initialized in declaration order.
    std::shared_ptr<ManualLiveClock> clock = std::make_shared<ManualLiveClock>();
    // The padded version with a build suffix is deliberate: the header test expects "1.4.2" from "
    // 1.4.2+45 ", and the build number "77" from the second argument.
    QWebSocketLiveSocketFactory factory{ClientIdentity::fromVersion(" 1.4.2+45 ", "77"), clock};
};

TEST_F(LiveSocketLoopbackTest, RefusedHandshakeEndsWithRejectedAndTheStatus)
{
    for (int status : {403, 401}) {
        SCOPED_TRACE(status);
        FakeSocketRoute refusing;
        refusing.refusal = FakeReply::error(status, "not for you");
        // Replaces the accepting route from SetUp, so the upgrade request gets a plain HTTP error
        // and no peer appears.
        service.setSocketRoute("/ws/", refusing);

        auto socket = factory.make(sessionUrl());
        socket->resume();
        auto end = nextWithin(*socket);
        ASSERT_TRUE(end);
        ASSERT_FALSE(end->hasValue());
        EXPECT_EQ(end->error(), LiveSocketFailure::server(LiveSocketError::rejected(status)));
    }
}

TEST_F(LiveSocketLoopbackTest, TextFlowsBothWaysWithIdentityHeadersAndServerCloseMapsToClosed)
{
    struct Case {
        QString reason;
        std::optional<QString> expected;
    };
    // The dash takes three bytes in UTF-8, which shows that the reason is decoded as such. An
    // empty reason must come out as no reason at all, not as an empty string.
    for (const auto &c : {Case{QString::fromUtf8("Session expired \xe2\x80\x94 bye"),
                               QString::fromUtf8("Session expired \xe2\x80\x94 bye")},
                          Case{QString(), std::nullopt}}) {
        SCOPED_TRACE(c.reason.toStdString());
        peer = nullptr;
        auto socket = factory.make(sessionUrl());
        socket->send(R"({"type":"session_context"})"); // waits for the handshake
        socket->resume();
        ASSERT_TRUE(waitUntil([this] { return peer != nullptr; }));
        ASSERT_TRUE(peer->waitForMessages(1));
        EXPECT_EQ(peer->texts(), QStringList{R"({"type":"session_context"})"});
        EXPECT_EQ(peer->handshake().header("X-Cadro-Platform"), "linux");
        EXPECT_EQ(peer->handshake().header("X-Cadro-Client"), "native");
        EXPECT_EQ(peer->handshake().header("X-Cadro-App-Version"), "1.4.2");
        EXPECT_EQ(peer->handshake().header("X-Cadro-Build"), "77");
        EXPECT_EQ(peer->handshake().queryItem("audio"), "dual");

        peer->sendText("one");
        peer->sendBinary("\x01\x02"); // never reaches the consumer
        peer->sendText("two");
        peer->close(4001, c.reason);

        // Reading starts only after the server has sent everything and closed, so the texts must
        // be kept in order and delivered ahead of the end. A binary message that slipped through
        // would show up as the second item in place of "two".
        auto first = nextWithin(*socket);
        auto second = nextWithin(*socket);
        auto end = nextWithin(*socket);
        ASSERT_TRUE(first && second && end);
        EXPECT_EQ(first->value(), QString("one"));
        EXPECT_EQ(second->value(), QString("two"));
        ASSERT_FALSE(end->hasValue());
        EXPECT_EQ(end->error(), LiveSocketFailure::server(LiveSocketError::closed(4001, c.expected)));
    }
}

// A message past the limit ends the connection, with 1009 to the server, instead of being
// held; what came before it is still read.
TEST_F(LiveSocketLoopbackTest, OversizedMessageEndsTheConnectionCleanly)
{
    auto socket = connectedSocket();
    ASSERT_TRUE(peer);
    peer->sendText("before");
    // The filler is ASCII, one byte a character in UTF-8, so the message is exactly one byte over
    // the limit.
    peer->sendText(QString(qsizetype(QWebSocketTask::maxIncomingMessageBytes) + 1, QLatin1Char('x')));
    peer->sendText("after");

    auto first = nextWithin(*socket);
    ASSERT_TRUE(first && first->hasValue());
    EXPECT_EQ(first->value(), QString("before"));
    auto end = nextWithin(*socket, 20000);
    ASSERT_TRUE(end);
    ASSERT_FALSE(end->hasValue()) << "the oversized message or the one after it was delivered";
    // The connection ends as closed with 1009 ("message too big"), which the sessions read
    // as a lost connection.
    ASSERT_TRUE(end->error().socketError.has_value());
    EXPECT_EQ(end->error().socketError->kind(), LiveSocketError::Kind::Closed);
    EXPECT_EQ(end->error().socketError->code(), 1009);
    ASSERT_TRUE(peer->waitForDisconnected(20000));
    EXPECT_EQ(peer->receivedCloseCode(), 1009);
}

TEST_F(LiveSocketLoopbackTest, StalledServerMakesOldestWaitingAudioGiveWayWhileTextGoesOutInOrder)
{
    auto socket = connectedSocket();
    ASSERT_TRUE(peer);
    // From here the peer reads nothing, so the connection fills up and later frames have to wait
    // in the client.
    peer->stall();
    constexpr int frames = 200; // 6.4 MB: far more than the connection can hold
    QStringList texts{"first"};
    for (int i = 0; i < frames; ++i) {
        socket->sendAudio(numberedFrame(i, 32 * 1024));
        // True for i = 49, 99, 149 and 199, so t49, t99, t149 and t199 join "first" for five
        // expected texts, spread among the audio.
        if (i % 50 == 49) {
            texts.append(QStringLiteral("t%1").arg(i));
            socket->send(texts.last());
        }
    }
    peer->resume();
    // Both conditions are needed: texts and audio can finish at different moments, and the last
    // frame, 199, marks the end of the audio. The emptiness check must come before last(), which
    // needs a non-empty list.
    ASSERT_TRUE(waitUntil(
        [&] { return peer->texts().size() == texts.size() && !peer->binaries().isEmpty()
                     && frameNumber(peer->binaries().last()) == frames - 1; },
        20000));

    EXPECT_EQ(peer->texts(), texts);
    QList<int> received;
    for (const auto &frame : peer->binaries())
        received.append(frameNumber(frame));
    // Fewer than 200 frames proves that some were dropped; without that the test would not have
    // reached the queue's limit.
    EXPECT_LT(received.size(), frames);
    EXPECT_TRUE(std::is_sorted(received.begin(), received.end()));
    // is_sorted accepts equal neighbours, so a frame sent twice is caught here.
    EXPECT_EQ(std::adjacent_find(received.begin(), received.end()), received.end());
    // The newest 40 frames were waiting at the end and all of them went out.
    ASSERT_GE(received.size(), 40);
    // With 200 frames, k = 0 expects frame 160 and k = 39 expects frame 199, with no gap between
    // them.
    for (int k = 0; k < 40; ++k)
        EXPECT_EQ(received.at(received.size() - 40 + k), frames - 40 + k);
}

TEST_F(LiveSocketLoopbackTest, CloseSendsQueuedTextBeforeClosingEvenWhenReleased)
{
    auto socket = connectedSocket();
    ASSERT_TRUE(peer);
    peer->stall();
    for (int i = 0; i < 200; ++i)
        socket->sendAudio(numberedFrame(i, 32 * 1024));
    socket->send(R"({"type":"stop"})");
    socket->send("bye");
    socket->close();
    // The peer is still stalled when the last reference here goes, so the queued texts and the
    // close frame have to go out without an owner.
    socket.reset();
    peer->resume();

    ASSERT_TRUE(peer->waitForDisconnected(20000));
    const auto messages = peer->messages();
    const QStringList texts = peer->texts();
    ASSERT_EQ(texts, QStringList({"first", R"({"type":"stop"})", "bye"}));
    EXPECT_FALSE(messages.last().isBinary);
    EXPECT_FALSE(messages.at(messages.size() - 2).isBinary); // waiting audio was dropped
    EXPECT_EQ(peer->receivedCloseCode(), 1000);
}

TEST_F(LiveSocketLoopbackTest, CloseUsesNormalCodeAndReleaseWithoutCloseUsesGoingAway)
{
    // Releasing the socket happens in both rounds; only an explicit close beforehand turns the
    // code from 1001 (going away) into 1000 (normal).
    for (const bool closeFirst : {true, false}) {
        SCOPED_TRACE(closeFirst);
        peer = nullptr;
        auto socket = connectedSocket();
        ASSERT_TRUE(peer);
        if (closeFirst)
            socket->close();
        socket.reset();
        ASSERT_TRUE(peer->waitForDisconnected());
        EXPECT_EQ(peer->receivedCloseCode(), closeFirst ? 1000 : 1001);
    }
}

// The service is still answering the stop when the client closes: the connection stays
// up until the service has answered the close frame, so the service sees a clean close.
TEST_F(LiveSocketLoopbackTest, CloseWaitsForTheServiceToAnswerTheCloseFrame)
{
    for (const bool closeFirst : {true, false}) {
        SCOPED_TRACE(closeFirst);
        peer = nullptr;
        auto socket = connectedSocket();
        ASSERT_TRUE(peer);
        peer->setCloseReplyDelay(100);
        if (closeFirst) {
            socket->send(R"({"type":"stop"})");
            socket->close();
        }
        socket.reset();
        ASSERT_TRUE(peer->waitForDisconnected());
        EXPECT_EQ(peer->closeCodeSeen(), closeFirst ? 1000 : 1001);
    }
}

TEST_F(LiveSocketLoopbackTest, ServiceThatNeverAnswersTheCloseFrameIsLeftWhenTheGraceEnds)
{
    // Built without the factory to give the task a grace of 50 ms, far shorter than the 60 s the
    // peer will take to answer.
    auto task = std::make_shared<QWebSocketTask>(QNetworkRequest(sessionUrl()), std::chrono::milliseconds(50));
    auto socket = TaskLiveSocket::create(task, clock);
    socket->resume();
    socket->send("hello");
    ASSERT_TRUE(waitUntil([this] { return peer != nullptr; }));
    ASSERT_TRUE(peer->waitForMessages(1));
    peer->setCloseReplyDelay(60000);
    socket->close();
    socket.reset();
    // Drops the test's last reference, so the disconnect must come about with nobody here holding
    // the task.
    task.reset();
    ASSERT_TRUE(peer->waitForDisconnected());
    EXPECT_EQ(peer->receivedCloseCode(), 1000);
    // The close frame did arrive with 1000, but the closing handshake was not completed, which the
    // service sees as 1006, the code reserved for an abnormal end.
    EXPECT_EQ(peer->closeCodeSeen(), 1006);
}

TEST_F(LiveSocketLoopbackTest, UnreachableOrUnusableAddressEndsWithATransportFailure)
{
    // In turn: a port where no server is expected, a scheme that is not a WebSocket one, and an
    // address without a host.
    for (const QString &url : {QStringLiteral("ws://127.0.0.1:1/ws/s1"), QStringLiteral("http://127.0.0.1:1/ws/s1"),
                               QStringLiteral("ws://")}) {
        SCOPED_TRACE(url.toStdString());
        auto socket = factory.make(QUrl(url));
        socket->resume();
        auto end = nextWithin(*socket);
        ASSERT_TRUE(end);
        ASSERT_FALSE(end->hasValue());
        // A failure without a socket error but with a description sets these cases apart from a
        // refusal or close by the server.
        EXPECT_FALSE(end->error().socketError.has_value());
        EXPECT_FALSE(end->error().description.isEmpty());
    }
}

// Forwards to a real task and counts the sends that have left.
class CountingTask final : public WebSocketTask {
public:
    explicit CountingTask(std::shared_ptr<WebSocketTask> inner) : m_inner(std::move(inner)) {}

    std::optional<int> handshakeStatus() const override { return m_inner->handshakeStatus(); }
    int closeCode() const override { return m_inner->closeCode(); }
    std::optional<QByteArray> closeReason() const override { return m_inner->closeReason(); }
    void resume() override { m_inner->resume(); }
    void receive(ReceiveCompletion completion) override { m_inner->receive(std::move(completion)); }
    void cancel(int code, std::optional<QByteArray> reason) override { m_inner->cancel(code, std::move(reason)); }
    void send(WebSocketMessage message, SendCompletion completion) override
    {
        // The callback captures this, so the object must outlive its pending sends. The lock is
        // released before the completion runs, since that may start another send whose own
        // completion needs the same mutex. A failed send is not counted but is still passed on.
        m_inner->send(std::move(message), [this, completion = std::move(completion)](std::optional<QString> error) {
            {
                std::lock_guard lock(m_mutex);
                if (!error)
                    ++m_sent;
            }
            m_changed.notify_all();
            completion(std::move(error));
        });
    }

    // Blocks the calling thread (no event loop runs) until `count` sends have left.
    bool waitForSent(int count, std::chrono::milliseconds timeout)
    {
        std::unique_lock lock(m_mutex);
        // The count is a running total, texts included, and is checked before waiting, so sends
        // that left earlier are not missed. Returns false if the timeout passes first.
        return m_changed.wait_for(lock, timeout, [&] { return m_sent >= count; });
    }

private:
    std::shared_ptr<WebSocketTask> m_inner;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_sent = 0;
};

TEST_F(LiveSocketLoopbackTest, AudioFromACaptureThreadGoesOutWhileTheMainThreadIsBlocked)
{
    auto counting = std::make_shared<CountingTask>(std::make_shared<QWebSocketTask>(QNetworkRequest(sessionUrl())));
    auto socket = TaskLiveSocket::create(counting, clock);
    socket->resume();
    // These waits come before the blocked phase because the connection is accepted while the event
    // loop runs; afterwards only sending is left to test.
    ASSERT_TRUE(waitUntil([this] { return peer != nullptr; }));
    socket->send("hello");
    ASSERT_TRUE(peer->waitForMessages(1));

    AudioGate gate;
    gate.attach(socket, false);
    constexpr int pairs = 10; // 64 KB: well within what the connection holds unread
    std::thread capture([&] {
        const QByteArray pcm(3200, '\x11');
        for (int i = 0; i < pairs; ++i) {
            gate.send(AudioSource::Mic, pcm);
            gate.send(AudioSource::System, pcm);
            // The next pair follows the one before it out, as capture does 100 ms apart.
            counting->waitForSent(1 + 2 * (i + 1), std::chrono::seconds(10));
        }
    });
    // The main thread runs no event loop until every frame has left.
    const bool allLeft = counting->waitForSent(1 + 2 * pairs, std::chrono::seconds(10));
    // The result is kept and checked only after the join, because a fatal assertion before it
    // would destroy a running thread and terminate the program.
    capture.join();
    EXPECT_TRUE(allLeft);
    gate.setSocket(nullptr);

    ASSERT_TRUE(peer->waitForMessages(1 + 2 * pairs));
    // Each frame is the 3200 bytes of sound behind one byte that names its source: 1 for the
    // microphone, 2 for system audio, in the order the capture thread sent them.
    EXPECT_EQ(peer->binaries().first().size(), 3201);
    EXPECT_EQ(peer->binaries().first().at(0), '\x01');
    EXPECT_EQ(peer->binaries().at(1).at(0), '\x02');
}

} // namespace
