/*
 * Runs a FakeService on a loopback port and checks its HTTP side from the client's end. The
 * scripted answers are set on the service first, then a request goes out either through
 * QNetworkAccessManager or as hand-written bytes on a plain socket, for input or timing the Qt
 * client would not produce. Waiting is done with waitUntil or the waits of the service and its
 * holds, not with fixed sleeps. What the client received is compared with the script, and what the
 * service recorded is compared with what was sent.
 */
#include "tests/support/Wait.h"
#include "tests/support/fake/FakeService.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTcpSocket>
#include <gtest/gtest.h>

using namespace cadro::test;

namespace {

// The body has already been drained from the reply, so a second readAll() on it returns nothing.
// The pointer is borrowed: QNetworkAccessManager is the parent of its replies, so it stays valid
// while the fixture lives and the test need not delete it.
struct Answer {
    int status = 0; // 0 when no HTTP answer came
    QByteArray body;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QNetworkReply *reply = nullptr;
};

class FakeServiceHttpTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a service
    // without a port.
    void SetUp() override { ASSERT_TRUE(service.start()) << service.errorString().toStdString(); }

    QNetworkReply *send(const QByteArray &method, const QString &pathAndQuery, const QByteArray &body = {},
                        const FakeHeaders &headers = {})
    {
        QNetworkRequest request(QUrl(service.baseUrl() + pathAndQuery));
        for (const auto &[name, value] : headers)
            request.setRawHeader(name, value);
        // Returns at once with the exchange still pending; it moves only while an event loop runs.
        // Tests that need several requests in flight call this directly and pass the reply to
        // finish() later.
        return network.sendCustomRequest(request, method, body);
    }

    static Answer finish(QNetworkReply *reply)
    {
        // EXPECT is used because ASSERT needs a function returning void. After a time-out the code
        // carries on and returns whatever the reply holds.
        EXPECT_TRUE(waitUntil([&] { return reply->isFinished(); }));
        Answer answer;
        // The attribute is an invalid QVariant when no status line was received, and toInt() turns
        // that into 0.
        answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        answer.body = reply->readAll();
        answer.error = reply->error();
        answer.reply = reply;
        return answer;
    }

    Answer fetch(const QByteArray &method, const QString &pathAndQuery, const QByteArray &body = {},
                 const FakeHeaders &headers = {})
    {
        return finish(send(method, pathAndQuery, body, headers));
    }

    // Writes raw bytes on a fresh TCP connection and returns everything the service
    // sends back until it closes the connection.
    QByteArray rawExchange(const QByteArray &bytes)
    {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, service.port());
        EXPECT_TRUE(socket.waitForConnected(5000));
        socket.write(bytes);
        // Connecting after write() loses nothing, because readyRead is not emitted until waitUntil
        // below runs the event loop.
        QByteArray received;
        QObject::connect(&socket, &QTcpSocket::readyRead, [&] { received += socket.readAll(); });
        // The bytes must lead the service to close the connection, through "Connection: close" or
        // a malformed request. On a connection that is kept alive this wait would fail.
        EXPECT_TRUE(waitUntil([&] { return socket.state() == QAbstractSocket::UnconnectedState; }));
        // Bytes that came in together with the close stay readable after the disconnect, so one
        // last read picks up the tail.
        received += socket.readAll();
        return received;
    }

    // Members are destroyed in reverse order, so the client and its pending replies go before the
    // service they talk to.
    FakeService service;
    QNetworkAccessManager network;
};

TEST_F(FakeServiceHttpTest, QueuedRepliesGoFirstThenTheHandlerThenTheDefault)
{
    service.enqueue("GET", "/items", {200, R"({"n":1})"});
    service.enqueue("GET", "/items", {201, R"({"n":2})"});
    // The queue is used up first: request one gets 200, request two gets 201, and the third
    // reaches this handler. Echoing a header of that request shows that the handler sees the
    // current request and not a stored one.
    service.setHandler("GET", "/items", [](const RecordedRequest &request) {
        return FakeReply{202, request.header("X-Echo")};
    });

    EXPECT_EQ(fetch("GET", "/items").body, R"({"n":1})");
    const Answer second = fetch("GET", "/items");
    EXPECT_EQ(second.status, 201);
    // The script named no content type, so this is the service's default.
    EXPECT_EQ(second.reply->header(QNetworkRequest::ContentTypeHeader).toString(), "application/json");
    const Answer dynamic = fetch("GET", "/items", {}, {{"X-Echo", "hello"}});
    EXPECT_EQ(dynamic.status, 202);
    EXPECT_EQ(dynamic.body, "hello");
    EXPECT_EQ(service.queuedReplies("GET", "/items"), 0);

    // Another method on the same path is not scripted.
    const Answer unscripted = fetch("POST", "/items");
    EXPECT_EQ(unscripted.status, 404);
    EXPECT_EQ(QJsonDocument::fromJson(unscripted.body)["detail"].toString(), "No such route: POST /items");
}

