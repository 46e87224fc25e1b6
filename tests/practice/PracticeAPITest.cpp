/*
 * Runs PracticeAPI against a fake HTTP service and a hand-driven clock, so that retry waits of
 * many seconds cost no real time. A test queues or scripts answers on the fake, runs the call
 * through drive, then compares the recorded requests, the returned value or APIError, and the
 * sleeps asked of the clock. The finish tests share one 30-second retry budget as their yardstick
 * and use scriptFinish to say how long each attempt takes. PracticeAPI holds the same clock object
 * as the fixture, so a test that wants a new clock must build a new PracticeAPI with it.
 */
#include "CadroCore/api/APIClient.h"
#include "CadroCore/api/InMemoryTokenStore.h"
#include "CadroCore/practice/PracticeAPI.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/DriveOnClock.h"
#include "tests/support/ManualLiveClock.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ServiceClient.h"
#include "tests/support/fake/FakeService.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QTimer>
#include <deque>
#include <gtest/gtest.h>

using namespace cadro;
using namespace std::chrono_literals;
using cadro::test::FakeReply;
using cadro::test::FakeService;
using cadro::test::ManualLiveClock;
using cadro::test::RecordedRequest;

namespace {

// Contains the session id that finish() passes, "ps1"; the two must change together or the
// scripted handler is not reached.
const QString finishPath = QStringLiteral("/practice/sessions/ps1/finish");

// The members fake and client are inherited from ServiceClient, which startService() sets up
// before SetUp builds anything on them.
class PracticeAPITest : public testing::Test, protected cadro::test::ServiceClient {
protected:
    void SetUp() override
    {
        // A fatal failure here makes GoogleTest skip the test body, so no test touches an empty
        // practice.
        ASSERT_TRUE(startService());
        clock = std::make_shared<ManualLiveClock>();
        practice.emplace(client.get(), clock);
    }

    // Runs the event loop until the call is done; whenever the call sleeps, `onSleep` runs
    // (by default: time moves to the sleep's deadline).
    template <class T>
    T drive(QCoro::Task<T> task, std::function<void()> onSleep = {})
    {
        auto result = test::driveOnClock(std::move(task), *clock, onSleep);
        EXPECT_TRUE(result.has_value()) << "the call did not finish";
        // An unfinished call is turned into a network error of its own wording, so the test fails
        // at the line above and can still go on to inspect a result. T must therefore be an
        // Expected with APIError as its error.
        return result ? std::move(*result) : T(Unexpected{APIError::network("did not finish")});
    }

    // Covers the current clock only, so a test that replaces the clock between cases starts each
    // one with an empty list.
    QList<qint64> sleepsInMs() const
    {
        QList<qint64> out;
        for (auto d : clock->sleepRequests())
            out.append(wholeMilliseconds(d));
        return out;
    }

    // One finish attempt as the server plays it: it takes `takes` on the clock, then answers.
    struct Attempt {
        std::chrono::milliseconds takes;
        FakeReply reply;
    };
    // Scripts the finish route attempt by attempt, noting the clock when each arrives.
    void scriptFinish(std::deque<Attempt> attempts)
    {
        // The queue sits behind a shared_ptr because the handler outlives this call and has to pop
        // from it, which a plain by-value capture in a non-mutable lambda would not allow.
        auto script = std::make_shared<std::deque<Attempt>>(std::move(attempts));
        fake.setHandler("POST", finishPath, [this, script](const RecordedRequest &) {
            // Noted before the clock moves, so this is the time the attempt starts and not when it
            // is answered. Later scripts in the same test add to the same list.
            arrivals.append(wholeMilliseconds(clock->now()));
            // Finish does not retry a 500, so one attempt too many ends the call with an error
            // instead of looping.
            if (script->empty())
                return FakeReply::error(500, "no more attempts scripted");
            Attempt next = script->front();
            script->pop_front();
            // The attempt's duration passes before the answer goes out, so the caller sees it as
            // already spent from its retry budget.
            clock->advance(next.takes);
            return next.reply;
        });
    }

