/*
 * Exercises the practice engine with its REST calls on a fake service and with test doubles for
 * the socket, microphone, player and clock. A test queues the create answer, starts a practice,
 * feeds frames through the test socket, then reads the phase, status, transcript and sink calls.
 * Time moves when a test advances the clock, so timeouts are checked to the millisecond. Frames
 * reach the engine through the event loop, so the helpers wait until one is read before anything
 * is expected of it. The doubles outlive a single run, so their counts and lists grow until
 * cleared.
 */
#include "CadroCore/api/APIClient.h"
#include "CadroCore/api/InMemoryTokenStore.h"
#include "CadroCore/practice/PracticeSession.h"
#include "CadroCore/practice/PracticeSocketURL.h"
#include "ServiceKit/PracticeFrames.h"
#include "tests/live/LiveSessionTestSupport.h"
#include "tests/practice/TestPracticeSink.h"
#include "tests/support/ManualLiveClock.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ServiceClient.h"
#include "tests/support/fake/FakeService.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QMetaProperty>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <thread>

using namespace cadro;
using namespace cadro::test;
using namespace std::chrono_literals;
using Kind = PracticePhase::Kind;

namespace {

// Carries the default id of created(); a practice created under another id would finish on another
// path.
const QString finishPath = "/practice/sessions/ps1/finish";

// The default pipeline is the spelling the engine accepts. The match is case-sensitive:
// StartFailuresOpenNoSocket shows "Standard" being refused.
QJsonObject created(const QString &id = "ps1", const QString &token = "tok", const QString &pipeline = "standard")
{
    return {{"session_id", id}, {"ws_token", token}, {"voice_pipeline", pipeline}};
}

QJsonObject withOpener(QJsonObject answer, const QString &opener)
{
    answer.insert("scenario", QJsonObject{{"id", "sc1"}, {"title", "Cold call"}, {"prospect_opener", opener}});
    return answer;
}

// The same feedback twice, as the service's JSON and as the value the engine should make of it.
// EndingWaitsForTheStopAnswerThenFinishes compares the two, so a change to one needs the same
// change in the other.
const QJsonObject feedbackAnswer{{"went_well", QJsonArray{"Clear opening"}},
                                 {"try_next", QJsonArray{"Ask about budget"}},
                                 {"suggested_phrase", "What would change for you?"}};
const PracticeFeedback feedback{{"Clear opening"}, {"Ask about budget"}, "What would change for you?"};

PracticeStartRequest request()
{
    return PracticeStartRequest("sc1", PracticePersonality::defaultPersonality());
}

PracticeTranscriptLine line(qint64 id, PracticeRole role, const QString &text)
{
    return {id, role, text};
}

// ServiceClient supplies the fake service, the network manager and the API client; this class adds
// the doubles and a session wired to them.
class PracticeSessionTest : public testing::Test, protected cadro::test::ServiceClient {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(startService());
        makeSession(QUrl(fake.webSocketBaseUrl()));
    }

    void TearDown() override
    {
        // The order matters: pending replies finish first, then the session goes before the socket
        // factory it was given, and the drain runs what both left queued. A sleep still on the
        // clock after that belongs to a timer nobody cancelled.
        EXPECT_TRUE(waitForNetworkIdle(network));
        session.reset();
        sockets.reset();
        drainEvents();
        EXPECT_EQ(clock->pendingSleeps(), 0) << "a timer outlived the engine";
    }

    // May be called again within a test. The assignment destroys the previous session, and the
    // list is cleared after that, so the phases recorded belong to the new session alone.
    void makeSession(const QUrl &webSocketBase)
    {
        session = std::make_unique<PracticeSession>(
            client.get(), AppEnvironment{"test", QUrl(fake.baseUrl()), webSocketBase, false}, audio, sink, sockets,
            clock);
        phases.clear();
        // Destroying the session also ends this connection, so a replaced session cannot append to
        // the list.
        QObject::connect(session.get(), &PracticeSession::phaseChanged,
                         [this] { phases.append(session->phase().kind()); });
    }

