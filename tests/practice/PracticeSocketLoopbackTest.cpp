/*
 * Runs a real web socket client against a local fake service and checks both directions of a
 * practice session. Each test scripts a route, opens a socket on it, then pulls results from the
 * stream one at a time; the frames are parsed into events or checked as failures. The fixture
 * shares the service, a manual clock, the socket factory and a pointer to the server's end of the
 * connection. A route has to be set before the socket is opened, since its greeting and its
 * refusal take effect as the client connects.
 */
#include "CadroCore/live/QWebSocketLiveSocketFactory.h"
#include "CadroCore/practice/PracticeAudioGate.h"
#include "CadroCore/practice/PracticeEvent.h"
#include "ServiceKit/PracticeFrames.h"
#include "tests/live/SocketTestSupport.h"
#include "tests/support/ManualLiveClock.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/fake/FakeService.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace cadro;
using namespace cadro::test;

namespace {

// The practice socket over the real transport against the fake service's practice route:
// what the server scripts arrives as events, and what the client sends arrives as sent.
class PracticeSocketLoopbackTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(service.start()) << service.errorString().toStdString(); }

    // Delivers events still queued when a test ends, while the service, clock and factory exist;
    // the fixture's members are destroyed after this returns.
    void TearDown() override
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    // Takes the route by value because it replaces the accepted hook, so a hook set by the caller
    // would be lost.
    void route(FakeSocketRoute r)
    {
        r.onAccepted = [this](FakeSocketPeer &p) { peer = &p; };
        service.setSocketRoute("/ws/practice/", r);
    }

    std::shared_ptr<LiveSocket> open()
    {
        // The token's plus sign is sent as %2B; a bare plus in a query may be read as a space, and
        // the handshake check expects "t+k".
        auto socket = factory.make(QUrl(service.webSocketBaseUrl() + "/ws/practice/ps1?token=t%2Bk"));
        socket->resume();
        return socket;
    }

    // The stream's next text read as an event.
    std::optional<PracticeEvent> nextEvent(LiveSocket &socket)
    {
        auto next = nextWithin(socket);
        EXPECT_TRUE(next && next->hasValue() && next->value().has_value());
        // EXPECT_TRUE reports but doesn't return, so this guard keeps a timeout, a failure or an
        // empty value from being dereferenced below.
        if (!next || !next->hasValue() || !next->value())
            return std::nullopt;
        auto parsed = PracticeEvent::parse(*next->value());
        EXPECT_TRUE(parsed.hasValue()) << next->value()->toStdString();
        // A parse error and a frame that parses to no event both return nullopt; the first has
        // already failed the test above.
        return parsed ? *parsed : std::nullopt;
    }

    FakeService service;
    // Not owned. Null until a connection is accepted, so tests check it before use.
    FakeSocketPeer *peer = nullptr;
    std::shared_ptr<ManualLiveClock> clock = std::make_shared<ManualLiveClock>();
    QWebSocketLiveSocketFactory factory{ClientIdentity::fromVersion("1.0", "1"), clock};
};