    // retryAfter is pasted in as raw JSON, which lets a caller pass a number, a quoted string,
    // null or an array. An empty one leaves the key out, as an empty code does.
    static FakeReply retryBody(int status, const QByteArray &retryAfter, const QString &code = {})
    {
        QByteArray body = "{\"detail\":\"busy\"";
        if (!code.isEmpty())
            body += ",\"code\":\"" + code.toUtf8() + "\"";
        if (!retryAfter.isEmpty())
            body += ",\"retry_after_ms\":" + retryAfter;
        return FakeReply(status, body + "}");
    }

    Expected<PracticeFeedback, APIError> finish(qint64 duration = 60, CancellationToken token = {},
                                                std::function<void()> onSleep = {})
    {
        return drive(practice->finishSession("ps1", duration, std::move(token)), std::move(onSleep));
    }

    std::shared_ptr<ManualLiveClock> clock;
    std::optional<PracticeAPI> practice;
    QList<qint64> arrivals;
};

TEST_F(PracticeAPITest, EveryCallUsesItsRouteBodyAndToken)
{
    // List routes need an array and the other routes an object. The voice catalog is the one GET
    // here that reads an object.
    fake.setDefaultHandler([](const RecordedRequest &r) {
        if (r.method == "GET" && r.path != "/practice/voices")
            return FakeReply(200, "[]");
        return FakeReply(200, "{}");
    });
    // Fields left as nullopt are absent from the PATCH body, so the service can tell "unchanged"
    // from "cleared". The personality update below sends an empty string, which does appear, as
    // "prompt":"".
    const PracticeScenarioUpdate titleOnly{QString("T"), std::nullopt, std::nullopt, std::nullopt};
    EXPECT_TRUE(drive(practice->scenarios()).hasValue());
    EXPECT_TRUE(drive(practice->createScenario({"T", "D", "O", "P"})).hasValue());
    EXPECT_TRUE(drive(practice->updateScenario("a/b c", titleOnly)).hasValue());
    EXPECT_TRUE(drive(practice->deleteScenario("s?1#")).hasValue());
    EXPECT_TRUE(drive(practice->personalities()).hasValue());
    EXPECT_TRUE(drive(practice->createPersonality({"T", "D", "P"})).hasValue());
    EXPECT_TRUE(drive(practice->updatePersonality("p1", {std::nullopt, std::nullopt, QString("")})).hasValue());
    EXPECT_TRUE(drive(practice->deletePersonality("p1")).hasValue());
    EXPECT_TRUE(drive(practice->voiceCatalog()).hasValue());
    EXPECT_TRUE(drive(practice->savePreset("eleven", "v1")).hasValue());
    // An id is percent-encoded as a single path segment: the slash becomes %2F, so "../x" stays
    // below voice-presets instead of climbing out of it.
    EXPECT_TRUE(drive(practice->deletePreset("../x")).hasValue());

    struct Expect {
        const char *method;
        const char *path;
        QByteArray body;
    };
    // Matched to the recorded requests by index, so the rows must stay in the order of the calls
    // above.
    const Expect expected[] = {
        {"GET", "/practice/scenarios", ""},
        {"POST", "/practice/scenarios", R"({"title":"T","description":"D","prospect_opener":"O","prompt":"P"})"},
        {"PATCH", "/practice/scenarios/a%2Fb%20c", R"({"title":"T"})"},
        {"DELETE", "/practice/scenarios/s%3F1%23", ""},
        {"GET", "/practice/personalities", ""},
        {"POST", "/practice/personalities", R"({"title":"T","description":"D","prompt":"P"})"},
        {"PATCH", "/practice/personalities/p1", R"({"prompt":""})"},
        {"DELETE", "/practice/personalities/p1", ""},
        {"GET", "/practice/voices", ""},
        {"POST", "/practice/voice-presets", R"({"provider":"eleven","voice_id":"v1"})"},
        {"DELETE", "/practice/voice-presets/..%2Fx", ""},
    };
    const auto &requests = fake.requests();
    // Fatal on purpose: the loop indexes both lists up to this size.
    ASSERT_EQ(requests.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].path);
        EXPECT_EQ(requests[i].method, expected[i].method);
        EXPECT_EQ(requests[i].path, expected[i].path);
        EXPECT_EQ(requests[i].body, expected[i].body);
        EXPECT_EQ(requests[i].header("Authorization"), "Bearer access");
        EXPECT_TRUE(requests[i].rawQuery.isEmpty());
    }
}