    // Starts a practice answered with `answer`; the socket it opened, or null.
    TestLiveSocket *startConnecting(const QJsonObject &answer = created())
    {
        fake.enqueue("POST", "/practice/sessions", FakeReply::json(200, answer));
        // The factory keeps the sockets of earlier runs. Comparing counts makes a start that
        // opened none return null instead of an older socket.
        const std::size_t before = sockets->made.size();
        Running starting(session->start(request()));
        EXPECT_TRUE(starting.wait());
        return sockets->made.size() > before ? sockets->made.back().get() : nullptr;
    }

    // Goes live through a "listening" status, which also opens the microphone gate. A null socket
    // is passed on after the failed expectation, so callers assert it before use.
    TestLiveSocket *startLive(const QJsonObject &answer = created())
    {
        TestLiveSocket *socket = startConnecting(answer);
        if (socket)
            send(*socket, PracticeFrames::status("listening"));
        EXPECT_EQ(session->phase(), PracticePhase::live());
        return socket;
    }

    // Waits until the engine has read, and acted on, what every test socket was sent and
    // what other threads have queued for it so far (a capture error): a negative check
    // after it sees everything that could have changed the engine. Calls queued to one
    // object run in order, so a marker queued now runs after them.
    void settle() const
    {
        EXPECT_TRUE(waitUntil([this] {
            return std::all_of(sockets->made.begin(), sockets->made.end(), [](const auto &s) { return s->read(); });
        })) << "a socket's frame never reached the engine";
        // The flag is set by a call queued behind whatever is already waiting for the session, so
        // seeing it true means those calls have run.
        bool reached = false;
        QMetaObject::invokeMethod(session.get(), [&reached] { reached = true; }, Qt::QueuedConnection);
        EXPECT_TRUE(waitUntil([&reached] { return reached; })) << "what was queued for the engine never ran";
    }

    // Returns once the engine has read the frame, so a caller can check the result on the next
    // line. It is static so that the lambdas in the case tables can call it without capturing the
    // fixture.
    static void send(TestLiveSocket &socket, const QString &text)
    {
        socket.serverSends(text);
        EXPECT_TRUE(waitUntil([&] { return socket.read(); })) << "the frame never reached the engine";
    }

    std::shared_ptr<ManualLiveClock> clock = std::make_shared<ManualLiveClock>();
    std::shared_ptr<TestAudioFrameSource> audio = std::make_shared<TestAudioFrameSource>();
    std::shared_ptr<TestPracticeSink> sink = std::make_shared<TestPracticeSink>();
    std::shared_ptr<TestLiveSocketFactory> sockets = std::make_shared<TestLiveSocketFactory>();
    std::unique_ptr<PracticeSession> session;
    // The kinds in the order they were signalled, since the last makeSession().
    QList<Kind> phases;
};

