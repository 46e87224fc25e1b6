/*
 * Checks the WebSocket side of FakeService with QWebSocket clients, and with plain TCP sockets
 * where the input must break the protocol. A route is set for a path prefix, a client opens a URL
 * below it, and the service either refuses the handshake or creates a peer through which the test
 * sends, closes, stalls and reads what arrived. The peers are reached through the service and stay
 * listed after they disconnect, so later connections are found by index. Progress depends on the
 * event loop, so the tests wait for a signal or a count before they check anything.
 */
#include "ServiceKit/WebSocketFrames.h"
#include "tests/support/Wait.h"
#include "tests/support/fake/FakeService.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QWebSocket>
#include <gtest/gtest.h>

using namespace cadro::test;

namespace {

class FakeServiceSocketTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(service.start()) << service.errorString().toStdString(); }

    // Opens `client` on `pathAndQuery` and waits for the handshake to finish.
    bool connectClient(QWebSocket &client, const QString &pathAndQuery, const FakeHeaders &headers = {})
    {
        QNetworkRequest request(QUrl(service.webSocketBaseUrl() + pathAndQuery));
        for (const auto &[name, value] : headers)
            request.setRawHeader(name, value);
        // The spy must exist before open() so that the signal is counted. Only success ends the
        // wait early; a refused handshake would use up the whole time limit, which is why the
        // refusal tests open the client themselves.
        QSignalSpy connected(&client, &QWebSocket::connected);
        client.open(request);
        return waitUntil([&] { return connected.count() > 0; });
    }

    // Gives the first peer, and null when none turned up, because value(0) does not assert on an
    // empty list. It does not check that there is just one.
    FakeSocketPeer *onlyPeer()
    {
        EXPECT_TRUE(service.waitForSocketPeers(1));
        return service.socketPeers().value(0);
    }

    FakeService service;
};

TEST_F(FakeServiceSocketTest, AcceptedPeerRecordsHandshakeAndMessagesAndRunsScriptedAnswers)
{
    FakeSocketRoute route;
    route.greeting = {R"({"type":"status","status":"connected"})"};
    // Keyed by the "type" field of an incoming JSON text: a message with type "stop" gets this
    // answer without any handler.
    route.answersByType.insert("stop", {R"({"type":"status","status":"stopped"})"});
    int handled = 0;
    route.onAccepted = [&](FakeSocketPeer &peer) {
        // The handler runs next to the scripted answers, not instead of them. It is called for
        // "hello" and for the stop message, hence the expected count of 2, while the binary
        // message does not reach it.
        peer.setTextHandler([&](FakeSocketPeer &self, const QString &text) {
            ++handled;
            if (text == "hello")
                self.sendText("hello back");
        });
    };
    service.setSocketRoute("/ws/", route);

    QWebSocket client;
    QStringList received;
    // Connected before the client opens, because the greeting follows the handshake directly and
    // could arrive before a later connection is made.
    QObject::connect(&client, &QWebSocket::textMessageReceived, [&](const QString &t) { received.append(t); });
    ASSERT_TRUE(connectClient(client, "/ws/s%2F1?token=a%2Bb&audio=dual", {{"X-Client-Platform", "linux"}}));
    FakeSocketPeer *peer = onlyPeer();
    ASSERT_NE(peer, nullptr);
    EXPECT_TRUE(peer->isConnected());

    const RecordedRequest &handshake = peer->handshake();
    EXPECT_TRUE(handshake.isWebSocketUpgrade);
    EXPECT_EQ(handshake.path, "/ws/s%2F1");
    EXPECT_EQ(handshake.queryItem("token"), "a+b");
    EXPECT_EQ(handshake.header("x-client-platform"), "linux");
    ASSERT_EQ(service.requests().size(), 1);
    EXPECT_TRUE(service.requests().at(0).isWebSocketUpgrade);

    client.sendTextMessage("hello");
    // The explicit length is needed because the data contains a zero byte, at which a plain C
    // string would end.
    client.sendBinaryMessage(QByteArray("\x01\x02\x00\x03", 4));
    client.sendTextMessage(R"({"type":"stop"})");
    ASSERT_TRUE(peer->waitForMessages(3));
    EXPECT_EQ(peer->texts(), QStringList({"hello", R"({"type":"stop"})"}));
    EXPECT_EQ(peer->binaries(), QList<QByteArray>{QByteArray("\x01\x02\x00\x03", 4)});
    EXPECT_FALSE(peer->messages().at(0).isBinary);
    EXPECT_TRUE(peer->messages().at(1).isBinary);
    EXPECT_EQ(handled, 2);

    QSignalSpy texts(&client, &QWebSocket::textMessageReceived);
    // The three texts are the greeting, the handler's reply and the scripted answer. Their order
    // shows that the greeting goes first and that answers follow the order of the messages that
    // caused them.
    ASSERT_TRUE(waitUntil([&] { return received.size() >= 3; }));
    EXPECT_EQ(received, QStringList({R"({"type":"status","status":"connected"})", "hello back",
                                     R"({"type":"status","status":"stopped"})"}));
}