TEST_F(PracticeSocketLoopbackTest, ScriptedFramesArriveAsEventsAndTheStopIsAcknowledged)
{
    using Event = PracticeEvent;
    // The explicit length keeps the zero byte: read as a C string, the data would end after 01.
    const QByteArray pcm("\x01\x00\xff\x7f", 4);
    FakeSocketRoute r;
    r.greeting = {PracticeFrames::status("listening"),
                  PracticeFrames::transcript("Hi there", true, 2),
                  PracticeFrames::error("tts", "slow", true),
                  PracticeFrames::audio("ID3", {}, "opus"),
                  PracticeFrames::audioStart(16000, 1),
                  PracticeFrames::audioChunk(pcm),
                  PracticeFrames::audioEnd()};
    r.answersByType.insert("stop", {PracticeFrames::stopped()});
    route(r);

    auto socket = open();
    const std::optional<PracticeEvent> expected[] = {
        Event{Event::Status{"listening"}},     Event{Event::Transcript{"Hi there", true, 2}},
        Event{Event::Error{"tts", "slow", true}}, Event{Event::Audio{"ID3", "audio/ogg"}},
        Event{Event::AudioStart{16000, 1}},    Event{Event::AudioChunk{pcm}},
        Event{Event::AudioEnd{}},
    };
    for (const auto &event : expected)
        EXPECT_EQ(nextEvent(*socket), event);
    ASSERT_NE(peer, nullptr);
    // The path is compared without its query, and the token after percent-decoding.
    EXPECT_EQ(peer->handshake().path, "/ws/practice/ps1");
    EXPECT_EQ(peer->handshake().queryItem("token"), "t+k");

    // Microphone frames through the gate go out untagged; the stop message byte for byte.
    PracticeAudioGate gate;
    gate.attach(socket, nullptr, false);
    gate.setListening(true);
    gate.send(QByteArray(3200, '\x11'));
    socket->send(PracticeFrames::stop());
    // The count covers both kinds of message, one binary and one text. They are then read from
    // separate lists, so their relative order isn't checked.
    ASSERT_TRUE(peer->waitForMessages(2));
    EXPECT_EQ(peer->binaries(), QList<QByteArray>{QByteArray(3200, '\x11')});
    EXPECT_EQ(peer->texts(), QStringList{R"({"type":"stop"})"});
    EXPECT_EQ(nextEvent(*socket), (Event{Event::Status{"stopped"}}));
    gate.detachSocket();
    socket->close();
}

TEST_F(PracticeSocketLoopbackTest, ServerClosesAndRefusalsEndTheStreamWithTheirCodes)
{
    for (int code : {4403, 4409, 1000}) {
        SCOPED_TRACE(code);
        // Forgets the previous round's peer; otherwise the wait below would pass at once on a
        // stale pointer.
        peer = nullptr;
        route({});
        auto socket = open();
        ASSERT_TRUE(waitUntil([this] { return peer != nullptr; }));
        peer->close(quint16(code), "bye");
        auto end = nextWithin(*socket);
        ASSERT_TRUE(end);
        // Even the normal close code 1000 ends the stream as a failure carrying its code and
        // reason.
        ASSERT_FALSE(end->hasValue());
        EXPECT_EQ(end->error(), LiveSocketFailure::server(LiveSocketError::closed(code, QString("bye"))));
    }

    FakeSocketRoute refusing;
    // Refused during the HTTP handshake, so the error is a rejection with status 403 and not a
    // close code.
    refusing.refusal = FakeReply::error(403, "guest");
    route(refusing);
    auto socket = open();
    auto end = nextWithin(*socket);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->error(), LiveSocketFailure::server(LiveSocketError::rejected(403)));
}

TEST_F(PracticeSocketLoopbackTest, GarbageFramesFailToParseAndAStopMayGoUnanswered)
{
    FakeSocketRoute r;
    // The first two fail to parse: one isn't JSON, the other is an array instead of an object. The
    // third parses without error but yields no event.
    r.greeting = {"not json", "[1,2]", R"({"type":"audio","audio":"QQ"})"};
    route(r); // no answer to "stop"
    auto socket = open();
    for (int i = 0; i < 2; ++i) {
        auto next = nextWithin(*socket);
        ASSERT_TRUE(next && next->hasValue() && next->value());
        EXPECT_FALSE(PracticeEvent::parse(*next->value()).hasValue());
    }
    auto noEvent = nextWithin(*socket);
    ASSERT_TRUE(noEvent && noEvent->hasValue() && noEvent->value());
    EXPECT_EQ(PracticeEvent::parse(*noEvent->value()).value(), std::nullopt);

    socket->send(PracticeFrames::stop());
    ASSERT_TRUE(peer && peer->waitForMessages(1));
    // A read left outstanding shows that nothing answers the stop; closing the socket must then
    // complete it.
    PendingNext pending(*socket);
    EXPECT_FALSE(waitUntil([&] { return pending.isReady(); }, 200));
    socket->close();
    EXPECT_TRUE(pending.wait());
}

} // namespace