TEST_F(PracticeSessionTest, StartShowsTheOpenerAndGoesLiveOnTheFirstStatusPastPaused)
{
    TestLiveSocket *socket = startConnecting(withOpener(created("ps1", "a+b/c= d"), "  Hi, who is this?\n "));
    ASSERT_TRUE(socket);
    EXPECT_EQ(phases, QList<Kind>{Kind::Starting});
    EXPECT_EQ(session->sessionID(), QString("ps1"));
    ASSERT_TRUE(session->scenario());
    // The scenario keeps the opener as received; the transcript gets it trimmed, as the buyer's
    // line with id 1.
    EXPECT_EQ(session->scenario()->prospectOpener, "  Hi, who is this?\n ");
    EXPECT_EQ(session->transcript(), QList{line(1, PracticeRole::Lead, "Hi, who is this?")});
    EXPECT_EQ(socket->url.toString(QUrl::FullyEncoded),
              fake.webSocketBaseUrl() + "/ws/practice/ps1?token=a%2Bb%2Fc%3D%20d");
    EXPECT_TRUE(socket->resumed);
    // The connect timeout is the one sleep asked for so far; the elapsed-time ticker waits for the
    // practice to go live.
    EXPECT_EQ(clock->sleepRequests(), QList<LiveClock::Duration>{20s});

    // "paused" keeps it starting; a word the engine does not know changes nothing at all.
    send(*socket, PracticeFrames::status("paused"));
    EXPECT_EQ(session->status(), PracticeStatus::Paused);
    send(*socket, PracticeFrames::status("Listening"));
    EXPECT_EQ(session->status(), PracticeStatus::Paused);
    EXPECT_EQ(session->phase(), PracticePhase::starting());

    // 19 s of the 20 s connect timeout are used up before the practice goes live, so the next
    // second reaches the deadline and the ticker's first step together.
    clock->advance(19s);
    send(*socket, PracticeFrames::status("speaking"));
    EXPECT_EQ(session->phase(), PracticePhase::live());
    EXPECT_EQ(session->status(), PracticeStatus::Speaking);
    EXPECT_EQ(audio->starts, 1);

    // The connect timeout fires at 20 s and finds the practice live; the ticker counts
    // from the moment it went live.
    clock->advance(1s);
    EXPECT_EQ(session->phase(), PracticePhase::live());
    EXPECT_DOUBLE_EQ(session->elapsed(), 1.0);
    clock->advance(1500ms);
    // The practice has been live for 2.5 s, but the ticker moves in whole seconds: it stepped at 1
    // s and 2 s, and the next step is due at 3 s.
    EXPECT_DOUBLE_EQ(session->elapsed(), 2.0);

    // The opener is line 1, so the first finished line from the server is line 2.
    send(*socket, PracticeFrames::transcript("  I sell tools ", true, 1));
    // Speaker 1 becomes the user, and the text is trimmed. A finished user line also moves the
    // status to Processing without a status frame from the server.
    EXPECT_EQ(session->transcript().constLast(), line(2, PracticeRole::User, "I sell tools"));
    EXPECT_EQ(session->status(), PracticeStatus::Processing);

    // A start while live returns without a create call or a phase change.
    Running again(session->start(request()));
    ASSERT_TRUE(again.wait());
    EXPECT_EQ(phases, (QList<Kind>{Kind::Starting, Kind::Live}));
    EXPECT_EQ(fake.requestCount("POST", "/practice/sessions"), 1);
    // Ends the ticker, which would otherwise still be asleep on the clock when TearDown counts the
    // sleeps.
    session->stop();
}

// The id has to stay one path segment and the token one query value, so reserved characters are
// percent-encoded: "a/../b" becomes a%2F..%2Fb and cannot climb out of the practice path, and a
// plus becomes %2B because many servers read a bare one as a space. An empty token drops the
// query, and a slash at the end of the base is not doubled. No address comes back for an empty id,
// a base without a scheme or a host, or a lone surrogate, which has no UTF-8 form.
TEST_F(PracticeSessionTest, SocketAddressesEncodeTheTokenByHand)
{
    struct Case {
        QString base, id, token;
        std::optional<QString> expected;
    } cases[] = {
        {"ws://h:1", "ps1", "a+b/c= d", "ws://h:1/ws/practice/ps1?token=a%2Bb%2Fc%3D%20d"},
        {"wss://h/api/", "ps1", "", "wss://h/api/ws/practice/ps1"},
        {"ws://h", "ps1", QString::fromUtf8("\xC3\xA9~._-"), "ws://h/ws/practice/ps1?token=%C3%A9~._-"},
        {"ws://h", "a/../b", "t", "ws://h/ws/practice/a%2F..%2Fb?token=t"},
        {"ws://h", "", "t", std::nullopt},
        {"no base", "ps1", "t", std::nullopt},
        {"ws:///path", "ps1", "t", std::nullopt},
        {"ws://h", "ps1", QString(QChar(0xD800)), std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.base.toStdString() + " " + c.id.toStdString());
        const auto url = PracticeSocketURL::make(QUrl(c.base), c.id, c.token);
        // Compared fully encoded, since QUrl's default text form shows some escapes decoded and
        // would hide a difference.
        EXPECT_EQ(url ? std::optional(url->toString(QUrl::FullyEncoded)) : std::nullopt, c.expected);
    }
}