TEST_F(PracticeAPITest, AnswersAreReadAsTheirRecordsAndListsMustBeArrays)
{
    // The first id is a JSON number and comes back as the string "1", so ids of either type end up
    // comparable.
    fake.enqueue("GET", "/practice/scenarios", FakeReply(200, R"([{"id":1,"title":"A"},{"id":"b"}])"));
    const auto listed = drive(practice->scenarios());
    ASSERT_TRUE(listed.hasValue());
    ASSERT_EQ(listed->size(), 2);
    EXPECT_EQ(listed->at(0).id, "1");
    EXPECT_EQ(listed->at(1).id, "b");

    // An empty body reads as "{}", which is no list; nor is an object holding the list, nor
    // a list with an element that is not an object.
    for (const QByteArray &body : {QByteArray(""), QByteArray(R"({"scenarios":[]})"), QByteArray(R"([{"id":"a"},3])")}) {
        SCOPED_TRACE(body.toStdString());
        fake.enqueue("GET", "/practice/scenarios", FakeReply(200, body));
        const auto failed = drive(practice->scenarios());
        ASSERT_FALSE(failed.hasValue());
        EXPECT_EQ(failed.error().kind(), APIError::Kind::Decoding);
    }
    fake.enqueue("GET", "/practice/personalities", FakeReply(200, ""));
    EXPECT_EQ(drive(practice->personalities()).error().kind(), APIError::Kind::Decoding);

    // A record answered with an empty body takes its defaults.
    fake.enqueue("POST", "/practice/scenarios", FakeReply(201, ""));
    EXPECT_EQ(drive(practice->createScenario({})).value(), PracticeScenario{});
    fake.enqueue("POST", "/practice/scenarios", FakeReply(200, "[]"));
    EXPECT_EQ(drive(practice->createScenario({})).error().kind(), APIError::Kind::Decoding);

    // A delete succeeds whatever its 2xx body; a failure passes through unchanged.
    fake.enqueue("DELETE", "/practice/scenarios/s1", FakeReply(200, "not json"));
    // Three answers queued on one route are used up in order, one for each of the three deletes
    // below.
    fake.enqueue("DELETE", "/practice/scenarios/s1", FakeReply(204));
    fake.enqueue("DELETE", "/practice/scenarios/s1", FakeReply::error(404, "Scenario not found", "not_found"));
    EXPECT_TRUE(drive(practice->deleteScenario("s1")).hasValue());
    EXPECT_TRUE(drive(practice->deleteScenario("s1")).hasValue());
    EXPECT_EQ(drive(practice->deleteScenario("s1")).error(),
              APIError::http(404, QString("Scenario not found"), QString("not_found")));

    fake.enqueue("GET", "/practice/voices",
                 FakeReply(200, R"({"provider":"e","quick_presets":[{"voice_id":"q","id":"p1"}]})"));
    const auto catalog = drive(practice->voiceCatalog());
    ASSERT_TRUE(catalog.hasValue());
    // value(0) gives a default preset when the list is empty, so a lost preset fails the
    // comparison instead of reading out of range. The preset has no name in the answer, and its
    // voice id "q" stands in for it.
    EXPECT_EQ(catalog->quickPresets.value(0).presetID, "p1");
    EXPECT_EQ(catalog->quickPresets.value(0).name, "q");
}