TEST_F(FakeServiceSocketTest, RefusedUpgradeFailsTheClientHandshakeWithThatStatus)
{
    FakeSocketRoute route;
    route.refusal = FakeReply::error(403, "forbidden");
    service.setSocketRoute("/ws/", route);

    QWebSocket client;
    // QWebSocket::error names both a getter and a signal, so the overload has to be picked by its
    // argument.
    QSignalSpy errors(&client, QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error));
    QSignalSpy connected(&client, &QWebSocket::connected);
    QSignalSpy disconnected(&client, &QWebSocket::disconnected);
    client.open(QUrl(service.webSocketBaseUrl() + "/ws/s1?audio=dual"));
    // A refused handshake never emits connected(), so disconnected() is the event that marks its
    // end.
    ASSERT_TRUE(waitUntil([&] { return disconnected.count() > 0; }));
    EXPECT_EQ(connected.count(), 0);
    ASSERT_GE(errors.count(), 1);
    EXPECT_EQ(errors.first().first().value<QAbstractSocket::SocketError>(), QAbstractSocket::ConnectionRefusedError);
    EXPECT_TRUE(client.errorString().contains("403")) << client.errorString().toStdString();
    // A refusal leaves no peer behind, but the upgrade request is still recorded and can be
    // inspected.
    EXPECT_TRUE(service.socketPeers().isEmpty());
    ASSERT_EQ(service.requests().size(), 1);
    EXPECT_TRUE(service.requests().at(0).isWebSocketUpgrade);
}

TEST_F(FakeServiceSocketTest, UpgradeOutsideEverySocketRouteIsAnsweredAsAPlainRequest)
{
    // The route covers /ws/ only. An upgrade for /other therefore takes the ordinary request path
    // and ends in the default 404.
    service.setSocketRoute("/ws/", {});
    QWebSocket client;
    QSignalSpy disconnected(&client, &QWebSocket::disconnected);
    client.open(QUrl(service.webSocketBaseUrl() + "/other"));
    ASSERT_TRUE(waitUntil([&] { return disconnected.count() > 0; }));
    EXPECT_TRUE(client.errorString().contains("404")) << client.errorString().toStdString();
}

TEST_F(FakeServiceSocketTest, HeldRefusalKeepsTheHandshakeUnanswered)
{
    FakeSocketRoute route;
    route.refusal = FakeReply{401};
    route.refusal->hold = HeldReply::create();
    // Kept so that the test can release the hold after the route has been given to the service;
    // both refer to the same object.
    const auto hold = route.refusal->hold;
    service.setSocketRoute("/ws/", route);

    QWebSocket client;
    QSignalSpy disconnected(&client, &QWebSocket::disconnected);
    client.open(QUrl(service.webSocketBaseUrl() + "/ws/s1"));
    // Once the request has arrived, the connecting state can only mean that the service is holding
    // back its answer, not that the request is still on its way.
    ASSERT_TRUE(hold->waitForArrivals(1));
    EXPECT_EQ(client.state(), QAbstractSocket::ConnectingState); // handshake unanswered
    hold->release();
    ASSERT_TRUE(waitUntil([&] { return disconnected.count() > 0; }));
    EXPECT_TRUE(client.errorString().contains("401"));
}