TEST_F(PracticeSessionTest, StartFailuresOpenNoSocket)
{
    struct Case {
        const char *name;
        FakeReply create;
        bool usableBase;
        PracticeFailure expected;
    };
    // The first case fails in the create call itself and carries the server's message. The others
    // get a good reply the engine cannot use: a pipeline it does not support, or parts that give
    // no socket address.
    const Case cases[] = {
        {"create refused", FakeReply::error(500, "The service is down"), true,
         PracticeFailure::start("The service is down")},
        {"pipeline differs in case", FakeReply::json(200, created("ps1", "t", "Standard")), true,
         PracticeFailure::unsupportedPipeline("Standard")},
        {"empty session id", FakeReply::json(200, created("")), true, PracticeFailure::connection()},
        {"unusable socket base", FakeReply::json(200, created()), false, PracticeFailure::connection()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new session for each case gives an empty phase list, so Starting then Failed is the
        // whole history of that run.
        makeSession(c.usableBase ? QUrl(fake.webSocketBaseUrl()) : QUrl("no base"));
        fake.enqueue("POST", "/practice/sessions", c.create);
        Running starting(session->start(request()));
        ASSERT_TRUE(starting.wait());
        EXPECT_EQ(session->phase(), PracticePhase::failed(c.expected));
        EXPECT_EQ(phases, (QList<Kind>{Kind::Starting, Kind::Failed}));
        EXPECT_TRUE(sockets->made.empty());
        // What a view reads: the phase as a value, its message through its properties.
        const QVariant viewed = session->property("phase");
        // Reads the message by property name through the meta-object. The gadget lives inside the
        // variant, so the variant has to stay in scope while it is read.
        const QMetaObject &type = PracticePhase::staticMetaObject;
        EXPECT_EQ(type.property(type.indexOfProperty("failureMessage")).readOnGadget(viewed.constData()).toString(),
                  c.expected.message());
        // The connect timeout starts with the socket, so a start that fails earlier leaves nothing
        // asleep.
        EXPECT_EQ(clock->pendingSleeps(), 0);
    }
}

TEST_F(PracticeSessionTest, TheConnectTimeoutCountsFromTheSocketOpening)
{
    // The service takes the request but holds back its answer until release(), which lets the
    // clock move while the create call is under way.
    auto hold = fake.enqueueHeld("POST", "/practice/sessions", FakeReply::json(200, created()));
    Running starting(session->start(request()));
    ASSERT_TRUE(hold->waitForArrivals());
    clock->advance(30s); // a slow create call uses none of the 20 s
    hold->release();
    ASSERT_TRUE(starting.wait());
    ASSERT_EQ(sockets->made.size(), 1u);
    TestLiveSocket &socket = *sockets->made.front();

    // Steps to either side of the limit: still starting at 19.999 s, failed at exactly 20 s.
    clock->advance(19999ms);
    EXPECT_EQ(session->phase(), PracticePhase::starting());
    clock->advance(1ms);
    EXPECT_EQ(session->phase(), PracticePhase::failed(PracticeFailure::connection()));
    EXPECT_TRUE(socket.closed);
    // Capture begins as the practice goes live, so one that times out before that has not opened
    // the microphone.
    EXPECT_EQ(audio->starts, 0);
}

TEST_F(PracticeSessionTest, SocketEndsFailThePracticeWithTheMappedFailure)
{
    using End = std::function<void(TestLiveSocket &)>;
    // The code is captured by value because the returned function runs long after this call has
    // ended.
    auto closedWith = [](int code) -> End {
        return [code](TestLiveSocket &s) { s.serverEnds(LiveSocketFailure::server(LiveSocketError::closed(code, {}))); };
    };
    struct Case {
        const char *name;
        End end;
        PracticeFailure expected;
    };
    // Close codes 4403 and 4409 have failures of their own. The other endings here, a normal close
    // included, become the same connection failure, because the server ended a practice that the
    // user had not.
    const Case cases[] = {
        {"closed 4403", closedWith(4403), PracticeFailure::guest()},
        {"closed 4409", closedWith(4409), PracticeFailure::notStarted()},
        {"closed 1000", closedWith(1000), PracticeFailure::connection()},
        {"refused 403", [](TestLiveSocket &s) { s.serverEnds(LiveSocketFailure::server(LiveSocketError::rejected(403))); },
         PracticeFailure::connection()},
        {"transport failure", [](TestLiveSocket &s) { s.serverEnds(LiveSocketFailure::transport("reset")); },
         PracticeFailure::connection()},
        {"stream ended", [](TestLiveSocket &s) { s.serverEnds(); }, PracticeFailure::connection()},
        {"unreadable frame", [](TestLiveSocket &s) { s.serverSends("[1,2]"); }, PracticeFailure::connection()},
    };
    // Two times seven runs on one session, which also shows that a failed practice can be started
    // again. The sink is cleared in each round so that its stop count covers a single run.
    for (bool whileLive : {false, true}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.name) + (whileLive ? " while live" : " while starting"));
            sink->clear();
            TestLiveSocket *socket = whileLive ? startLive() : startConnecting();
            ASSERT_TRUE(socket);
            send(*socket, R"({"type":"confetti"})"); // no event: skipped
            // The failure is raised inside the receive loop, which must not have its socket
            // closed under it: the close comes on a later pass of the event loop.
            std::optional<bool> closedWhenFailed;
            const auto watch = QObject::connect(session.get(), &PracticeSession::phaseChanged, [&] {
                if (session->phase().kind() == Kind::Failed)
                    closedWhenFailed = bool(socket->closed);
            });
            c.end(*socket);
            EXPECT_TRUE(waitUntil([&] { return bool(socket->closed); }));
            // The lambda refers to this round's locals, so it has to be disconnected before they
            // go out of scope.
            QObject::disconnect(watch);

            EXPECT_EQ(session->phase(), PracticePhase::failed(c.expected));
            EXPECT_EQ(closedWhenFailed, std::optional(false));
            EXPECT_TRUE(socket->closed);
            EXPECT_TRUE(socket->texts.isEmpty()) << "a failure sends no stop";
            EXPECT_FALSE(audio->isRunning());
            EXPECT_EQ(sink->calls().count("stop"), 2) << "once by the start, once by the failure";
            EXPECT_EQ(clock->pendingSleeps(), 0);
        }
    }
    // Covers the fourteen runs together: a practice that failed is not finished on the service.
    EXPECT_EQ(fake.requestCount("POST", finishPath), 0);
}