TEST_F(FakeServiceHttpTest, PrefixHandlersMatchTheLongestPrefixAndExactPathsWin)
{
    // All three patterns fit /sessions/s1/end and the exact one wins. /sessions/s1/other fits the
    // two prefixes and the longer wins. /sessions has no trailing slash, so it fits none and gets
    // 404.
    service.setHandler("POST", "/sessions/*", [](const RecordedRequest &) { return FakeReply{200, "any"}; });
    service.setHandler("POST", "/sessions/s1/*", [](const RecordedRequest &) { return FakeReply{200, "s1"}; });
    service.setHandler("POST", "/sessions/s1/end", [](const RecordedRequest &) { return FakeReply{200, "end"}; });

    EXPECT_EQ(fetch("POST", "/sessions/s2/end").body, "any");
    EXPECT_EQ(fetch("POST", "/sessions/s1/other").body, "s1");
    EXPECT_EQ(fetch("POST", "/sessions/s1/end").body, "end");
    EXPECT_EQ(fetch("POST", "/sessions").status, 404);
}

TEST_F(FakeServiceHttpTest, RecordsEveryRequestAsItArrived)
{
    QSignalSpy arrivals(&service, &FakeService::requestReceived);
    // The escapes show which fields are decoded. Path and raw query keep %2F, %2B and %20 as sent,
    // while the query items are decoded after splitting, so "a%2Bb%20c" becomes "a+b c".
    fetch("POST", "/sessions/a%2Fb/end?token=a%2Bb%20c&audio=dual&empty=", R"({"x":1})",
          {{"Authorization", "Bearer t"}, {"Content-Type", "application/json"}});
    fetch("DELETE", "/saved-setups/7");

    ASSERT_EQ(service.requests().size(), 2);
    EXPECT_EQ(arrivals.count(), 2);
    const RecordedRequest &post = service.requests().at(0);
    EXPECT_EQ(post.sequence, 0);
    EXPECT_EQ(post.method, "POST");
    EXPECT_EQ(post.path, "/sessions/a%2Fb/end");
    EXPECT_EQ(post.rawQuery, "token=a%2Bb%20c&audio=dual&empty=");
    const QList<QPair<QString, QString>> items{{"token", "a+b c"}, {"audio", "dual"}, {"empty", ""}};
    EXPECT_EQ(post.queryItems, items);
    // "empty=" counts as present with an empty value, which is distinct from a name that was not
    // sent.
    EXPECT_TRUE(post.hasQueryItem("empty"));
    EXPECT_FALSE(post.hasQueryItem("missing"));
    EXPECT_EQ(post.header("authorization"), "Bearer t");
    EXPECT_FALSE(post.hasHeader("X-Missing"));
    EXPECT_EQ(post.body, R"({"x":1})");
    EXPECT_EQ(post.json()["x"].toInt(), 1);
    EXPECT_FALSE(post.isWebSocketUpgrade);

    const RecordedRequest &del = service.requests().at(1);
    EXPECT_EQ(del.sequence, 1);
    EXPECT_TRUE(del.body.isEmpty());
    // An empty body gives undefined rather than null or an empty object, so a test can tell "no
    // JSON" from "JSON without fields".
    EXPECT_TRUE(del.json().isUndefined());
    EXPECT_EQ(service.requestCount("DELETE", "/saved-setups/7"), 1);
}