TEST_F(FakeServiceSocketTest, CloseCodesAndReasonsCrossInBothDirections)
{
    service.setSocketRoute("/ws/", {});
    {
        QWebSocket client;
        ASSERT_TRUE(connectClient(client, "/ws/a"));
        FakeSocketPeer *peer = onlyPeer();
        QSignalSpy disconnected(&client, &QWebSocket::disconnected);
        peer->close(4001, "session ended elsewhere");
        ASSERT_TRUE(waitUntil([&] { return disconnected.count() > 0; }));
        // Read as an int at once: 4001 lies outside QWebSocketProtocol::CloseCode's range,
        // and UBSan rejects loading it as that enum.
        const int code = client.closeCode();
        EXPECT_EQ(code, 4001);
        EXPECT_EQ(client.closeReason(), "session ended elsewhere");
        EXPECT_TRUE(peer->waitForDisconnected());
        // The client answers a close frame by echoing its code, so the peer gets back the 4001 it
        // sent.
        EXPECT_EQ(peer->receivedCloseCode(), std::optional<quint16>(4001));
    }
    {
        QWebSocket client;
        ASSERT_TRUE(connectClient(client, "/ws/b"));
        // The peer from the first block is still in the list although it has disconnected, so this
        // client's peer is the second one, at index 1.
        ASSERT_TRUE(service.waitForSocketPeers(2));
        FakeSocketPeer *peer = service.socketPeers().at(1);
        QSignalSpy closeFrames(peer, &FakeSocketPeer::closeReceived);
        client.close(QWebSocketProtocol::CloseCodeGoingAway, "bye");
        ASSERT_TRUE(waitUntil([&] { return closeFrames.count() > 0; }));
        // CloseCodeGoingAway is 1001 on the wire.
        EXPECT_EQ(peer->receivedCloseCode(), std::optional<quint16>(1001));
        EXPECT_EQ(peer->receivedCloseReason(), "bye");
        EXPECT_TRUE(peer->waitForDisconnected());
        EXPECT_TRUE(peer->protocolError().isEmpty());
    }
}

TEST_F(FakeServiceSocketTest, LongCloseReasonIsCutAtACharacterBoundary)
{
    service.setSocketRoute("/ws/", {});
    QWebSocket client;
    ASSERT_TRUE(connectClient(client, "/ws/a"));
    QSignalSpy disconnected(&client, &QWebSocket::disconnected);
    onlyPeer()->close(4002, QString(100, QChar(0x00E9))); // 200 bytes of two-byte characters
    ASSERT_TRUE(waitUntil([&] { return disconnected.count() > 0; }));
    const int code = client.closeCode();
    EXPECT_EQ(code, 4002);
    // A control frame carries at most 125 bytes and the code takes 2, which leaves 123 for the
    // reason. 61 characters of two bytes make 122; a 62nd would need 124, and cutting at 123 would
    // split it into invalid UTF-8.
    EXPECT_EQ(client.closeReason(), QString(61, QChar(0x00E9)));
}

TEST_F(FakeServiceSocketTest, DroppedConnectionEndsWithAResetInsteadOfACloseFrame)
{
    service.setSocketRoute("/ws/", {});
    QWebSocket client;
    ASSERT_TRUE(connectClient(client, "/ws/a"));
    QSignalSpy errors(&client, QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error));
    QSignalSpy disconnected(&client, &QWebSocket::disconnected);
    onlyPeer()->dropConnection();
    ASSERT_TRUE(waitUntil([&] { return disconnected.count() > 0; }));
    ASSERT_GE(errors.count(), 1);
    // With no close frame received, the client reports the loss as a socket error.
    EXPECT_EQ(errors.first().first().value<QAbstractSocket::SocketError>(), QAbstractSocket::RemoteHostClosedError);
    EXPECT_FALSE(service.socketPeers().at(0)->isConnected());
}