TEST_F(PracticeSessionTest, EventsChangeTheTranscriptStatusAndSink)
{
    TestLiveSocket *socket = startLive();
    ASSERT_TRUE(socket);
    const QByteArray pcm("\x01\x00\xff\x7f", 4);

    send(*socket, PracticeFrames::transcript("buyer thinking", false, 2));
    send(*socket, PracticeFrames::transcript("  hal", false));
    // Interim words are kept as sent, leading spaces included; trimming is for finished lines.
    EXPECT_EQ(session->interim(), "  hal");
    send(*socket, PracticeFrames::error("tts", "Voice is slow", true));
    EXPECT_EQ(session->lastError(), QString("Voice is slow"));
    // An error frame sent with true as its last argument is shown to the user and leaves the call
    // running.
    EXPECT_EQ(session->phase(), PracticePhase::live());

    // A blank final line empties the interim words and adds nothing.
    send(*socket, PracticeFrames::transcript(" \n ", true));
    EXPECT_EQ(session->interim(), "");
    EXPECT_TRUE(session->transcript().isEmpty());
    // A blank line does not count as the user having spoken, so the status does not move to
    // Processing.
    EXPECT_EQ(session->status(), PracticeStatus::Listening);

    // The user's line keeps the error; the buyer's next line clears it.
    send(*socket, PracticeFrames::transcript("Hello", true));
    EXPECT_EQ(session->status(), PracticeStatus::Processing);
    EXPECT_EQ(session->lastError(), QString("Voice is slow"));
    send(*socket, PracticeFrames::transcript(" Who? ", true, 2));
    EXPECT_EQ(session->lastError(), std::nullopt);
    // This practice had no opener, so ids start at 1, and the blank line above used none. Speaker
    // 2 becomes the lead.
    EXPECT_EQ(session->transcript(),
              (QList{line(1, PracticeRole::User, "Hello"), line(2, PracticeRole::Lead, "Who?")}));

    sink->clear();
    send(*socket, PracticeFrames::audio("ID3", "audio/mpeg"));
    send(*socket, PracticeFrames::audioStart(16000, 2));
    send(*socket, PracticeFrames::audioChunk(pcm));
    send(*socket, PracticeFrames::audioEnd());
    // A clip reaches the sink whole with its media type, while a stream is opened with the rate
    // and channel count its start frame named, then fed chunk by chunk.
    EXPECT_EQ(sink->calls(), (QStringList{"clip audio/mpeg ID3", "open 16000x2", "chunk 0100ff7f", "end"}));
    EXPECT_EQ(session->lastError(), std::nullopt);

    // A chunk the sink has no room for is told, once, and the practice goes on.
    QSignalSpy errors(session.get(), &PracticeSession::lastErrorChanged);
    sink->full = true;
    send(*socket, PracticeFrames::audioStart(16000, 2));
    send(*socket, PracticeFrames::audioChunk(pcm));
    send(*socket, PracticeFrames::audioChunk(pcm));
    EXPECT_EQ(session->lastError(), PracticeSession::voiceOverflowText());
    // Two chunks were refused but the text was already set, so the second one signals nothing.
    EXPECT_EQ(errors.count(), 1);
    EXPECT_EQ(session->phase(), PracticePhase::live());
    session->stop();
}

