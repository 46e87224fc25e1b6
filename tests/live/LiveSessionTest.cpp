/*
 * Drives a LiveSession through complete runs, from start() to a live, failed, cancelled or
 * complete phase, against a fake HTTP service, test sockets, a test audio source and a clock that
 * moves when a test moves it. A run needs a queued reply to the create call, which leads to a test
 * socket, and then a "listening" status on that socket, which makes the session live. After that,
 * tests push server messages, advance the clock and compare the phase, the requests received and
 * the texts written to the socket. The helpers wait until the engine has read a message, so most
 * expectations can follow directly.
 */
#include "CadroCore/api/APIClient.h"
#include "CadroCore/api/InMemoryTokenStore.h"
#include "CadroCore/live/LiveMessages.h"
#include "CadroCore/live/LiveSession.h"
#include "tests/live/LiveSessionTestSupport.h"
#include "tests/support/ManualLiveClock.h"
#include "tests/support/ServiceClient.h"
#include "tests/support/fake/FakeService.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QMetaProperty>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <gtest/gtest.h>
#include <thread>

using namespace cadro;
using namespace cadro::test;
using namespace std::chrono_literals;
using Kind = LivePhase::Kind;

namespace {

// Compact output keeps the object on one line, the form in which a test socket hands text to the
// engine.
QString message(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QString status(const QString &text)
{
    return message({{"type", "status"}, {"status", text}});
}

// Without a speaker the key is left out altogether rather than sent as null, so the engine sees a
// line that belongs to nobody. Speaker 0 is still a real value and is sent.
QString transcript(const QString &text, bool isFinal, std::optional<qint64> speaker = std::nullopt)
{
    QJsonObject object{{"type", "transcript"}, {"text", text}, {"is_final", isFinal}};
    if (speaker)
        object.insert("speaker", *speaker);
    return message(object);
}

// An empty id leaves the "id" key out, which is how a test asks the engine to make up an id. With
// `timed` the correlation id is derived from the id, so signal "a" carries "c-a", and the
// acknowledgement test relies on that pairing.
QString signal(const QString &id, std::optional<qint64> transcriptIndex = std::nullopt, bool timed = false)
{
    QJsonObject object{{"type", "signal"}, {"suggestion", "Ask about budget " + id}};
    if (!id.isEmpty())
        object.insert("id", id);
    if (transcriptIndex)
        object.insert("transcript_index", *transcriptIndex);
    if (timed)
        object.insert("timing", QJsonObject{{"version", 1}, {"correlation_id", "c-" + id}});
    return message(object);
}

// A field of a record as a view reads it, through the record's registered properties.
template <class Record>
QVariant viewField(const Record &record, const char *name)
{
    // The lookup goes by the registered property name, not the C++ member, so renaming a property
    // breaks this read at run time and not at compile time. readOnGadget() is used because the
    // records are plain values, not QObjects.
    const QMetaObject &type = Record::staticMetaObject;
    return type.property(type.indexOfProperty(name)).readOnGadget(&record);
}

// The body of a successful end call. It must describe the same values as endResult(), because
// tests queue this one and compare the parsed outcome with the other.
QJsonObject endAnswer(bool finalized)
{
    return {{"ended_at", "2024-05-01T10:00:00Z"},
            {"duration_seconds", 45},
            {"summary", QJsonObject{{"overview", "Talked budget"}}},
            {"realtime_finalized", finalized}};
}

// The value that endAnswer() with the same flag has to parse into. The four empty members stand
// for the summary parts which that answer leaves out.
SessionEndResult endResult(bool finalized)
{
    return SessionEndResult{"2024-05-01T10:00:00Z", 45, LiveSummary{"Talked budget", {}, {}, {}, {}}, finalized};
}

// With the defaults there are neither notes nor a setup, so a run sends no context text on the
// socket and makes no template call before the create call.
SessionStartRequest request(std::optional<QString> notes = std::nullopt, std::optional<SavedSetup> setup = std::nullopt)
{
    return SessionStartRequest("sales", std::move(setup), "en-US", "explicit", std::move(notes), std::nullopt,
                               "balanced");
}

// Holds the session under test with the doubles it was given. A new fixture is built for each
// test, but table-driven tests run several sessions on one fixture, so socket lists, request
// counts and audio counters go on growing from case to case.
class LiveSessionTest : public testing::Test, protected cadro::test::ServiceClient {
protected:
    // The service has to be up first, because both base URLs are read from it. If it fails to
    // start, the assertion leaves SetUp() early and the test body is skipped.
    void SetUp() override
    {
        ASSERT_TRUE(startService());
        makeSession(QUrl(fake.webSocketBaseUrl()));
    }

    void TearDown() override
    {
        // The order matters. Background end and delete calls get to finish while their session
        // still exists, then the session and the socket factory are released, and the remaining
        // events are run. Only after that does a pending sleep on the clock mean that a timer was
        // left behind.
        EXPECT_TRUE(waitForNetworkIdle(network));
        session.reset();
        sockets.reset();
        drainEvents();
        EXPECT_EQ(clock->pendingSleeps(), 0) << "a timer outlived the engine";
    }

    // Replaces the current session and empties the recorded phases, so a test can start over with
    // another socket address. The phase is read back from the session when the signal arrives, so
    // `phases` holds changes only and not the initial phase.
    void makeSession(const QUrl &webSocketBase)
    {
        session = std::make_unique<LiveSession>(client.get(),
                                                AppEnvironment{"test", QUrl(fake.baseUrl()), webSocketBase, false},
                                                audio, sockets, clock);
        phases.clear();
        QObject::connect(session.get(), &LiveSession::phaseChanged, [this] { phases.append(session->phase().kind()); });
    }

    void enqueueCreate(const QString &id, QJsonObject extra = {})
    {
        // `extra` is a copy, so the id can be added here, and it wins over an "id" already in
        // there.
        extra.insert("id", id);
        fake.enqueue("POST", "/sessions", FakeReply::json(200, extra));
    }

    // Starts a session answered with `id`; the socket it opened, or null.
    TestLiveSocket *startConnecting(const QString &id = "s1", SessionStartRequest startRequest = request())
    {
        enqueueCreate(id, {{"ws_token", "tok"}});
        // The factory keeps the sockets of earlier runs, so a larger count is the proof that this
        // start opened one. The returned pointer is borrowed from the factory and stays usable
        // until TearDown() releases it.
        const std::size_t before = sockets->made.size();
        Running starting(session->start(std::move(startRequest)));
        EXPECT_TRUE(starting.wait());
        return sockets->made.size() > before ? sockets->made.back().get() : nullptr;
    }

    // Waits until the engine has read, and acted on, what every test socket was sent.
    void settle() const
    {
        // Sockets of finished runs are included in the condition, so it also covers a message sent
        // to a session that has since been replaced by another run.
        EXPECT_TRUE(waitUntil([this] {
            return std::all_of(sockets->made.begin(), sockets->made.end(), [](const auto &s) { return s->read(); });
        })) << "a socket's message never reached the engine";
    }

    static void send(TestLiveSocket &socket, const QString &text)
    {
        // Waiting here is what lets a test check the result on its next line. Tests that need a
        // message to be still on its way call serverSends() directly instead.
        socket.serverSends(text);
        EXPECT_TRUE(waitUntil([&] { return socket.read(); })) << "the message never reached the engine";
    }

    // When no socket was opened, the phase expectation fails and null is returned, so callers
    // assert the pointer before they use it.
    TestLiveSocket *startLive(const QString &id = "s1")
    {
        TestLiveSocket *socket = startConnecting(id);
        if (socket)
            send(*socket, status("listening"));
        EXPECT_EQ(session->phase(), LivePhase::live());
        return socket;
    }

    // Runs the event loop until the phase leaves `ending`, letting time run to every
    // retry the end call asks for.
    bool waitWhileEnding()
    {
        // A retry's sleep appears only after the reply before it has arrived, so time cannot be
        // advanced once in advance. Each poll releases the next deadline, whatever it belongs to.
        // Callers should therefore have the stop wait out of the way first, or its timeout would
        // be run as well.
        return waitUntil([this] {
            if (clock->pendingSleeps() > 0)
                clock->advanceToNextDeadline();
            return session->phase().kind() != Kind::Ending;
        });
    }

    // Reads the most recent end call for this id, since retries can make several. Without a call
    // the result is an empty array, so a comparison fails instead of reading past an empty list.
    QJsonArray endedTranscript(const QString &id = "s1") const
    {
        const auto calls = fake.requests("POST", "/sessions/" + id + "/end");
        return calls.isEmpty() ? QJsonArray() : calls.last().json().toObject().value("transcript").toArray();
    }

    // The three doubles are shared with every session that makeSession() builds, which lets a test
    // steer and inspect them while the session uses them.
    std::shared_ptr<ManualLiveClock> clock = std::make_shared<ManualLiveClock>();
    std::shared_ptr<TestAudioFrameSource> audio = std::make_shared<TestAudioFrameSource>();
    std::shared_ptr<TestLiveSocketFactory> sockets = std::make_shared<TestLiveSocketFactory>();
    std::unique_ptr<LiveSession> session;
    // Phase kinds in the order they were announced since the last makeSession(). Further runs on
    // the same session add to the list.
    QList<Kind> phases;
};

TEST_F(LiveSessionTest, StartOpensTheSessionSocketAndGoesLiveOnListening)
{
    // The template's use fails; the session starts all the same.
    fake.enqueue("POST", "/saved-setups/tpl-1/use", FakeReply::error(500, "down"));
    // The token holds three characters that have a meaning of their own in a query, so the socket
    // address shows whether they are escaped: "+" has to become %2B, "/" %2F and "=" %3D.
    enqueueCreate("s1", {{"ws_token", "t+k/="}, {"language", ""}, {"fallback_reason", "unsupported"}});
    SavedSetup setup;
    setup.id = "tpl-1";
    session->setMicMuted(true); // before any session: its first microphone frames are silent

    Running starting(session->start(request(QStringLiteral("Bring pricing"), setup)));
    ASSERT_TRUE(starting.wait());
    ASSERT_EQ(sockets->made.size(), 1u);
    TestLiveSocket &socket = *sockets->made.front();

    EXPECT_EQ(phases, QList<Kind>{Kind::Connecting});
    // The template call goes out before the create call, and its 500 answer neither stops the
    // start nor shows up as a phase.
    EXPECT_EQ(fake.requests().at(0).path, "/saved-setups/tpl-1/use");
    EXPECT_EQ(fake.requests().at(1).path, "/sessions");
    EXPECT_EQ(session->sessionID(), QString("s1"));
    // An empty language in the answer takes the request's, without a fallback reason.
    ASSERT_TRUE(session->language());
    EXPECT_EQ(session->language()->language, "en-US");
    EXPECT_EQ(session->language()->fallbackReason, "");
    EXPECT_EQ(socket.url.toString(), fake.webSocketBaseUrl() + "/ws/s1?token=t%2Bk%2F%3D&audio=dual");
    EXPECT_TRUE(socket.resumed);
    EXPECT_EQ(socket.texts, QStringList{*LiveMessages::sessionContext("Bring pricing")});
    // Up to now the connect timeout is the only sleep requested. The ticker behind elapsed() has
    // no sleep yet, because it starts when the session goes live.
    EXPECT_EQ(clock->sleepRequests(), QList<LiveClock::Duration>{20s});

    // Going live at 19 s leaves the 20 s timeout still pending, so the next second of clock time
    // has to show that it no longer does harm.
    clock->advance(19s);
    send(socket, status("listening"));
    EXPECT_EQ(session->phase(), LivePhase::live());
    EXPECT_TRUE(session->isListening());
    EXPECT_EQ(audio->starts, 1);

    audio->deliverPair(QByteArray("ab"), QByteArray("cd"));
    // The first byte names the channel. The muted microphone's two bytes "ab" become two zero
    // bytes of the same length, while the other channel passes unchanged. The explicit length 3 is
    // needed because a C string would end at the first zero, and "\x02" stands apart because "c"
    // and "d" would otherwise be read as further hex digits.
    EXPECT_EQ(socket.frames(), (QList<QByteArray>{QByteArray("\x01\0\0", 3), QByteArray("\x02" "cd")}));

    // The connect timeout fires at 20 s and finds the session live; the ticker counts.
    clock->advance(1s);
    EXPECT_EQ(session->phase(), LivePhase::live());
    EXPECT_DOUBLE_EQ(session->elapsed(), 1.0);
    // This makes 2.5 s since going live, yet elapsed() reads 2.0 because it moves in whole
    // seconds.
    clock->advance(1500ms);
    EXPECT_DOUBLE_EQ(session->elapsed(), 2.0);

    // Neither a second "listening" nor a second start changes anything.
    send(socket, status("listening"));
    // No second create reply is queued. The unchanged request and socket counts show that the call
    // returned without contacting the service.
    Running again(session->start(request()));
    ASSERT_TRUE(again.wait());
    EXPECT_EQ(phases, (QList<Kind>{Kind::Connecting, Kind::Live}));
    EXPECT_EQ(fake.requestCount("POST", "/sessions"), 1);
    EXPECT_EQ(sockets->made.size(), 1u);

    Running cancelling(session->cancel());
    ASSERT_TRUE(cancelling.wait());
}

// The limit is checked on both sides: at 19,999 ms the session is still connecting, and one
// millisecond later it has failed. Audio is never started, because capture begins with going live.
TEST_F(LiveSessionTest, NoListeningWithinTwentySecondsFailsAndDeletesTheSession)
{
    TestLiveSocket *socket = startConnecting();
    ASSERT_TRUE(socket);
    clock->advance(19999ms);
    EXPECT_EQ(session->phase(), LivePhase::connecting());

    clock->advance(1ms);
    EXPECT_EQ(session->phase(), LivePhase::failed(LiveFailure::connection()));
    EXPECT_EQ(session->phase().failure()->message(), "Connection lost.");
    EXPECT_TRUE(socket->closed);
    EXPECT_EQ(audio->starts, 0);
    // The phase fails at once while the delete call runs on in the background, so the test waits
    // for the second request after the create call.
    ASSERT_TRUE(fake.waitForRequests(2));
    EXPECT_EQ(fake.requests().last().method, "DELETE");
    EXPECT_EQ(fake.requests().last().path, "/sessions/s1");
}

TEST_F(LiveSessionTest, StartFailuresEndInFailedWithTheirMessage)
{
    struct Case {
        const char *name;
        FakeReply create;
        // With false, the session gets an address from which no socket URL can be built, so the
        // failure comes after the create call has already succeeded.
        bool usableSocketBase;
        LiveFailure expected;
        bool deletesSession;
    };
    const Case cases[] = {
        {"create refused", FakeReply::error(500, "The service is down"), true,
         LiveFailure::start("The service is down"), false},
        {"create answer without id", FakeReply(200, R"({"ws_token":"t"})"), true,
         LiveFailure::start("Unexpected response from the server."), false},
        {"no socket address", FakeReply(200, R"({"id":"s1"})"), false, LiveFailure::connection(), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Requests are cleared for each case so that waiting for two of them means this case's
        // create and delete calls.
        fake.clearRequests();
        // A new session per case also empties `phases`, which lets each case expect exactly
        // connecting and then failed.
        makeSession(c.usableSocketBase ? QUrl(fake.webSocketBaseUrl()) : QUrl("no base"));
        fake.enqueue("POST", "/sessions", c.create);
        Running starting(session->start(request()));
        ASSERT_TRUE(starting.wait());

        EXPECT_EQ(session->phase(), LivePhase::failed(c.expected));
        EXPECT_EQ(phases, (QList<Kind>{Kind::Connecting, Kind::Failed}));
        EXPECT_TRUE(sockets->made.empty());
        // Only the last case received an id before it failed. In the other two there is no server
        // session that could be deleted.
        if (c.deletesSession) {
            ASSERT_TRUE(fake.waitForRequests(2));
            EXPECT_EQ(fake.requests().last().method + " " + fake.requests().last().path, "DELETE /sessions/s1");
        }
    }
}

// Covers how the reason a socket ended is turned into a failure and a text for the user. A 403 has
// a text of its own, while a 401, a close code, a transport error, a plain end and an unreadable
// message all show "Connection lost.", even though the failure value keeps the code where there is
// one.
TEST_F(LiveSessionTest, SocketEndsFailTheSessionWithTheMappedFailure)
{
    struct Case {
        const char *name;
        bool whileLive;
        std::function<void(TestLiveSocket &)> end;
        LiveFailure expected;
        QString userMessage;
    };
    const QString lost = "Connection lost.";
    const Case cases[] = {
        {"closed by the server", true,
         [](TestLiveSocket &s) { s.serverEnds(LiveSocketFailure::server(LiveSocketError::closed(4001, "bye"))); },
         LiveFailure::closed(4001, "bye"), lost},
        {"refused with 403", false,
         [](TestLiveSocket &s) { s.serverEnds(LiveSocketFailure::server(LiveSocketError::rejected(403))); },
         LiveFailure::rejected(403), "CADRO couldn't start live coaching for this session."},
        {"refused with 401", false,
         [](TestLiveSocket &s) { s.serverEnds(LiveSocketFailure::server(LiveSocketError::rejected(401))); },
         LiveFailure::rejected(401), lost},
        {"transport failure", true,
         [](TestLiveSocket &s) { s.serverEnds(LiveSocketFailure::transport("reset by peer")); },
         LiveFailure::connection(), lost},
        {"stream ended", true, [](TestLiveSocket &s) { s.serverEnds(); }, LiveFailure::connection(), lost},
        {"unreadable message", true, [](TestLiveSocket &s) { s.serverSends("[1,2]"); }, LiveFailure::connection(),
         lost},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // One session is started again for each case, so a failed phase must allow a new start.
        // The changing id ties the delete count of 1 to the current case.
        const QString id = QString("s%1").arg(++n);
        TestLiveSocket *socket = c.whileLive ? startLive(id) : startConnecting(id);
        ASSERT_TRUE(socket);
        // A message of unknown type changes nothing.
        send(*socket, R"({"type":"confetti"})");
        c.end(*socket);
        // The `end` functions only put the event on the socket, so the engine has to be given time
        // to read it.
        settle();

        EXPECT_EQ(session->phase(), LivePhase::failed(c.expected));
        EXPECT_EQ(session->phase().failure()->message(), c.userMessage);
        EXPECT_TRUE(socket->closed);
        EXPECT_FALSE(audio->isRunning());
        // Nothing was said, so the server session is removed.
        ASSERT_TRUE(waitUntil([&] { return fake.requestCount("DELETE", "/sessions/" + id) == 1; }));
    }
}

// A session that fails after something was said is ended on the server instead of deleted. It was
// live for just 2 s, which end() would discard, so the 30 s minimum does not apply on this path.
TEST_F(LiveSessionTest, FailureWithTranscriptEndsTheSessionInTheBackground)
{
    TestLiveSocket *socket = startLive();
    ASSERT_TRUE(socket);
    clock->advance(2s);
    send(*socket, transcript("Hello there", true, 1));
    send(*socket, transcript("and the", false));
    // Queued before the failure, because the engine makes the end call on its own, without a call
    // to end().
    fake.enqueue("POST", "/sessions/s1/end", FakeReply::json(200, endAnswer(true)));

    socket->serverEnds(LiveSocketFailure::transport("reset"));
    settle();
    EXPECT_EQ(session->phase(), LivePhase::failed(LiveFailure::connection()));

    ASSERT_TRUE(waitUntil([this] { return session->endedSummary().has_value(); }));
    EXPECT_EQ(*session->endedSummary(), endResult(true));
    // The answer arrives through endedSummary() alone. The phase stays failed, so the user still
    // sees why the session broke off.
    EXPECT_EQ(session->phase(), LivePhase::failed(LiveFailure::connection()));
    // The interim text is kept as a line of its own.
    EXPECT_EQ(endedTranscript(), (QJsonArray{QJsonObject{{"sequence", 1}, {"speaker", 1}, {"text", "Hello there"},
                                                         {"offset_ms", 2000}},
                                             QJsonObject{{"sequence", 2}, {"text", "and the"}, {"offset_ms", 2000}}}));
    EXPECT_EQ(fake.requestCount("DELETE", "/sessions/s1"), 0);
}

TEST_F(LiveSessionTest, CaptureFailuresFailTheSession)
{
    // Capture is started when "listening" arrives, so the session connects normally and fails only
    // with that message.
    audio->startFailure = QStringLiteral("no microphone input available");
    TestLiveSocket *socket = startConnecting("s1");
    ASSERT_TRUE(socket);
    send(*socket, status("listening"));
    EXPECT_EQ(session->phase(), LivePhase::failed(LiveFailure::capture("no microphone input available")));
    EXPECT_EQ(session->phase().failure()->message(), "no microphone input available");
    EXPECT_TRUE(socket->closed);
    EXPECT_EQ(audio->stops, 0); // it never ran

    // A later error, reported on the capture's own thread, with no text of its own.
    audio->startFailure.reset();
    // The same session starts again after the failure, now with a source that works.
    startLive("s2");
    // Joining makes sure the error was reported before the test goes on. The phase change still
    // needs the event loop of the test's thread, hence the wait. The empty text is replaced by a
    // general message.
    std::thread([this] { audio->reportError(QString()); }).join();
    ASSERT_TRUE(waitUntil([this] { return session->phase().kind() == Kind::Failed; }));
    EXPECT_EQ(session->phase().failure()->message(), "Audio capture stopped.");
    EXPECT_FALSE(audio->isRunning());
}

TEST_F(LiveSessionTest, EndRunsTheStopHandshakeThenTheEndCall)
{
    // The ways in which the wait for "stopped" can finish: an answer during the wait, the timeout,
    // an answer that was there before end() was called, and a socket that ends. In each of them
    // the end call follows and the session completes.
    enum class Answer { InTime, Never, Already, SocketCloses };
    struct Case {
        const char *name;
        Answer answer;
    };
    const Case cases[] = {{"stopped after 2 s", Answer::InTime},
                          {"no answer", Answer::Never},
                          {"stopped before end", Answer::Already},
                          {"socket closes during the wait", Answer::SocketCloses}};
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString id = QString("s%1").arg(++n);
        const QString endPath = "/sessions/" + id + "/end";
        TestLiveSocket *socket = startLive(id);
        ASSERT_TRUE(socket);
        send(*socket, transcript("Our budget is fixed", true, 1));
        // 31 s together with a final line puts the session beyond the discard rule. Otherwise
        // end() would cancel it and no handshake would take place.
        clock->advance(31s);
        if (c.answer == Answer::Already)
            send(*socket, status("stopped"));
        fake.enqueue("POST", endPath, FakeReply::json(200, endAnswer(true)));
        // The audio source is shared by the cases, so stops are compared with the count from
        // before this one.
        const int stopsBefore = audio->stops;

        Running ending(session->end());
        // Checked before the event loop runs again: the ending phase, the audio stop and the stop
        // message must be in place by the time end() first has to wait.
        EXPECT_EQ(session->phase(), LivePhase::ending());
        EXPECT_EQ(audio->stops, stopsBefore + 1);
        const bool stopSent = socket->texts.contains(LiveMessages::stop());
        // When the server has already reported "stopped" there is nothing to ask for, so no stop
        // message is sent and no time is spent waiting.
        EXPECT_EQ(stopSent, c.answer != Answer::Already);

        const auto waitStarted = clock->now();
        switch (c.answer) {
        case Answer::InTime:
            clock->advance(2s);
            send(*socket, status("stopped"));
            break;
        case Answer::Never:
            // One millisecond short of the 30 s limit the socket must still be open. The next
            // millisecond closes it and lets the end call go out.
            clock->advance(29999ms);
            settle();
            EXPECT_FALSE(socket->closed);
            clock->advance(1ms);
            break;
        case Answer::Already:
            break;
        case Answer::SocketCloses:
            socket->serverEnds();
            settle();
            break;
        }
        EXPECT_TRUE(socket->closed);
        ASSERT_TRUE(ending.wait());
        // Measured on the manual clock, so the values are exact: 2 s, 30 s, or 0 s where nothing
        // had to be waited for.
        EXPECT_EQ(clock->now() - waitStarted, c.answer == Answer::InTime ? 2s : c.answer == Answer::Never ? 30s : 0s);
        EXPECT_EQ(session->phase(), LivePhase::complete(endResult(true)));
        // endedSummary() stays empty because the result is already part of the complete phase. It
        // is filled when a failed session is ended in the background.
        EXPECT_FALSE(session->endedSummary());
        EXPECT_EQ(endedTranscript(id).size(), 1);
        EXPECT_DOUBLE_EQ(session->elapsed(), 31.0); // the ticker stopped with the ending
    }
}

TEST_F(LiveSessionTest, EndCallOutcomeDecidesTheFinalPhase)
{
    const QString notFinalized = "Realtime usage finalization was not confirmed. Retry session end.";
    struct Case {
        const char *name;
        // Answers to successive end calls. A pending finalization (409) and a 503 are retried,
        // while a 400 is final and shows the server's text. A 200 that is not finalized is not
        // retried either, and fails with a fixed text.
        QList<FakeReply> replies;
        LivePhase expected;
    };
    const QList<Case> cases = {
        {"retried until final",
         {FakeReply::error(409, "Realtime usage is still being finalized. Retry session end.",
                           "realtime_finalization_pending"),
          FakeReply::error(503, "busy"), FakeReply::json(200, endAnswer(true))},
         LivePhase::complete(endResult(true))},
        {"not finalised", {FakeReply::json(200, endAnswer(false))}, LivePhase::failed(LiveFailure::end(notFinalized))},
        {"refused", {FakeReply::error(400, "Session already ended")},
         LivePhase::failed(LiveFailure::end("Session already ended"))},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString id = QString("s%1").arg(++n);
        TestLiveSocket *socket = startLive(id);
        ASSERT_TRUE(socket);
        send(*socket, transcript("Numbers", true));
        clock->advance(40s);
        // Sent before end() so that there is no stop wait. The sleeps that waitWhileEnding() runs
        // off are then the pauses between end calls.
        send(*socket, status("stopped"));
        for (const auto &reply : c.replies)
            fake.enqueue("POST", "/sessions/" + id + "/end", reply);

        Running ending(session->end());
        ASSERT_TRUE(waitWhileEnding());
        ASSERT_TRUE(ending.wait());
        EXPECT_EQ(session->phase(), c.expected);
        // Equality shows both that each queued answer was used and that no call was made after the
        // last one.
        EXPECT_EQ(fake.requestCount("POST", "/sessions/" + id + "/end"), c.replies.size());
        EXPECT_FALSE(session->endedSummary());
    }
}

TEST_F(LiveSessionTest, TooShortOrEmptySessionsAreDiscarded)
{
    struct Case {
        const char *name;
        LiveClock::Duration liveFor;
        QStringList said;
        bool kept;
    };
    // Two conditions decide, and both must hold to keep a session: at least 30 s live, and some
    // text that is not blank. The first pair tests the time limit from both sides with the same
    // line. The second pair shows that ten minutes do not help blank text, while interim words
    // count even without a final line.
    const Case cases[] = {
        {"29.9 s with a line", 29900ms, {transcript("Hi", true)}, false},
        {"30 s with a line", 30s, {transcript("Hi", true)}, true},
        {"10 min of blank interim text", 600s, {transcript("  ", false, 1), transcript("\n", false)}, false},
        {"10 min with interim words", 600s, {transcript("so the", false, 1)}, true},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString id = QString("s%1").arg(++n);
        TestLiveSocket *socket = startLive(id);
        ASSERT_TRUE(socket);
        for (const QString &text : c.said)
            send(*socket, text);
        clock->advance(c.liveFor);
        EXPECT_EQ(session->isDiscardable(), !c.kept);
        // Queued for the discarded cases too, where the count of 0 further down shows that it was
        // never asked for. The path contains the case's id, so an unused reply cannot be picked up
        // by a later case.
        fake.enqueue("POST", "/sessions/" + id + "/end", FakeReply::json(200, endAnswer(true)));

        Running ending(session->end());
        if (c.kept) {
            EXPECT_EQ(session->phase(), LivePhase::ending());
            send(*socket, status("stopped"));
        } else {
            EXPECT_EQ(session->phase(), LivePhase::cancelled());
        }
        ASSERT_TRUE(ending.wait());
        // Discarding also tells the server to stop before the socket is closed. It just doesn't
        // wait for the answer.
        EXPECT_EQ(socket->texts.last(), LiveMessages::stop());
        EXPECT_TRUE(socket->closed);
        EXPECT_EQ(fake.requestCount("DELETE", "/sessions/" + id), c.kept ? 0 : 1);
        EXPECT_EQ(fake.requestCount("POST", "/sessions/" + id + "/end"), c.kept ? 1 : 0);
        EXPECT_EQ(session->phase().kind(), c.kept ? Kind::Complete : Kind::Cancelled);
    }
}

TEST_F(LiveSessionTest, CancelWhileConnectingDiscardsTheSessionCreatedLater)
{
    // The held reply keeps the create call open. Waiting for its arrival makes sure that the
    // cancel falls between the request and the answer.
    auto hold = fake.enqueueHeld("POST", "/sessions", FakeReply(200, R"({"id":"late"})"));
    Running starting(session->start(request()));
    ASSERT_TRUE(hold->waitForArrivals(1));

    // The cancel finishes although the create call has no answer yet. There is no id to delete at
    // this point, so the cleanup falls to the pending start() once it receives one.
    Running cancelling(session->cancel());
    EXPECT_EQ(session->phase(), LivePhase::cancelled());
    ASSERT_TRUE(cancelling.wait());

    hold->release();
    ASSERT_TRUE(starting.wait());
    ASSERT_TRUE(waitUntil([this] { return fake.requestCount("DELETE", "/sessions/late") == 1; }));
    EXPECT_TRUE(sockets->made.empty());
    EXPECT_FALSE(session->sessionID());
    EXPECT_EQ(session->phase(), LivePhase::cancelled());

    // Ending while connecting discards too, with a stop on the open socket.
    TestLiveSocket *socket = startConnecting("s2");
    ASSERT_TRUE(socket);
    Running ending(session->end());
    ASSERT_TRUE(ending.wait());
    EXPECT_EQ(session->phase(), LivePhase::cancelled());
    EXPECT_EQ(socket->texts, QStringList{LiveMessages::stop()});
    EXPECT_TRUE(socket->closed);
    EXPECT_EQ(fake.requestCount("DELETE", "/sessions/s2"), 1);

    // Nothing is left to end or cancel.
    Running again(session->cancel());
    ASSERT_TRUE(again.wait());
    // Two runs were cancelled, so the third cancel, which found nothing to do, announced no phase.
    EXPECT_EQ(phases.count(Kind::Cancelled), 2);
}

TEST_F(LiveSessionTest, CallsThatCannotActWhileConnectingOrEndingChangeNothing)
{
    // A start while connecting is dropped.
    TestLiveSocket *socket = startConnecting("s1");
    ASSERT_TRUE(socket);
    Running again(session->start(request()));
    ASSERT_TRUE(again.wait());
    EXPECT_EQ(session->phase(), LivePhase::connecting());
    EXPECT_EQ(fake.requestCount("POST", "/sessions"), 1);
    EXPECT_EQ(sockets->made.size(), 1u);

    send(*socket, status("listening"));
    send(*socket, transcript("The budget is fixed", true));
    clock->advance(31s);
    // Leaves the ending waiting for "stopped". The calls that follow all hit the session during
    // that wait.
    Running ending(session->end());
    ASSERT_EQ(session->phase(), LivePhase::ending());

    // While ending, start, end and cancel leave the ending alone.
    Running startWhileEnding(session->start(request()));
    Running endAgain(session->end());
    Running cancelling(session->cancel());
    ASSERT_TRUE(startWhileEnding.wait());
    ASSERT_TRUE(endAgain.wait());
    ASSERT_TRUE(cancelling.wait());
    // The second end() and the cancel return at once, while the first ending still waits. Neither
    // may shorten it, send another stop or close the socket.
    EXPECT_FALSE(ending.isDone());
    EXPECT_EQ(phases, (QList<Kind>{Kind::Connecting, Kind::Live, Kind::Ending}));
    EXPECT_EQ(socket->texts.count(LiveMessages::stop()), 1);
    EXPECT_FALSE(socket->closed);
    EXPECT_EQ(fake.requestCount("POST", "/sessions"), 1);

    // The reply is queued only now, since no end call may go out before the server has said
    // "stopped".
    fake.enqueue("POST", "/sessions/s1/end", FakeReply::json(200, endAnswer(true)));
    send(*socket, status("stopped"));
    ASSERT_TRUE(ending.wait());
    EXPECT_EQ(session->phase(), LivePhase::complete(endResult(true)));
    EXPECT_EQ(fake.requestCount("POST", "/sessions/s1/end"), 1);
    EXPECT_EQ(fake.requestCount("DELETE", "/sessions/s1"), 0);
}

TEST_F(LiveSessionTest, UnreadableMessageWhileEndingEndsTheStopWait)
{
    TestLiveSocket *socket = startLive();
    ASSERT_TRUE(socket);
    send(*socket, transcript("Send the offer", true));
    clock->advance(31s);
    fake.enqueue("POST", "/sessions/s1/end", FakeReply::json(200, endAnswer(true)));
    Running ending(session->end());
    ASSERT_EQ(session->phase(), LivePhase::ending());
    const auto waitStarted = clock->now();

    // The message that fails a live session merely finishes the wait here. The socket is closed,
    // the end call is made and the session completes.
    send(*socket, "[1,2]");
    ASSERT_TRUE(ending.wait());
    EXPECT_TRUE(socket->closed);
    // No clock time has passed, so the wait was ended by the message and not by the 30 s timeout.
    EXPECT_EQ(clock->now(), waitStarted);
    EXPECT_EQ(session->phase(), LivePhase::complete(endResult(true)));
}

TEST_F(LiveSessionTest, EndCallCarriesEachSpeakersUnfinishedWordsAsLines)
{
    TestLiveSocket *socket = startLive();
    ASSERT_TRUE(socket);
    clock->advance(2s);
    send(*socket, transcript("We can sign", true, 2));
    send(*socket, transcript("next week", false, 3));
    send(*socket, transcript("  if legal  ", false));
    send(*socket, transcript("agrees", false, 1));
    send(*socket, transcript("   ", false, 0)); // blank: no line
    // Added to the 2 s above, this gives 31,500.9 ms. The expected offset of 31500 shows that
    // fractions of a millisecond are cut off, not rounded.
    clock->advance(std::chrono::microseconds(29500900));
    fake.enqueue("POST", "/sessions/s1/end", FakeReply::json(200, endAnswer(true)));
    Running ending(session->end());
    send(*socket, status("stopped"));
    ASSERT_TRUE(ending.wait());

    // The unfinished words follow the final lines: no speaker first, then by speaker,
    // all at the moment the session ended.
    const auto line = [](qint64 sequence, std::optional<qint64> speaker, const QString &text, qint64 offset) {
        QJsonObject object{{"sequence", sequence}, {"text", text}, {"offset_ms", offset}};
        if (speaker)
            object.insert("speaker", *speaker);
        return object;
    };
    // The words came in as speaker 3, nobody, then speaker 1, but are numbered as nobody, 1, 3
    // after the final line. Their text is trimmed, so "  if legal  " is sent as "if legal".
    EXPECT_EQ(endedTranscript(), (QJsonArray{line(1, 2, "We can sign", 2000), line(2, std::nullopt, "if legal", 31500),
                                             line(3, 1, "agrees", 31500), line(4, 3, "next week", 31500)}));
}

TEST_F(LiveSessionTest, NewStartClearsWhatTheLastSessionHeard)
{
    TestLiveSocket *socket = startLive("s1");
    ASSERT_TRUE(socket);
    send(*socket, transcript("Hello", true, 1));
    send(*socket, transcript("and", false, 1));
    send(*socket, signal("a"));
    send(*socket, message({{"type", "summary"}, {"summary", QJsonObject{{"overview", "Intro"}}}}));
    send(*socket, message({{"type", "language"}, {"language", "de"}}));
    send(*socket, message({{"type", "speaker_map"}, {"map", QJsonObject{{"1", "Ana"}}}}));
    send(*socket, status("paused"));
    clock->advance(3s);
    Running cancelling(session->cancel());
    ASSERT_TRUE(cancelling.wait());

    QStringList notes;
    // Connected after the cancel, so just the new start's notifications are noted. The first entry
    // spells out std::pair to fix the element type for the braced ones, which works because these
    // signals share one signature. The name is copied into the lambda, since the loop variable is
    // gone when a signal fires.
    for (const auto &[notice, name] :
         {std::pair{&LiveSession::transcriptChanged, "transcript"}, {&LiveSession::interimChanged, "interim"},
          {&LiveSession::liveSignalsChanged, "signals"}, {&LiveSession::summaryChanged, "summary"},
          {&LiveSession::languageChanged, "language"}, {&LiveSession::speakerNamesChanged, "speakers"},
          {&LiveSession::serverStatusChanged, "status"}, {&LiveSession::sessionIDChanged, "id"}})
        QObject::connect(session.get(), notice, [&notes, name = QString(name)] { notes.append(name); });

    // Looked at while the new session's create call is held.
    auto hold = fake.enqueueHeld("POST", "/sessions", FakeReply(200, R"({"id":"s2"})"));
    // While the create answer is held back, the session can't have received anything new, so what
    // is read below comes from the clearing alone.
    Running starting(session->start(request()));
    ASSERT_TRUE(hold->waitForArrivals(1));
    EXPECT_EQ(session->phase(), LivePhase::connecting());
    EXPECT_TRUE(session->transcript().isEmpty());
    EXPECT_TRUE(session->interim().isEmpty());
    EXPECT_TRUE(session->liveSignals().isEmpty());
    EXPECT_FALSE(session->summary());
    EXPECT_FALSE(session->language());
    EXPECT_TRUE(session->speakerNames().isEmpty());
    EXPECT_FALSE(session->serverStatus());
    EXPECT_FALSE(session->sessionID());
    EXPECT_EQ(session->elapsed(), 0.0);
    EXPECT_EQ(session->speakerLabel(1), "Speaker 1");
    // Each notification comes once and in this order. They appear because the last run left a
    // value in each of these fields.
    EXPECT_EQ(notes, (QStringList{"transcript", "interim", "signals", "summary", "language", "speakers", "status",
                                  "id"}));

    hold->release();
    ASSERT_TRUE(starting.wait());
    Running ending(session->cancel());
    ASSERT_TRUE(ending.wait());
}

TEST_F(LiveSessionTest, LateWorkOfAnEarlierRunChangesNothing)
{
    // A message on its way when the session is discarded is never applied.
    TestLiveSocket *zero = startLive("s0");
    ASSERT_TRUE(zero);
    // Keeps this run's error callback, so that reportError() further down speaks for a run that is
    // long over.
    audio->keepErrorCallback();
    // Sent without waiting, so the message is still unread when the cancel begins. send() would
    // let the engine apply it first.
    zero->serverSends(transcript("late words", true));
    Running cancelling(session->cancel());
    ASSERT_TRUE(cancelling.wait());
    EXPECT_TRUE(session->transcript().isEmpty());

    // The next run fails with something said; its background end call is held.
    TestLiveSocket *first = startLive("s1");
    ASSERT_TRUE(first);
    send(*first, transcript("Hello", true));
    auto heldEnd = fake.enqueueHeld("POST", "/sessions/s1/end", FakeReply::json(200, endAnswer(true)));
    first->serverEnds(LiveSocketFailure::transport("reset"));
    settle();
    ASSERT_EQ(session->phase(), LivePhase::failed(LiveFailure::connection()));
    ASSERT_TRUE(heldEnd->waitForArrivals(1));

    // Another run starts; the earlier runs' end answer and capture error come too late.
    TestLiveSocket *second = startConnecting("s2");
    ASSERT_TRUE(second);
    int answers = 0;
    // Counts answers from here on, after the new run's create call has been answered, so the one
    // awaited is that of the held end call.
    QObject::connect(&network, &QNetworkAccessManager::finished, [&] { ++answers; });
    heldEnd->release();
    audio->reportError("old capture failed");
    // An expectation that nothing changes proves little before the late answer has really arrived.
    // The remaining events are then run, so that the engine has had its chance to react to it and
    // to the capture error.
    ASSERT_TRUE(waitUntil([&] { return answers == 1; }));
    drainEvents();
    EXPECT_EQ(session->phase(), LivePhase::connecting());
    EXPECT_FALSE(session->endedSummary());
    EXPECT_TRUE(session->transcript().isEmpty());
    EXPECT_EQ(session->sessionID(), QString("s2"));

    send(*second, status("listening"));
    EXPECT_EQ(session->phase(), LivePhase::live());
    Running ending(session->cancel());
    ASSERT_TRUE(ending.wait());
}

TEST_F(LiveSessionTest, EventsUpdateTheLiveState)
{
    TestLiveSocket *socket = startConnecting();
    ASSERT_TRUE(socket);
    // Before going live, offsets are 0.
    send(*socket, transcript("early", true));
    send(*socket, status("listening"));
    // 1,500.7 ms after going live, which the lines below must show as an offset of 1500.
    clock->advance(std::chrono::microseconds(1500700));

    int transcriptNotes = 0, interimNotes = 0, signalNotes = 0, summaryNotes = 0, speakerNotes = 0;
    QObject::connect(session.get(), &LiveSession::transcriptChanged, [&] { ++transcriptNotes; });
    QObject::connect(session.get(), &LiveSession::interimChanged, [&] { ++interimNotes; });
    QObject::connect(session.get(), &LiveSession::liveSignalsChanged, [&] { ++signalNotes; });
    QObject::connect(session.get(), &LiveSession::summaryChanged, [&] { ++summaryNotes; });
    QObject::connect(session.get(), &LiveSession::speakerNamesChanged, [&] { ++speakerNotes; });

    send(*socket, transcript("so we", false, 2));
    send(*socket, transcript("so we", false, 2)); // the same text again: no notification
    EXPECT_EQ(session->interim().value(2), "so we");
    send(*socket, transcript("  so we agreed  ", true, 2));
    send(*socket, transcript("   ", true));        // no line, nothing to remove
    send(*socket, transcript("  ", false, 5));     // white space counts as interim text
    EXPECT_EQ(session->interim().value(5), "  ");
    send(*socket, transcript("", false, 5));
    send(*socket, transcript("Right", true));

    EXPECT_EQ(session->transcript(),
              (QList<TranscriptLine>{{1, std::nullopt, "early", 0}, {2, 2, "so we agreed", 1500},
                                     {3, std::nullopt, "Right", 1500}}));
    EXPECT_TRUE(session->interim().isEmpty());
    // The line "early" came before the counters were connected, and the blank final text adds no
    // line, which leaves "so we agreed" and "Right".
    EXPECT_EQ(transcriptNotes, 2);
    // The four changes are: speaker 2's words appear, the final line removes them, speaker 5's
    // blanks appear, and the empty text removes those. "Right" has no speaker and finds no interim
    // text to remove.
    EXPECT_EQ(interimNotes, 4);

    // Anchors: a valid transcript index takes that line's place and offset; anything else
    // goes after the current last line.
    clock->advance(500ms);
    send(*socket, signal("a", 3));
    send(*socket, signal("b", 0));
    send(*socket, signal("c", 2));
    send(*socket, signal("d"));
    send(*socket, signal("e", 4));
    send(*socket, signal("live-1"));
    send(*socket, signal(""));             // gets an id of its own that no held one has
    send(*socket, signal("c", 1));         // a duplicate: dropped
    QStringList ids;
    QList<qint64> anchors;
    for (const auto &s : session->liveSignals()) {
        ids.append(s.id);
        anchors.append(s.anchor);
    }
    // Sorted by anchor, with arrival order kept among equal anchors, so "c" moves to the front.
    // The signal without an id becomes "live-2" because "live-1" is already held.
    EXPECT_EQ(ids, (QStringList{"c", "a", "b", "d", "e", "live-1", "live-2"}));
    EXPECT_EQ(anchors, (QList<qint64>{2, 3, 3, 3, 3, 3, 3}));
    EXPECT_EQ(session->liveSignals().at(0).offsetMs, 1500);
    EXPECT_EQ(session->liveSignals().at(2).offsetMs, 2000);
    EXPECT_EQ(signalNotes, 7);

    const QString summary = message({{"type", "summary"}, {"summary", QJsonObject{{"key_points", QJsonArray{"x"}}}}});
    send(*socket, summary);
    // An equal summary is recognised and causes no second notification.
    send(*socket, summary);
    EXPECT_EQ(summaryNotes, 1);
    ASSERT_TRUE(session->summary());
    EXPECT_EQ(session->summary()->keyPoints, QList<QString>{"x"});

    send(*socket, message({{"type", "language"}, {"language", "de"}, {"language_confidence", 0.8}}));
    ASSERT_TRUE(session->language());
    EXPECT_EQ(session->language()->language, "de");

    send(*socket, message({{"type", "speaker_map"}, {"map", QJsonObject{{"1", "Ana"}}}}));
    send(*socket, message({{"type", "speaker_map"}, {"map", QJsonObject{{"2", "Ben"}}}}));
    send(*socket, message({{"type", "speaker_map"}, {"map", QJsonObject{{"1", "Ana B."}}}}));
    send(*socket, message({{"type", "speaker_map"}, {"map", QJsonObject{}}}));
    EXPECT_EQ(session->speakerNames(), (QMap<qint64, QString>{{1, "Ana B."}, {2, "Ben"}}));
    // Maps are merged into the known names: the third replaces speaker 1 and keeps speaker 2. The
    // empty one changes nothing and is not announced, which leaves three notifications.
    EXPECT_EQ(speakerNotes, 3);
    EXPECT_EQ(session->speakerLabel(1), "Ana B.");
    EXPECT_EQ(session->speakerLabel(3), "Speaker 3");
    EXPECT_EQ(session->speakerLabel(std::nullopt), "Speaker");
    EXPECT_EQ(session->labelForSpeaker(QVariant()), "Speaker");

    // Only the exact word "listening" counts. Another case or a trailing space is stored as it
    // came, turns isListening() off and leaves the phase live.
    for (const QString &text : {QString("paused"), QString("Listening"), QString("listening ")}) {
        send(*socket, status(text));
        EXPECT_EQ(session->serverStatus(), text);
        EXPECT_FALSE(session->isListening());
        EXPECT_EQ(session->phase(), LivePhase::live());
    }

    // Views read the same state through the properties, with the records' field names.
    const TranscriptLine &line = session->transcript().at(1);
    EXPECT_EQ(viewField(line, "offsetMs").toLongLong(), 1500);
    EXPECT_EQ(viewField(line, "speaker").toLongLong(), 2);
    EXPECT_EQ(viewField(session->liveSignals().at(0), "id").toString(), "c");
    EXPECT_EQ(session->labelForSpeaker(1), "Ana B.");
    // This property returns a copy of the phase, so it is read again after the cancel to see the
    // new one.
    EXPECT_EQ(session->property("phase").value<LivePhase>().kind(), Kind::Live);

    Running cancelling(session->cancel());
    ASSERT_TRUE(cancelling.wait());
    EXPECT_EQ(session->property("phase").value<LivePhase>().kind(), Kind::Cancelled);
}

TEST_F(LiveSessionTest, RenderAcknowledgementsAreSentOnceWithinFiveMinutesWhileLive)
{
    TestLiveSocket *socket = startConnecting();
    ASSERT_TRUE(socket);
    send(*socket, signal("early", std::nullopt, true)); // received while connecting
    session->acknowledgeSignalRendered("early");      // not live yet: nothing
    send(*socket, status("listening"));
    send(*socket, signal("a", std::nullopt, true));
    send(*socket, signal("b", std::nullopt, true));
    send(*socket, signal("untimed"));
    const auto acknowledgements = [&] {
        QStringList out;
        for (const QString &text : socket->texts)
            if (text.contains("signal_rendered"))
                out.append(text);
        return out;
    };

    // Exactly five minutes after "a" and "b" were received, the last moment at which an
    // acknowledgement is still sent. One millisecond later "b" is too late.
    clock->advance(300000ms);
    session->acknowledgeSignalRendered("a");
    session->acknowledgeSignalRendered("a");
    session->acknowledgeSignalRendered("untimed");
    session->acknowledgeSignalRendered("unknown");
    clock->advance(1ms);
    session->acknowledgeSignalRendered("b");
    session->acknowledgeSignalRendered("b");
    // Of the calls above just the first one for "a" gets through. The repeat, the signal without
    // timing, the unknown id and the late "b" are dropped. The arguments are the correlation id,
    // the milliseconds since receipt, the signal id and the timing version.
    EXPECT_EQ(acknowledgements(), QStringList{*LiveMessages::signalRendered("c-a", 300000, "a", 1)});

    // "early" was received 300000 ms + 1 ms ago as well.
    session->acknowledgeSignalRendered("early");
    EXPECT_EQ(acknowledgements().size(), 1);

    // Only 256 receive times are kept: the oldest unacknowledged one is pushed out.
    for (int i = 0; i < 257; ++i)
        socket->serverSends(signal(QString("n%1").arg(i), std::nullopt, true));
    // The 257 signals were sent without waiting for each, so one wait covers them all. Ids n1 to
    // n256 fill the 256 places, which leaves n0 without a receive time, while n1 is still
    // acknowledged with a delay of 0 ms.
    settle();
    session->acknowledgeSignalRendered("n0");
    session->acknowledgeSignalRendered("n1");
    EXPECT_EQ(acknowledgements().size(), 2);
    EXPECT_EQ(acknowledgements().last(), *LiveMessages::signalRendered("c-n1", 0, "n1", 1));

    // After the session has started ending nothing is acknowledged.
    send(*socket, transcript("words", true));
    // The spoken line just sent is what makes end() go through the ending phase. Without any text
    // the session would be cancelled, however long it had been live.
    clock->advance(30s);
    Running ending(session->end());
    EXPECT_EQ(session->phase(), LivePhase::ending());
    session->acknowledgeSignalRendered("n2");
    EXPECT_EQ(acknowledgements().size(), 2);
    fake.enqueue("POST", "/sessions/s1/end", FakeReply::json(200, endAnswer(true)));
    send(*socket, status("stopped"));
    ASSERT_TRUE(ending.wait());
}

} // namespace