TEST_F(FakeServiceHttpTest, WaitForRequestsReturnsOnceEnoughHaveArrived)
{
    send("GET", "/a");
    send("GET", "/b");
    EXPECT_TRUE(service.waitForRequests(2));
    service.clearRequests();
    EXPECT_TRUE(service.requests().isEmpty());
    // After the clear the count starts again from zero, so this wait has to run out. The short
    // limit keeps the expected failure quick.
    EXPECT_FALSE(service.waitForRequests(1, 50));
}

TEST_F(FakeServiceHttpTest, HeldReplyIsSentOnlyOnRelease)
{
    const auto hold = service.enqueueHeld("POST", "/auth/refresh", {200, R"({"ok":true})"});
    QNetworkReply *held = send("POST", "/auth/refresh");
    // The arrival must be awaited first. Without it the isFinished() check below would also pass
    // for a request that had not yet reached the service.
    ASSERT_TRUE(hold->waitForArrivals(1));
    EXPECT_EQ(hold->waiting(), 1);

    // A later request on another connection is answered while the first one waits.
    EXPECT_EQ(fetch("GET", "/other").status, 404);
    EXPECT_FALSE(held->isFinished());

    hold->release();
    const Answer answer = finish(held);
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.body, R"({"ok":true})");
    EXPECT_EQ(hold->waiting(), 0);
}

TEST_F(FakeServiceHttpTest, OneHoldCanGateSeveralRepliesAndLetsLaterOnesThroughAfterRelease)
{
    const auto hold = HeldReply::create();
    service.setHandler("GET", "/me", [hold](const RecordedRequest &) {
        FakeReply reply{200, "me"};
        // The handler hands out the same hold with each reply, so one release() frees both waiting
        // requests. The hold then stays open: the third request passes straight through, yet still
        // counts as an arrival.
        reply.hold = hold;
        return reply;
    });
    QNetworkReply *first = send("GET", "/me");
    QNetworkReply *second = send("GET", "/me");
    ASSERT_TRUE(hold->waitForArrivals(2));
    EXPECT_FALSE(first->isFinished());
    EXPECT_FALSE(second->isFinished());
    hold->release();
    EXPECT_EQ(finish(first).body, "me");
    EXPECT_EQ(finish(second).body, "me");
    EXPECT_EQ(fetch("GET", "/me").body, "me");
    EXPECT_EQ(hold->arrivals(), 3);
}