TEST_F(PracticeAPITest, CreateSessionBodies)
{
    const PracticePersonality own{"mine-1", "Mine", "", "", false};
    struct Case {
        const char *name;
        PracticeStartRequest request;
        QByteArray body;
    };
    // A built-in personality travels by its own key alone, while a user's own goes as "custom"
    // with its id in personality_id. A voice that is present adds both voice fields even when they
    // are empty strings; with no voice, neither key is sent.
    const Case cases[] = {
        {"built-in, no voice", PracticeStartRequest("s1", PracticePersonality::builtIns()[1]),
         R"({"scenario_id":"s1","personality":"assertive"})"},
        {"own personality with a voice", PracticeStartRequest("42", own, PracticeVoice("eleven", "v9", "Ava")),
         R"({"scenario_id":"42","personality":"custom","personality_id":"mine-1","voice_provider":"eleven","voice_id":"v9"})"},
        {"voice with an empty provider", PracticeStartRequest("s1", PracticePersonality::defaultPersonality(),
                                                              PracticeVoice("", "", "")),
         R"({"scenario_id":"s1","personality":"friendly","voice_provider":"","voice_id":""})"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        fake.enqueue("POST", "/practice/sessions",
                     FakeReply(200, R"({"session_id":"ps1","ws_token":"t","scenario":{"id":9}})"));
        const auto created = drive(practice->createSession(c.request));
        ASSERT_TRUE(created.hasValue());
        EXPECT_EQ(created->sessionID, "ps1");
        // The fallback makes a missing scenario fail the comparison instead of reading an empty
        // optional.
        EXPECT_EQ(created->scenario.value_or(PracticeScenario{}).id, "9");
        EXPECT_EQ(fake.requests().last().body, c.body);
    }
}

TEST_F(PracticeAPITest, VoicePreview)
{
    const QString invalid = QStringLiteral("Voice preview audio is not valid base64.");
    struct Case {
        const char *answer;
        std::optional<PracticeAPI::VoicePreview> preview; // none: fails as invalid audio
    };
    // Either key spelling is read. A missing or empty MIME type becomes audio/mpeg, but a single
    // space is kept as it is. The audio must be strict base64 with at least one byte: a trailing
    // newline, a length of 3 without padding, an empty string and null all fail with the same
    // message.
    const Case cases[] = {
        {R"({"audio_base64":"SUQz","mime_type":"audio/wav"})", PracticeAPI::VoicePreview{"ID3", "audio/wav"}},
        {R"({"audioBase64":"SUQz","mimeType":" "})", PracticeAPI::VoicePreview{"ID3", " "}},
        {R"({"audio_base64":"SUQz","mime_type":""})", PracticeAPI::VoicePreview{"ID3", "audio/mpeg"}},
        {R"({"audio_base64":"SUQz"})", PracticeAPI::VoicePreview{"ID3", "audio/mpeg"}},
        {R"({"audio_base64":"SUQz\n"})", std::nullopt},
        {R"({"audio_base64":"SUQ"})", std::nullopt},
        {R"({"audio_base64":""})", std::nullopt},
        {R"({"audio_base64":null})", std::nullopt},
        {R"({})", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer);
        fake.enqueue("POST", "/practice/voices/preview", FakeReply(200, c.answer));
        const auto preview = drive(practice->previewVoice("eleven", "v1"));
        if (c.preview) {
            ASSERT_TRUE(preview.hasValue()) << preview.error().text().toStdString();
            EXPECT_EQ(*preview, *c.preview);
        } else {
            EXPECT_EQ(preview.error(), APIError::decoding(invalid));
        }
    }
    EXPECT_EQ(fake.requests().last().body, R"({"provider":"eleven","voice_id":"v1"})");

    // An answer that is no object fails with the same kind but another text, which tells a
    // malformed reply from bad audio.
    fake.enqueue("POST", "/practice/voices/preview", FakeReply(200, "[]"));
    const auto notObject = drive(practice->previewVoice("e", "v"));
    EXPECT_EQ(notObject.error().kind(), APIError::Kind::Decoding);
    EXPECT_NE(notObject.error().text(), invalid);
    fake.enqueue("POST", "/practice/voices/preview", FakeReply::error(502, "Bad gateway"));
    EXPECT_EQ(drive(practice->previewVoice("e", "v")).error(), APIError::http(502, QString("Bad gateway")));
}

TEST_F(PracticeAPITest, FinishRetriesAsInTheWorkedExample)
{
    // Trace in ms: attempt 1 ends at 300, and its 2500 hint leads to 2800. Attempt 2 ends at 3000,
    // has no hint and waits the default 1000, to 4000. Attempt 3 ends at 29600, where only 400 of
    // the 30000 budget is left, so the 4000 hint is cut to 400. Attempt 4 starts at 30000 and is
    // the last, so its error is the result.
    scriptFinish({
        {300ms, retryBody(503, "2500")},
        {200ms, retryBody(409, "", "practice_generation_pending")},
        {25600ms, retryBody(503, "4000")},
        {200ms, FakeReply::error(503, "last")},
    });
    const auto result = finish();
    EXPECT_EQ(arrivals, (QList<qint64>{0, 2800, 4000, 30000}));
    EXPECT_EQ(sleepsInMs(), (QList<qint64>{2500, 1000, 400}));
    ASSERT_FALSE(result.hasValue());
    EXPECT_EQ(result.error(), APIError::http(503, QString("last")));
    EXPECT_EQ(fake.requests().first().body, R"({"duration_seconds":60})");
}

TEST_F(PracticeAPITest, FinishReadsTheFeedbackAndSendsTheDuration)
{
    // The draining code is retried like a 503. In the final answer only the "feedback" object is
    // read, so the try_next beside it has no effect.
    scriptFinish({{0ms, retryBody(409, "", "practice_transcript_draining")},
                  {0ms, FakeReply(200, R"({"feedback":{"went_well":["Clear"]},"try_next":["ignored"]})")}});
    // A negative duration is sent as 0.
    const auto feedback = finish(-5);
    ASSERT_TRUE(feedback.hasValue());
    EXPECT_EQ(*feedback, (PracticeFeedback{{"Clear"}, {}, ""}));
    ASSERT_EQ(fake.requests().size(), 2);
    EXPECT_EQ(fake.requests().first().body, R"({"duration_seconds":0})");

    // An empty 200 body counts as success and gives default feedback, unlike the array body in
    // FinishFailuresThatAreNotRetried.
    scriptFinish({{0ms, FakeReply(200, "")}});
    EXPECT_EQ(finish(0).value(), PracticeFeedback{});
}

TEST_F(PracticeAPITest, FinishFailuresThatAreNotRetried)
{
    struct Case {
        const char *name;
        FakeReply reply;
        APIError::Kind kind;
    };
    // Most rows carry a retry hint of 10 ms, which shows that a hint alone does not cause a retry:
    // the status, and for a 409 the exact lower-case code, decide.
    const Case cases[] = {
        {"409 with another code", retryBody(409, "10", "practice_not_found"), APIError::Kind::Http},
        {"409 without a code", retryBody(409, "10"), APIError::Kind::Http},
        {"409 with the code in capitals", retryBody(409, "10", "PRACTICE_GENERATION_PENDING"), APIError::Kind::Http},
        {"500", retryBody(500, "10"), APIError::Kind::Http},
        {"502", retryBody(502, "10"), APIError::Kind::Http},
        {"504", retryBody(504, "10"), APIError::Kind::Http},
        {"unreadable answer", FakeReply(200, "[]"), APIError::Kind::Decoding},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        fake.clearRequests();
        // The second answer is a success, so a wrong retry would turn the result into a value and
        // fail the assertion below.
        scriptFinish({{0ms, c.reply}, {0ms, FakeReply(200, "{}")}});
        const auto result = finish();
        ASSERT_FALSE(result.hasValue());
        EXPECT_EQ(result.error().kind(), c.kind);
        EXPECT_EQ(fake.requests().size(), 1);
    }
    // Checked once after the loop because all the cases run on the same clock.
    EXPECT_TRUE(sleepsInMs().isEmpty());
}

// One dropped or refused connection does not lose the feedback: the call waits the
// default second and tries again; a connection that stays down is given up with the budget.
TEST_F(PracticeAPITest, FinishRetriesADroppedOrRefusedConnection)
{
    // Remembered because the service is later restarted on it; the client keeps using the address
    // it was given.
    const quint16 port = fake.port();
    struct Case {
        const char *name;
        std::function<void()> fail, recover;
    };
    bool dropping = false;
    const Case cases[] = {
        {"dropped", [&] { dropping = true; }, [&] { dropping = false; }},
        {"refused", [&] { fake.stopListening(); }, [&] { ASSERT_TRUE(fake.start(port)) << fake.errorString().toStdString(); }},
    };
    // Reads dropping at the time of each request, so the fail and recover steps of the first case
    // switch the behaviour without a new handler.
    fake.setHandler("POST", finishPath, [&](const RecordedRequest &) {
        return dropping ? FakeReply::dropConnection() : FakeReply(200, R"({"feedback":{"went_well":["Clear"]}})");
    });
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new clock empties the sleep list and restarts the budget for this case; PracticeAPI
        // has to be rebuilt because it holds the old one.
        clock = std::make_shared<ManualLiveClock>();
        practice.emplace(client.get(), clock);
        fake.clearRequests();
        // Every attempt fails until the call has gone to sleep once.
        c.fail();
        // This callback replaces the default one, so it has to move the clock itself or the sleep
        // would not end. Recovery comes first, so that the next attempt finds the service working.
        const auto result = finish(60, {}, [&] {
            c.recover();
            clock->advanceToNextDeadline();
        });
        ASSERT_TRUE(result.hasValue()) << result.error().message().toStdString();
        EXPECT_EQ(*result, (PracticeFeedback{{"Clear"}, {}, ""}));
        EXPECT_EQ(sleepsInMs(), QList<qint64>{1000});
        // The number of requests is not compared, since a refused connection leaves no request on
        // the service.
        ASSERT_FALSE(fake.requests().isEmpty());
        EXPECT_EQ(fake.requests().last().body, R"({"duration_seconds":60})");
    }

    clock = std::make_shared<ManualLiveClock>();
    practice.emplace(client.get(), clock);
    fake.stopListening();
    const auto unreachable = finish();
    ASSERT_TRUE(fake.start(port));
    ASSERT_FALSE(unreachable.hasValue());
    EXPECT_EQ(unreachable.error().kind(), APIError::Kind::Network);
    // Cancellation is a network error too, so the text is what shows that the call gave up by
    // itself.
    EXPECT_NE(unreachable.error().text(), "Cancelled");
    qint64 slept = 0;
    for (qint64 ms : sleepsInMs())
        slept += ms;
    // Refused attempts take no time on this clock, which moves only during sleeps. The waits alone
    // therefore add up to the whole budget of 30 seconds.
    EXPECT_EQ(slept, 30'000);
}

// A finish aborted by its caller during an attempt reads as a network failure but is not
// retried.
TEST_F(PracticeAPITest, CancellingDuringAnAttemptIsNotRetried)
{
    // The held answer keeps the attempt open while the token is cancelled on arrival. The plain
    // answer queued behind it would let a wrong retry succeed.
    auto hold = fake.enqueueHeld("POST", finishPath, FakeReply(200, "{}"));
    fake.enqueue("POST", finishPath, FakeReply(200, "{}"));
    CancellationSource source;
    QObject::connect(hold.get(), &test::HeldReply::arrived, [&] { source.cancel(); });
    const auto result = finish(60, source.token());
    ASSERT_FALSE(result.hasValue());
    EXPECT_EQ(result.error().kind(), APIError::Kind::Network);
    EXPECT_EQ(fake.requestCount("POST", finishPath), 1);
    // With no sleep requested either, the call ended at the abort and did not plan another
    // attempt.
    EXPECT_TRUE(clock->sleepRequests().isEmpty());
}

TEST_F(PracticeAPITest, RetryAfterValues)
{
    struct Case {
        const char *name;
        FakeReply reply;
        qint64 waitMs;
    };
    // A JSON number is cut to whole milliseconds, 1500.9 to 1500, but a string must be a whole
    // number without spaces, with a sign allowed. Zero, negative and unreadable values fall back
    // to 1000. The huge number is limited to the 30000 still left, because the first attempt takes
    // no time. A 503 with an HTML body is retried as well, since the status is enough.
    const Case cases[] = {
        {"string", retryBody(503, R"("1500")"), 1500},
        {"fraction", retryBody(503, "1500.9"), 1500},
        {"zero", retryBody(503, "0"), 1000},
        {"negative", retryBody(503, "-200"), 1000},
        {"null", retryBody(503, "null"), 1000},
        {"boolean", retryBody(503, "true"), 1000},
        {"array", retryBody(503, "[5]"), 1000},
        {"string with a space", retryBody(503, R"(" 1500")"), 1000},
        {"string with a fraction", retryBody(503, R"("1500.5")"), 1000},
        {"string beyond 64 bits", retryBody(503, R"("99999999999999999999")"), 1000},
        {"signed string", retryBody(503, R"("+700")"), 700},
        {"missing", retryBody(503, ""), 1000},
        {"camel-case key", FakeReply(503, R"({"retryAfterMs":5000})"), 1000},
        {"huge number", retryBody(503, "1e300"), 30000},
        {"HTML page", FakeReply(503, "<html><body>Service Unavailable</body></html>", {{"Content-Type", "text/html"}}),
         1000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto fresh = std::make_shared<ManualLiveClock>();
        clock = fresh;
        practice.emplace(client.get(), clock);
        // Success on the second attempt leaves exactly one sleep to compare with the row.
        scriptFinish({{0ms, c.reply}, {0ms, FakeReply(200, "{}")}});
        EXPECT_TRUE(finish().hasValue());
        EXPECT_EQ(sleepsInMs(), QList<qint64>{c.waitMs});
    }
}

TEST_F(PracticeAPITest, EachAttemptStartsWithAnEmptyBox)
{
    // The first hint of 5000 must not carry over: the second 503 has none and gets the default
    // 1000.
    scriptFinish({{0ms, retryBody(503, "5000")}, {0ms, retryBody(503, "")}, {0ms, FakeReply(200, "{}")}});
    EXPECT_TRUE(finish().hasValue());
    EXPECT_EQ(sleepsInMs(), (QList<qint64>{5000, 1000}));
}

TEST_F(PracticeAPITest, ALongHintWaitsOutTheBudgetThenMakesOneLastAttempt)
{
    // The first attempt ends at 500, so the 60000 hint is cut to the remaining 29500 and the last
    // attempt starts at exactly 30000. The third answer is there to expose an attempt beyond that
    // one, which would return a success.
    scriptFinish({{500ms, retryBody(503, "60000")}, {100ms, FakeReply::error(503, "still busy")},
                  {0ms, FakeReply(200, "{}")}});
    const auto result = finish();
    EXPECT_EQ(sleepsInMs(), QList<qint64>{29500});
    EXPECT_EQ(arrivals, (QList<qint64>{0, 30000}));
    EXPECT_EQ(result.error(), APIError::http(503, QString("still busy")));
}

TEST_F(PracticeAPITest, CancellingAWaitEndsTheCallWithoutAnotherAttempt)
{
    CancellationSource source;
    scriptFinish({{0ms, retryBody(503, "2000")}, {0ms, FakeReply(200, "{}")}});
    // The callback cancels and leaves the clock alone, so only the cancellation can end the sleep,
    // not its deadline.
    const auto result = finish(60, source.token(), [&] { source.cancel(); });
    EXPECT_EQ(result.error(), APIError::network("Cancelled"));
    EXPECT_EQ(fake.requests().size(), 1);
    // The cancelled sleep must be taken off the clock as well, so that no waiter is left behind.
    EXPECT_EQ(clock->pendingSleeps(), 0);
}

TEST(PracticeFinishRetry, RetryableErrors)
{
    EXPECT_TRUE(isRetryablePracticeFinishError(APIError::http(503)));
    // For a 503 the status decides, whatever the detail or code says.
    EXPECT_TRUE(isRetryablePracticeFinishError(APIError::http(503, QString("x"), QString("anything"))));
    EXPECT_TRUE(isRetryablePracticeFinishError(APIError::http(409, std::nullopt, QString("practice_transcript_draining"))));
    EXPECT_TRUE(isRetryablePracticeFinishError(APIError::http(409, std::nullopt, QString("practice_generation_pending"))));
    // The code is compared exactly, without trimming, so a leading space makes it unknown.
    EXPECT_FALSE(isRetryablePracticeFinishError(APIError::http(409, std::nullopt, QString(" practice_generation_pending"))));
    EXPECT_FALSE(isRetryablePracticeFinishError(APIError::http(409)));
    // An attempt aborted by its caller has this same kind, so a change to this rule must keep
    // CancellingDuringAnAttemptIsNotRetried passing.
    EXPECT_TRUE(isRetryablePracticeFinishError(APIError::network("Connection refused")));
    EXPECT_FALSE(isRetryablePracticeFinishError(APIError::decoding("x")));
    EXPECT_FALSE(isRetryablePracticeFinishError(APIError::unauthorized()));
}

} // namespace