TEST_F(PracticeSessionTest, MicrophoneFramesPassOnlyWhileListeningUnmutedAndSilent)
{
    // Muting belongs to the session and not to a run, so a mute set while idle survives the start.
    session->setMicMuted(true); // before the start: the practice goes live muted
    TestLiveSocket *socket = startLive();
    ASSERT_TRUE(socket);
    auto deliver = [&](char c) { audio->deliverPair(QByteArray(4, c), QByteArray(4, 'S')); };

    // Each pair is judged by the state at the moment it is delivered. Frame a meets the mute, c a
    // sink that is still playing and d the "speaking" status; b and e find the gate open.
    deliver('a');
    session->setMicMuted(false);
    deliver('b');
    sink->playing = true; // the buyer's voice would echo back
    deliver('c');
    sink->playing = false;
    send(*socket, PracticeFrames::status("speaking"));
    deliver('d');
    send(*socket, PracticeFrames::status("listening"));
    deliver('e');
    // Only microphone frames, untagged.
    EXPECT_EQ(socket->frames(), (QList<QByteArray>{QByteArray(4, 'b'), QByteArray(4, 'e')}));

    session->stop();
    // One start, one stop: ending the practice releases the microphone once.
    EXPECT_EQ(audio->stops, 1);
    EXPECT_FALSE(audio->isRunning());
}

TEST_F(PracticeSessionTest, FramesFromTheCaptureThreadRaceNothing)
{
    TestLiveSocket *socket = startLive();
    ASSERT_TRUE(socket);
    // Atomic because the test's thread writes it while the capture thread reads it.
    std::atomic<bool> running = true;
    std::thread capture([&] {
        while (running)
            audio->deliverPair(QByteArray(3200, 'm'), QByteArray(3200, 's'));
    });
    // Muting changes every second round and the status every third, so the combinations repeat
    // after six rounds. Rounds 1 and 5 of each six end with the gate open, unmuted and listening;
    // the others end with it shut.
    for (int i = 0; i < 50; ++i) {
        session->setMicMuted(i % 2 == 0);
        send(*socket, PracticeFrames::status(i % 3 == 0 ? "speaking" : "listening"));
    }
    // Called while the other thread is still delivering, so that stopping is part of the race. The
    // flag and the join come afterwards, and the frames are read once no thread can add to them.
    session->stop(); // the source stops before it returns
    running = false;
    capture.join();
    // How many frames passed depends on thread timing, so the test checks their content: whole
    // microphone frames, with no system audio among them.
    for (const QByteArray &frame : socket->frames())
        EXPECT_EQ(frame, QByteArray(3200, 'm'));
}