TEST_F(FakeServiceHttpTest, AnswersOnOneConnectionKeepRequestOrderWhateverTheirDelays)
{
    FakeReply slow{200, "first"};
    // The delay sits on the first answer only. A service that sent each answer as soon as it was
    // ready would put "second" first on the wire.
    slow.delay = std::chrono::milliseconds(20);
    service.enqueue("GET", "/a", slow);
    service.enqueue("GET", "/b", {200, "second"});

    // Both requests go out in one write, so the second is already there while the first is
    // delayed. Only the last one asks for the close, since closing after the first would cut off
    // the second answer.
    const QByteArray answers = rawExchange("GET /a HTTP/1.1\r\nHost: x\r\n\r\n"
                                           "GET /b HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    const qsizetype first = answers.indexOf("first");
    const qsizetype second = answers.indexOf("second");
    // indexOf() returns -1 when the text is absent, and -1 would pass the order check below, so
    // presence is asserted first.
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    EXPECT_LT(first, second);
    EXPECT_EQ(answers.count("HTTP/1.1 200 OK"), 2);
    EXPECT_EQ(service.requests().size(), 2);
}

TEST_F(FakeServiceHttpTest, KeepsTheConnectionAliveBetweenRequests)
{
    // Each fetch finishes before the next starts, which lets the client reuse its connection;
    // overlapping requests would open more.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(fetch("GET", "/ping").status, 404);
    EXPECT_EQ(service.openConnections(), 1);
}

TEST_F(FakeServiceHttpTest, TransportFailuresReachTheClientAsErrorsWithoutStatus)
{
    struct Case {
        const char *name;
        FakeReply reply;
    };
    // The header promises 100 bytes but the body has 5, so the client is still waiting for 95 when
    // the connection ends and reports an error.
    FakeReply truncated{200, R"({"a":)", {{"Content-Length", "100"}}};
    const Case cases[] = {
        {"drop", FakeReply::dropConnection()},
        {"garbage", FakeReply::garbage()},
        {"truncated", truncated},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Scripted for every attempt: the client resends when a connection dies unanswered.
        service.setHandler("GET", "/fail", [reply = c.reply](const RecordedRequest &) { return reply; });
        const Answer answer = fetch("GET", "/fail");
        EXPECT_NE(answer.error, QNetworkReply::NoError);
        // The truncated answer has a valid status line, so its status may already be known when
        // the error comes. The view compares text, where two char pointers would compare
        // addresses.
        if (QByteArrayView(c.name) != "truncated") {
            EXPECT_EQ(answer.status, 0);
        }
    }
}

TEST_F(FakeServiceHttpTest, MalformedRequestsAreAnsweredWithAnErrorAndTheConnectionCloses)
{
    struct Case {
        QByteArray bytes;
        QByteArray statusLine;
    };
    // The oversized length gets 413 from the header alone, as no body follows. The last two rows
    // hold a header of 71680 bytes, once complete and once without the final blank line, so the
    // limit has to apply before the header ends.
    const Case cases[] = {
        {"NONSENSE\r\n\r\n", "HTTP/1.1 400 "},
        {"GET /x HTTP/2.0\r\n\r\n", "HTTP/1.1 505 "},
        {"GET x HTTP/1.1\r\n\r\n", "HTTP/1.1 400 "},
        {"GET /x HTTP/1.1\r\nno colon here\r\n\r\n", "HTTP/1.1 400 "},
        {"POST /x HTTP/1.1\r\nContent-Length: 12abc\r\n\r\n", "HTTP/1.1 400 "},
        {"POST /x HTTP/1.1\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\nab", "HTTP/1.1 400 "},
        {"POST /x HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", "HTTP/1.1 501 "},
        {"POST /x HTTP/1.1\r\nContent-Length: 999999999999\r\n\r\n", "HTTP/1.1 413 "},
        {"GET /x HTTP/1.1\r\nX-Big: " + QByteArray(70 * 1024, 'a') + "\r\n\r\n", "HTTP/1.1 431 "},
        {"GET /x HTTP/1.1\r\nX-Big: " + QByteArray(70 * 1024, 'a'), "HTTP/1.1 431 "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bytes.left(60).toStdString());
        const QByteArray answer = rawExchange(c.bytes);
        EXPECT_TRUE(answer.startsWith(c.statusLine)) << answer.left(80).toStdString();
        EXPECT_TRUE(answer.contains("Connection: close"));
    }
    // A request refused while being parsed is not recorded, so tests that count requests see
    // well-formed ones only.
    EXPECT_TRUE(service.requests().isEmpty());
}

TEST_F(FakeServiceHttpTest, BodyMayArriveInPiecesAndHeadAnswersCarryNoBody)
{
    service.setHandler("POST", "/echo", [](const RecordedRequest &r) { return FakeReply{200, r.body}; });
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, service.port());
    ASSERT_TRUE(socket.waitForConnected(5000));
    socket.write("POST /echo HTTP/1.1\r\nContent-Length: 10\r\n\r\nhello");
    // Hands the first piece to the kernel without running the event loop, so the two halves are
    // not merged in the socket's write buffer.
    socket.waitForBytesWritten(5000);
    // Let the service read the first piece on its own.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(service.requests().isEmpty());
    socket.write("world");
    ASSERT_TRUE(service.waitForRequests(1));
    EXPECT_EQ(service.requests().at(0).body, "helloworld");

    service.enqueue("HEAD", "/doc", {200, "body"});
    socket.write("HEAD /doc HTTP/1.1\r\nConnection: close\r\n\r\n");
    // Attached after the write but before any event loop runs, so the disconnect cannot be missed.
    QSignalSpy closed(&socket, &QTcpSocket::disconnected);
    ASSERT_TRUE(waitUntil([&] { return closed.count() > 0; }));
    const QByteArray answers = socket.readAll();
    EXPECT_TRUE(answers.contains("helloworld"));
    // The length is that of "body", though the body itself is left out. endsWith() proves that
    // nothing follows the blank line.
    EXPECT_TRUE(answers.endsWith("Content-Length: 4\r\nConnection: close\r\n\r\n")) << answers.toStdString();
}

} // namespace
