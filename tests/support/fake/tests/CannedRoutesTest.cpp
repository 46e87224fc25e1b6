/*
 * Checks the canned answers over real HTTP and WebSocket connections, once against a service
 * inside the test and once against the built program. Both runs share one helper that needs only
 * the two base addresses. The other tests play the demo meeting on a manual clock, to prove when
 * beats are sent and that a stop ends them, and start the program with bad ports.
 */
#include "ServiceKit/DemoMeeting.h"
#include "tests/support/ManualLiveClock.h"
#include "tests/support/Wait.h"
#include "tests/support/fake/CannedRoutes.h"
#include "tests/support/fake/FakeService.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSignalSpy>
#include <QWebSocket>
#include <gtest/gtest.h>

using namespace cadro::test;

namespace {

// Fetches /app-config and walks a live session and a practice through "listening" to
// "stopped".
void expectCannedAnswers(const QString &baseUrl, const QString &webSocketBaseUrl)
{
    QNetworkAccessManager network;
    QNetworkReply *reply = network.get(QNetworkRequest(QUrl(baseUrl + "/app-config")));
    QSignalSpy finished(reply, &QNetworkReply::finished);
    // A failed ASSERT leaves only this helper; the calling test goes on, so the program test still
    // reaches its terminate().
    ASSERT_TRUE(waitUntil([&] { return finished.count() > 0; }));
    EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    EXPECT_EQ(QJsonDocument::fromJson(reply->readAll())["version"]["status"].toString(), "ok");

    QWebSocket client;
    QStringList received;
    QSignalSpy texts(&client, &QWebSocket::textMessageReceived);
    QObject::connect(&client, &QWebSocket::textMessageReceived, [&](const QString &t) { received.append(t); });
    client.open(QUrl(webSocketBaseUrl + "/ws/local-1?audio=dual"));
    ASSERT_TRUE(waitUntil([&] { return texts.count() > 0; }));
    // Compares the raw text, so the order of the keys matters as well as their values.
    EXPECT_EQ(received.first(), R"({"type":"status","status":"listening"})");
    // The demo meeting's first messages may come before the stop is read.
    client.sendTextMessage(R"({"type":"stop"})");
    ASSERT_TRUE(waitUntil([&] { return received.contains(R"({"type":"status","status":"stopped"})"); }));

    // A practice goes the same way on its own socket (the buyer speaks first), and
    // finishes into feedback.
    QWebSocket practice;
    QStringList heard;
    QObject::connect(&practice, &QWebSocket::textMessageReceived, [&](const QString &t) { heard.append(t); });
    practice.open(QUrl(webSocketBaseUrl + "/ws/practice/local-practice?token=local"));
    ASSERT_TRUE(waitUntil([&] { return !heard.isEmpty(); }));
    // Unlike the live session, a practice opens with "speaking", and this must be the very first
    // message.
    EXPECT_EQ(heard.first(), R"({"type":"status","status":"speaking"})");
    practice.sendTextMessage(R"({"type":"stop"})");
    ASSERT_TRUE(waitUntil([&] { return heard.contains(R"({"type":"status","status":"stopped"})"); }));
    QNetworkRequest finishRequest(QUrl(baseUrl + "/practice/sessions/local-practice/finish"));
    finishRequest.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    QNetworkReply *finish = network.post(finishRequest, R"({"duration_seconds":60})");
    QSignalSpy finishDone(finish, &QNetworkReply::finished);
    ASSERT_TRUE(waitUntil([&] { return finishDone.count() > 0; }));
    // A reply that isn't JSON, or lacks the feedback, reads as an empty string here and fails the
    // comparison instead of crashing.
    EXPECT_EQ(QJsonDocument::fromJson(finish->readAll())["feedback"]["try_next"][0].toString(),
              "Confirm the next step.");
}

TEST(CannedRoutesTest, ServeTheConfigurationAndLiveAndPracticeSessionsThatStop)
{
    FakeService service;
    installCannedRoutes(service);
    ASSERT_TRUE(service.start());
    expectCannedAnswers(service.baseUrl(), service.webSocketBaseUrl());
}

TEST(CannedRoutesTest, TheDemoMeetingPlaysOnItsClockUntilTheClientStops)
{
    FakeService service;
    auto clock = std::make_shared<cadro::test::ManualLiveClock>();
    // The test keeps its own pointer to the clock it hands over, so it decides when the script's
    // waits end.
    DemoMeeting::install(service, clock);
    ASSERT_TRUE(service.start());

    QWebSocket client;
    QStringList received;
    QObject::connect(&client, &QWebSocket::textMessageReceived, [&](const QString &t) { received.append(t); });
    client.open(QUrl(service.webSocketBaseUrl() + "/ws/" + DemoMeeting::sessionID));
    // The clock must not move before the socket is accepted: the script counts from its own start,
    // and time added earlier would not make any beat due.
    ASSERT_TRUE(waitUntil([&] { return client.state() == QAbstractSocket::ConnectedState && !received.isEmpty(); }));

    // What is due within the first 10 s arrives, then the stop ends the script at once.
    const auto due = std::count_if(DemoMeeting::script().begin(), DemoMeeting::script().end(),
                                   [](const DemoMeeting::Beat &beat) { return beat.at <= std::chrono::seconds(10); });
    clock->advance(std::chrono::seconds(10));
    // The one on top of the due beats is the "listening" greeting, which belongs to the route and
    // not to the script. The count itself comes from script(), so new beats need no change here.
    ASSERT_TRUE(waitUntil([&] { return received.size() == 1 + due; })) << received.size();
    client.sendTextMessage(R"({"type":"stop"})");
    // Exactly one more message may arrive, the "stopped" answer. A beat sent after the stop would
    // push it from the last place.
    ASSERT_TRUE(waitUntil([&] { return received.size() == 2 + due; }));
    EXPECT_EQ(received.last(), R"({"type":"status","status":"stopped"})");
    // Nothing waits to be sent any more, though the socket stays open.
    EXPECT_EQ(clock->pendingSleeps(), 0);
    // Shows that the stop itself ended the script, and not a closed connection, which would cancel
    // it too.
    EXPECT_EQ(client.state(), QAbstractSocket::ConnectedState);
}

TEST(CannedRoutesTest, TheProgramPrintsItsAddressAndServesThem)
{
    QProcess program;
    // Port 0 lets the system pick a free port, so the test can't clash with a service already
    // running on the default one.
    program.start(CADRO_FAKE_SERVICE_PATH, {"--port", "0"});
    ASSERT_TRUE(program.waitForStarted(5000));
    // Waits for a whole line; the program prints its address only once it is listening, so a
    // client can connect right after this.
    ASSERT_TRUE(waitUntil([&] { return program.canReadLine(); })) << program.readAllStandardError().toStdString();
    const QString baseUrl = QString::fromUtf8(program.readLine()).trimmed();
    ASSERT_TRUE(baseUrl.startsWith("http://127.0.0.1:")) << baseUrl.toStdString();
    QString webSocketBaseUrl = baseUrl;
    webSocketBaseUrl.replace(0, 4, "ws");
    expectCannedAnswers(baseUrl, webSocketBaseUrl);
    program.terminate();
    // Only the end of the program is checked, not its exit code.
    EXPECT_TRUE(program.waitForFinished(5000));
}

TEST(CannedRoutesTest, TheProgramRejectsABadPort)
{
    // Covers both halves of the port check: "abc" and "-1" don't parse as an unsigned number,
    // while "70000" parses but lies above 65535.
    for (const char *port : {"abc", "70000", "-1"}) {
        QProcess program;
        program.start(CADRO_FAKE_SERVICE_PATH, {"--port", port});
        ASSERT_TRUE(program.waitForFinished(5000));
        // Code 2 stands for a bad argument; the program returns 1 when it can't listen, so the two
        // failures stay distinct.
        EXPECT_EQ(program.exitCode(), 2) << port;
        EXPECT_TRUE(program.readAllStandardError().contains("invalid port")) << port;
    }
}

} // namespace