TEST_F(FakeServiceSocketTest, FragmentedMessagesAreReassembledAndPingsAnswered)
{
    service.setSocketRoute("/ws/", {});
    QWebSocket client;
    // Makes the client split its messages into frames of at most 100 payload bytes. The text below
    // is 800 bytes in UTF-8 and goes out as 8 frames, the binary one as 10.
    client.setOutgoingFrameSize(100);
    ASSERT_TRUE(connectClient(client, "/ws/a"));
    FakeSocketPeer *peer = onlyPeer();

    const QString longText = QString("ab\u00e9").repeated(200); // fragments split characters
    const QByteArray longBinary(1000, '\x7f');
    client.sendTextMessage(longText);
    client.sendBinaryMessage(longBinary);
    ASSERT_TRUE(peer->waitForMessages(2));
    EXPECT_EQ(peer->texts(), QStringList{longText});
    EXPECT_EQ(peer->binaries(), QList<QByteArray>{longBinary});

    QSignalSpy pong(&client, &QWebSocket::pong);
    client.ping("are you there");
    ASSERT_TRUE(waitUntil([&] { return pong.count() > 0; }));
    // The signal carries the elapsed time first and the payload second.
    EXPECT_EQ(pong.first().at(1).toByteArray(), "are you there");

    QSignalSpy pongs(peer, &FakeSocketPeer::pongReceived);
    // Now the other direction: QWebSocket answers a ping by itself, so the test only has to wait
    // for the pong. The client's own ping above does not add to the peer's count of pongs.
    peer->sendPing("p");
    ASSERT_TRUE(waitUntil([&] { return pongs.count() > 0; }));
    EXPECT_EQ(pongs.first().first().toByteArray(), "p");
    EXPECT_EQ(peer->pongsReceived(), 1);
}

TEST_F(FakeServiceSocketTest, StalledPeerBacksUpTheClientUntilResumed)
{
    service.setSocketRoute("/ws/", {});
    QWebSocket client;
    ASSERT_TRUE(connectClient(client, "/ws/a"));
    FakeSocketPeer *peer = onlyPeer();
    peer->stall();

    // Well beyond what the kernel buffers of a stalled loopback connection hold.
    const int frames = 400;
    // 400 frames of 16 KiB make 6553600 bytes, a little over 6 MiB.
    const QByteArray frame(16 * 1024, '\x01');
    for (int i = 0; i < frames; ++i)
        client.sendBinaryMessage(frame);
    // A fixed number of turns is used because there is no event to wait for: the point is that the
    // data stops moving. The turns let the client push out as much as the kernel will take.
    for (int i = 0; i < 50; ++i)
        QCoreApplication::processEvents();
    EXPECT_GT(client.bytesToWrite(), 0);
    EXPECT_LT(peer->messages().size(), frames);

    peer->resume();
    // Nothing may be lost or dropped by the stall, so the full count has to arrive. The longer
    // limit allows for the amount of data.
    ASSERT_TRUE(peer->waitForMessages(frames, 10000));
    EXPECT_EQ(peer->binaries().size(), frames);
    EXPECT_EQ(client.bytesToWrite(), 0);
}

// Raw frames a real client library would never send.
TEST_F(FakeServiceSocketTest, ProtocolErrorsCloseWithTheMatchingCode)
{
    service.setSocketRoute("/ws/", {});
    // Builds one client frame: first byte, mask bit with length, mask, then the payload XORed with
    // the mask. With "hi" the second byte is 0x82 and 'h' becomes 0x68 ^ 0x11 = 0x79. The length
    // must stay at or below 125, since 126 and 127 announce a longer length field.
    const auto masked = [](quint8 first, const QByteArray &payload) {
        QByteArray frame;
        frame.append(char(first));
        frame.append(char(0x80 | payload.size()));
        const QByteArray mask("\x11\x22\x33\x44", 4);
        frame.append(mask);
        for (qsizetype i = 0; i < payload.size(); ++i)
            frame.append(char(payload[i] ^ mask[i % 4]));
        return frame;
    };
    struct Case {
        const char *name;
        QByteArray frames;
        quint16 expectedCode;
    };
    // The first byte selects the fault: 0xC1 sets a reserved bit on a text frame, 0x80 continues a
    // message that was never begun, 0x09 is a ping without the final bit, and 0x88 is a close
    // whose single byte cannot hold a two-byte code. In the UTF-8 case 0xC3 announces a second
    // byte that 0x28 is not.
    const Case cases[] = {
        {"unmasked", QByteArray("\x81\x02hi", 4), 1002},
        {"invalid utf-8", masked(0x81, QByteArray("\xc3\x28", 2)), 1007},
        {"reserved bits", masked(0xC1, "hi"), 1002},
        {"continuation first", masked(0x80, "hi"), 1002},
        {"fragmented ping", masked(0x09, "p"), 1002},
        {"one-byte close", masked(0x88, "x"), 1002},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, service.port());
        ASSERT_TRUE(socket.waitForConnected(5000));
        // The frames share a write with the handshake, so the service must treat bytes after the
        // blank line as frames. The key is fixed because the accept value checked below is
        // computed from it.
        socket.write("GET /ws/raw HTTP/1.1\r\nHost: x\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                     "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n"
                     + c.frames);
        QByteArray received;
        QObject::connect(&socket, &QTcpSocket::readyRead, [&] { received += socket.readAll(); });
        QSignalSpy closed(&socket, &QTcpSocket::disconnected);
        ASSERT_TRUE(waitUntil([&] { return closed.count() > 0; }));
        received += socket.readAll();
        EXPECT_TRUE(received.contains("Sec-WebSocket-Accept: s3pPLMBiTxaQ9kYGzzhZRbK+xOo=\r\n"));
        // The code goes in network byte order: 1002 is 0x03EA, so the payload is 03 EA. Matching
        // the end of the stream shows that the close frame has no reason text and is the last
        // thing sent.
        const QByteArray close = encodeServerFrame(0x8, QByteArray(1, char(c.expectedCode >> 8))
                                                            + QByteArray(1, char(c.expectedCode & 0xff)));
        EXPECT_TRUE(received.endsWith(close));
        // Peers of earlier cases remain listed, so the current one is the last.
        EXPECT_FALSE(service.socketPeers().last()->protocolError().isEmpty());
    }
}