TEST_F(PracticeSessionTest, EndingWaitsForTheStopAnswerThenFinishes)
{
    using Step = std::function<void(ManualLiveClock &, TestLiveSocket &)>;
    struct Case {
        const char *name;
        // True when the server says "stopped" while the practice is still live. end() then has no
        // stop to send and no answer to wait for, so that case has a null answer that is not
        // called.
        bool stoppedBeforeEnd;
        Step answer; // what ends the wait
        FakeReply finish;
        PracticePhase expected;
    };
    const auto fed = PracticePhase::feedback(feedback);
    const Case cases[] = {
        {"stopped", false, [](auto &, TestLiveSocket &s) { send(s, PracticeFrames::stopped()); },
         FakeReply::json(200, feedbackAnswer), fed},
        {"no answer in 12 s", false,
         [](ManualLiveClock &clock, TestLiveSocket &s) {
             // Holds the socket open to 11.999 s, then reaches the 12 s limit. Silence from the
             // server does not cost the user the feedback: the practice is finished all the same.
             clock.advance(11999ms);
             EXPECT_FALSE(s.closed);
             clock.advance(1ms);
         },
         FakeReply::json(200, feedbackAnswer), fed},
        {"closed 4409 while ending",
         false,
         [](auto &, TestLiveSocket &s) { s.serverEnds(LiveSocketFailure::server(LiveSocketError::closed(4409, {}))); },
         FakeReply::json(200, feedbackAnswer), fed},
        {"unreadable frame while ending", false, [](auto &, TestLiveSocket &s) { send(s, "not json"); },
         FakeReply::json(200, feedbackAnswer), fed},
        {"stopped while live", true, nullptr, FakeReply::json(200, feedbackAnswer), fed},
        {"finish refused", false, [](auto &, TestLiveSocket &s) { send(s, PracticeFrames::stopped()); },
         FakeReply::error(404, "Practice not found"), PracticePhase::failed(PracticeFailure::finish("Practice not found"))},
    };
    // The cases share one session, so from the second on a practice starts from feedback. Once the
    // user is ending, a lost socket or a bad frame counts as the end of the wait and not as a
    // failure.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        fake.clearRequests();
        TestLiveSocket *socket = startLive();
        ASSERT_TRUE(socket);
        fake.enqueue("POST", finishPath, c.finish);
        if (c.stoppedBeforeEnd)
            send(*socket, PracticeFrames::stopped());
        // Chosen to expose rounding. 59.9996 s is cut to 59.999 for elapsed() and to 59 for the
        // finish request; rounding would give 60 in both places.
        clock->advance(59999600us); // 59.9996 s live
        // Advancing the clock made the ticker ask for more sleeps, so what end() asks for is
        // looked up from here on.
        const int sleepsBefore = int(clock->sleepRequests().size());

        Running ending(session->end());
        // end() has done its first part by the time it returns: the phase is Ending and the
        // microphone is off while the answer is still awaited.
        EXPECT_EQ(session->phase(), PracticePhase::ending());
        EXPECT_DOUBLE_EQ(session->elapsed(), 59.999);
        EXPECT_FALSE(audio->isRunning());
        if (!c.stoppedBeforeEnd) {
            EXPECT_EQ(socket->texts, QStringList{R"({"type":"stop"})"});
            EXPECT_EQ(clock->sleepRequests().mid(sleepsBefore), QList<LiveClock::Duration>{12s});
            // While ending, the buyer's voice is dropped and finished lines still count.
            sink->clear();
            // The clear removed the calls made so far, so a chunk played now would be the only
            // entry.
            send(*socket, PracticeFrames::audioChunk("ab"));
            send(*socket, PracticeFrames::transcript("Bye", true, 2));
            EXPECT_TRUE(sink->calls().isEmpty());
            EXPECT_EQ(session->transcript().constLast().text, "Bye");
            // A second end while ending returns at once; start and stop leave it alone.
            Running again(session->end());
            EXPECT_TRUE(again.wait());
            session->stop();
            // If this start were accepted it would send a second create request; the request count
            // at the end of the loop shows that it does not.
            Running restart(session->start(request()));
            EXPECT_TRUE(restart.wait());
            EXPECT_EQ(session->phase(), PracticePhase::ending());
            c.answer(*clock, *socket);
        } else {
            EXPECT_TRUE(socket->texts.isEmpty());
            EXPECT_EQ(clock->sleepRequests().size(), sleepsBefore);
        }
        ASSERT_TRUE(ending.wait());
        EXPECT_EQ(session->phase(), c.expected);
        EXPECT_TRUE(socket->closed);
        const auto finishes = fake.requests("POST", finishPath);
        // Exactly one finish request, although end() was called twice and stop() once during most
        // of the cases.
        ASSERT_EQ(finishes.size(), 1);
        EXPECT_EQ(finishes.first().json().toObject().value("duration_seconds").toInt(), 59);
        EXPECT_EQ(fake.requestCount("POST", "/practice/sessions"), 1);
    }
}