TEST_F(FakeServiceSocketTest, InvalidHandshakesAreRefused)
{
    service.setSocketRoute("/ws/", {});
    struct Case {
        QByteArray extraHeaders;
        QByteArray statusLine;
    };
    // In order: an unsupported version, a missing key, and a key that is too short. Eight base64
    // characters with one pad decode to 5 bytes, where a handshake key has 16.
    const Case cases[] = {
        {"Sec-WebSocket-Version: 8\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n", "HTTP/1.1 426 "},
        {"Sec-WebSocket-Version: 13\r\n", "HTTP/1.1 400 "},
        {"Sec-WebSocket-Version: 13\r\nSec-WebSocket-Key: c2hvcnQ=\r\n", "HTTP/1.1 400 "},
    };
    for (const Case &c : cases) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, service.port());
        ASSERT_TRUE(socket.waitForConnected(5000));
        // Each set of extra headers ends with its own line break, so the final one here forms the
        // blank line that ends the request.
        socket.write("GET /ws/x HTTP/1.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n" + c.extraHeaders + "\r\n");
        QSignalSpy closed(&socket, &QTcpSocket::disconnected);
        ASSERT_TRUE(waitUntil([&] { return closed.count() > 0; }));
        EXPECT_TRUE(socket.readAll().startsWith(c.statusLine));
    }
    EXPECT_TRUE(service.socketPeers().isEmpty());
}

TEST_F(FakeServiceSocketTest, DestroyingTheServiceEndsOpenConnections)
{
    // A service of its own, because the fixture's cannot be destroyed in the middle of a test.
    auto owned = std::make_unique<FakeService>();
    ASSERT_TRUE(owned->start());
    owned->setSocketRoute("/ws/", {});
    const auto hold = owned->enqueueHeld("GET", "/held", {200});
    QWebSocket client;
    QSignalSpy connected(&client, &QWebSocket::connected);
    client.open(QUrl(owned->webSocketBaseUrl() + "/ws/a"));
    ASSERT_TRUE(waitUntil([&] { return connected.count() > 0; }));
    QTcpSocket http;
    http.connectToHost(QHostAddress::LocalHost, owned->port());
    // The socket is still connecting; Qt buffers the bytes and sends them once the connection is
    // up.
    http.write("GET /held HTTP/1.1\r\n\r\n");
    // Makes sure the request is parked in the service when it is destroyed, so the test covers a
    // connection with an unsent answer as well as an open WebSocket.
    ASSERT_TRUE(hold->waitForArrivals(1));

    QSignalSpy wsGone(&client, &QWebSocket::disconnected);
    QSignalSpy httpGone(&http, &QTcpSocket::disconnected);
    owned.reset();
    hold->release(); // outlives the service harmlessly
    EXPECT_TRUE(waitUntil([&] { return wsGone.count() > 0; }));
    EXPECT_TRUE(waitUntil([&] { return httpGone.count() > 0; }));
}

} // namespace