TEST_F(PracticeSessionTest, StopOrEndWhileCreatingAbandonsAndIgnoresTheLateAnswer)
{
    for (bool viaEnd : {false, true}) {
        SCOPED_TRACE(viaEnd ? "end" : "stop");
        // Held so that the practice is given up while the service has the request but has not
        // answered.
        auto hold = fake.enqueueHeld("POST", "/practice/sessions", FakeReply::json(200, created()));
        Running starting(session->start(request()));
        ASSERT_TRUE(hold->waitForArrivals());
        // Before there is an answer there is no practice to finish, so end() returns at once and
        // goes to Idle just as stop() does.
        if (viaEnd) {
            Running ending(session->end());
            EXPECT_TRUE(ending.wait());
        } else {
            session->stop();
        }
        EXPECT_EQ(session->phase(), PracticePhase::idle());
        hold->release();
        // The abandoned start still runs to its end. It has to notice that its run is over and
        // drop the answer, or it would set the id and open a socket for an idle session.
        ASSERT_TRUE(starting.wait());
        EXPECT_EQ(session->phase(), PracticePhase::idle());
        EXPECT_EQ(session->sessionID(), std::nullopt);
        EXPECT_TRUE(sockets->made.empty());
    }
    EXPECT_EQ(fake.requestCount("POST", finishPath), 0);
}

TEST_F(PracticeSessionTest, StopWhileLiveSendsTheStopAndKeepsWhatWasSaid)
{
    TestLiveSocket *socket = startLive();
    ASSERT_TRUE(socket);
    send(*socket, PracticeFrames::transcript("Hello", true));
    clock->advance(3s);

    // Unlike end(), stop() does its work before it returns: the stop message goes out and the
    // socket closes without waiting for the server's answer.
    session->stop();
    EXPECT_EQ(session->phase(), PracticePhase::idle());
    EXPECT_EQ(socket->texts, QStringList{R"({"type":"stop"})"});
    EXPECT_TRUE(socket->closed);
    EXPECT_EQ(session->transcript().size(), 1);
    EXPECT_EQ(session->sessionID(), QString("ps1"));
    // The elapsed time freezes where it was, and the transcript and id remain to be read after the
    // practice.
    EXPECT_DOUBLE_EQ(session->elapsed(), 3.0);
    EXPECT_EQ(clock->pendingSleeps(), 0);
    // Nothing changes a phase that is not running.
    session->stop();
    Running ending(session->end());
    EXPECT_TRUE(ending.wait());
    EXPECT_EQ(phases.constLast(), Kind::Idle);
}

TEST_F(PracticeSessionTest, CaptureErrorsFailOnlyTheirOwnRun)
{
    ASSERT_TRUE(startLive());
    // Holds on to the callback of the first run, so that it can still be called after the second
    // run has begun.
    audio->keepErrorCallback();
    session->stop();
    TestLiveSocket *socket = startConnecting();
    ASSERT_TRUE(socket);
    // The first run's callback, from the capture's thread, while the second one starts.
    std::thread([this] { audio->reportError("old microphone"); }).join();
    // The join shows that the report was made, not that the engine has handled it. Without
    // settling, the check for an unchanged phase could pass too early.
    settle();
    EXPECT_EQ(session->phase(), PracticePhase::starting());
    send(*socket, PracticeFrames::status("listening"));
    EXPECT_EQ(session->phase(), PracticePhase::live());

    std::thread([this] { audio->reportError("Microphone unplugged"); }).join();
    // The report comes from another thread and reaches the engine through its event loop, so the
    // failure has to be waited for.
    ASSERT_TRUE(waitUntil([this] { return session->phase().kind() == Kind::Failed; }));
    EXPECT_EQ(session->phase(), PracticePhase::failed(PracticeFailure::capture("Microphone unplugged")));
    EXPECT_FALSE(audio->isRunning());
    EXPECT_TRUE(socket->closed);

    // A capture that cannot start fails the practice as it goes live.
    audio->startFailure = "No microphone";
    socket = startConnecting();
    ASSERT_TRUE(socket);
    send(*socket, PracticeFrames::status("listening"));
    // No wait is needed for the phase: the capture fails to start while the "listening" frame is
    // being handled, and send() returns after that.
    EXPECT_EQ(session->phase(), PracticePhase::failed(PracticeFailure::capture("No microphone")));
    // The close comes on a later pass of the event loop than the failure.
    EXPECT_TRUE(waitUntil([&] { return bool(socket->closed); }));
}

} // namespace
