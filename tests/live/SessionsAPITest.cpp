/*
 * Runs the sessions client against a fake HTTP service and checks the exact JSON it sends, how it
 * reads answers, and when ending a session is tried again. A test queues replies or installs a
 * handler on the fake, runs the coroutine through drive(), then looks at the requests the fake
 * recorded and the sleeps the manual clock recorded. Back-off waits pass on that clock, so a
 * minute of retrying costs no real minute, while the HTTP exchange itself runs on the event loop.
 * Replies must be queued before the call that takes them. A test that starts a fresh scenario
 * replaces clock and sessions together.
 */
#include "CadroCore/api/APIClient.h"
#include "CadroCore/api/InMemoryTokenStore.h"
#include "CadroCore/live/SessionsAPI.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/DriveOnClock.h"
#include "tests/support/ManualLiveClock.h"
#include "tests/support/ServiceClient.h"
#include "tests/support/Wait.h"
#include "tests/support/fake/FakeService.h"

#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <gtest/gtest.h>

using namespace cadro;
using namespace std::chrono_literals;
using cadro::test::FakeReply;
using cadro::test::FakeService;
using cadro::test::HeldReply;
using cadro::test::ManualLiveClock;

namespace cadro {
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// APIError. Without it a failed comparison of two errors would fall back to generic printing.
void PrintTo(const APIError &e, std::ostream *os)
{
    *os << "APIError(kind " << int(e.kind()) << ", status " << e.status() << ", message \""
        << e.message().toStdString() << "\", text \"" << e.text().toStdString() << "\")";
}
} // namespace cadro

namespace {

// Gives every request a short transfer timeout, so that a stalled answer times out in the
// network stack within the test; the end call's own waits stay on the manual clock.
// Gives requests a short transfer timeout while `impatient` is set: a stalled reply then
// times out quickly, and the requests after it keep the default, so that a slow machine
// cannot time out an answer that is on its way.
class ShortTimeoutNetwork : public QNetworkAccessManager {
public:
    // Read once for each request as it is created, so a change affects the next attempt and leaves
    // a running transfer alone.
    bool impatient = true;

protected:
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &request, QIODevice *data) override
    {
        // The request comes in as const, so the timeout goes onto a copy, which is then passed on
        // in its place.
        QNetworkRequest shortened(request);
        // Qt aborts the transfer once 100 ms pass without any bytes moving. When the flag is off,
        // the request keeps the timeout it arrived with.
        if (impatient)
            shortened.setTransferTimeout(100);
        return QNetworkAccessManager::createRequest(op, shortened, data);
    }
};

// Either of these two strings is enough to mark a 409 as pending, and both are matched exactly:
// the retry table further down feeds in changed letter case and expects no retry.
const QString pendingCode = QStringLiteral("realtime_finalization_pending");
const QString pendingDetail = QStringLiteral("Realtime usage is still being finalized. Retry session end.");

// Fixture that joins the fake service and its client with a manual clock. Tests reach the recorded
// traffic through `fake` and the recorded waits through sleepsInMs().
class SessionsAPITest : public testing::Test, protected cadro::test::ServiceClient {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on to use an
        // empty `sessions`.
        ASSERT_TRUE(startService());
        clock = std::make_shared<ManualLiveClock>();
        // The API object shares the fixture's clock, which is how drive() can move time for it and
        // sleepsInMs() can see its waits.
        sessions.emplace(client.get(), clock);
    }

    // Runs the event loop until the call is done. Whenever the call sleeps, `onSleep`
    // runs (by default: time moves to the sleep's deadline).
    template <class T>
    T drive(QCoro::Task<T> task, std::function<void()> onSleep = {})
    {
        // An empty result means the call never completed. It is reported here and then turned into
        // a network error, so that the calling test still gets a T to inspect instead of
        // dereferencing an empty optional.
        auto result = cadro::test::driveOnClock(std::move(task), *clock, onSleep);
        EXPECT_TRUE(result.has_value()) << "the call did not finish";
        return result ? std::move(*result) : T(Unexpected{APIError::network("did not finish")});
    }

    // Gives the waits in the order they were asked for. It reads whichever clock is current, so
    // the list starts empty again after a test swaps the clock.
    QList<qint64> sleepsInMs() const
    {
        QList<qint64> out;
        for (auto d : clock->sleepRequests())
            out.append(wholeMilliseconds(d));
        return out;
    }

    // The id goes into the path as it is, so this suits only ids that need no percent-encoding.
    // Replies queued for the same id are served in order, one for each request.
    void enqueueEnd(const QString &id, FakeReply reply) { fake.enqueue("POST", "/sessions/" + id + "/end", reply); }

    // When this is replaced, `sessions` must be rebuilt with the new clock. Otherwise the call
    // would sleep on the old clock while drive() moves the new one.
    std::shared_ptr<ManualLiveClock> clock;
    // Optional because it can only be built once the service has started, and because emplace()
    // lets a test rebuild it around another clock or client.
    std::optional<SessionsAPI> sessions;
};

// Whole bodies are compared as text, so an extra key, a missing key or a changed key order fails
// the test.
TEST_F(SessionsAPITest, CreateBodyCarriesOnlyWhatTheRequestHas)
{
    fake.enqueue("POST", "/sessions", FakeReply(200, R"({"id":"s1"})"));
    // The notes are present but empty here, and still no "notes" key is written. The "explicit"
    // mode is likewise left out of the body.
    const SessionStartRequest plain("sales", std::nullopt, "en-US", "explicit", QString(), std::nullopt, "balanced");
    ASSERT_TRUE(drive(sessions->createSession(plain)).hasValue());
    EXPECT_EQ(fake.requests().last().body,
              R"({"mode":"sales","demo":false,"settings":{"language":"en-US","transcription_provider":"soniox",)"
              R"("model":"auto","suggestion_style":"balanced"}})");

    // The notes lose their outer spaces, and the encoder escapes the slash: " Call / CFO " is
    // written as "Call \/ CFO". With "auto" the language_mode key does appear.
    const SessionStartRequest full("coldcalling", std::nullopt, "en-US", "auto", QStringLiteral(" Call / CFO "),
                                   QList<QString>{"book"}, "brief");
    EXPECT_EQ(json::encode(SessionsAPI::makeCreateBody(full)).value(),
              R"({"mode":"coldcalling","demo":false,"settings":{"language":"en-US","language_mode":"auto",)"
              R"("transcription_provider":"soniox","model":"auto","notes":"Call \/ CFO","goals":["book"],)"
              R"("suggestion_style":"brief"}})");
    // The mode is compared with its case: "Auto" is not "auto", so the language mode stays unset.
    const SessionStartRequest capitalAuto("sales", std::nullopt, "en-US", "Auto", std::nullopt, std::nullopt, "b");
    EXPECT_FALSE(SessionsAPI::makeCreateBody(capitalAuto).settings.languageMode.has_value());
}

// The four replies are taken in the order they are queued: two that can be read despite gaps or
// odd fields, then two that cannot.
TEST_F(SessionsAPITest, CreateAnswerReading)
{
    fake.enqueue("POST", "/sessions",
                 FakeReply(200, R"({"id":"s1","ws_token":"t+k","started_at":"2024-01-01T00:00:00Z",
                     "language":"fr","language_mode":"auto","language_confidence":0.9,"unknown":1})"));
    // A null token reads as no token, and a language_state of the wrong type falls back to its
    // default instead of failing the whole answer.
    fake.enqueue("POST", "/sessions", FakeReply(200, R"({"id":"s2","ws_token":null,"language_state":7})"));
    fake.enqueue("POST", "/sessions", FakeReply(200, R"({"ws_token":"t"})"));
    fake.enqueue("POST", "/sessions", FakeReply(200, R"({"id":7})"));

    const SessionStartRequest request("sales", std::nullopt, "en-US", "explicit", std::nullopt, std::nullopt, "b");
    const auto first = drive(sessions->createSession(request));
    ASSERT_TRUE(first.hasValue());
    // The answer names neither a language state nor a source, so "locked" and "explicit" are the
    // defaults filled in. The key "unknown" is ignored.
    EXPECT_EQ(*first, (SessionCreateResponse{"s1", Redacted{"t+k"}, "2024-01-01T00:00:00Z",
                                             LanguageState{"fr", "auto", "locked", "explicit", 0.9, ""}}));
    // The token must not show up in the description, which is meant for output; the Redacted
    // wrapper carries it in the response.
    EXPECT_FALSE(first->description().contains("t+k"));

    const auto second = drive(sessions->createSession(request));
    ASSERT_TRUE(second.hasValue());
    EXPECT_EQ(*second, (SessionCreateResponse{"s2", std::nullopt, std::nullopt, LanguageState{}}));
    // Written back, the language keys sit beside the others too.
    EXPECT_EQ(json::encode(*second).value(),
              R"({"id":"s2","language":"","language_mode":"explicit","language_state":"locked",)"
              R"("language_source":"explicit","fallback_reason":""})");

    // First the id is missing, then it is a number. Unlike the language state, the id has no
    // default to fall back on, so both answers end as decoding errors.
    for (int i = 0; i < 2; ++i) {
        const auto unusable = drive(sessions->createSession(request));
        ASSERT_FALSE(unusable.hasValue());
        EXPECT_EQ(unusable.error().kind(), APIError::Kind::Decoding);
        EXPECT_EQ(unusable.error().message(), "Unexpected response from the server.");
    }
}

TEST_F(SessionsAPITest, TemplateAndCatalogueCalls)
{
    // The fake is keyed by the encoded path. The slash in "t/1" must travel as %2F, or it would
    // split the id into two path segments.
    fake.enqueue("POST", "/saved-setups/t%2F1/use", FakeReply(200, R"({"id":"t/1","usage_count":3})"));
    fake.enqueue("GET", "/setup-options", FakeReply(200, R"({"max_selected_goals":2})"));
    fake.enqueue("GET", "/saved-setups", FakeReply(200, R"([{"id":"a"},{"id":"b","name":"B"}])"));
    fake.enqueue("GET", "/saved-setups", FakeReply(200));
    fake.enqueue("POST", "/saved-setups", FakeReply(201, R"({"id":"n"})"));
    fake.enqueue("PATCH", "/saved-setups/n", FakeReply(200, R"({"id":"n","name":""})"));
    // The body is not JSON, yet the delete is expected to succeed, so success must not depend on
    // parsing it.
    fake.enqueue("DELETE", "/saved-setups/n", FakeReply(200, "not json"));
    fake.enqueue("DELETE", "/sessions/s%20%3F1", FakeReply(204));

    const auto used = drive(sessions->useSavedSetup("t/1"));
    ASSERT_TRUE(used.hasValue());
    EXPECT_EQ(used->usageCount, 3);
    // The call has no data to send, but the body is still an empty JSON object.
    EXPECT_EQ(fake.requests().last().body, "{}");

    EXPECT_EQ(drive(sessions->fetchSetupOptions())->maxSelectedGoals, 2);

    const auto list = drive(sessions->listSavedSetups());
    ASSERT_TRUE(list.hasValue());
    EXPECT_EQ(list->size(), 2);
    EXPECT_EQ(list->at(1).name, "B");
    // An empty answer reads as "{}", which is no list.
    const auto empty = drive(sessions->listSavedSetups());
    ASSERT_FALSE(empty.hasValue());
    EXPECT_EQ(empty.error().kind(), APIError::Kind::Decoding);

    // Empty goals and an empty context are written out here, unlike the empty notes of a session
    // start, which are dropped.
    ASSERT_TRUE(drive(sessions->createSavedSetup({"N", "sales", "", {}})).hasValue());
    EXPECT_EQ(fake.requests().last().body, R"({"name":"N","mode":"sales","goals":[],"context":""})");

    SavedSetupUpdate update;
    // Assigning a null string still sets the optional, so the name goes out as "". The fields left
    // unset are absent from the body, which keeps clearing a field distinct from leaving it alone.
    update.name = QString();
    ASSERT_TRUE(drive(sessions->updateSavedSetup("n", update)).hasValue());
    EXPECT_EQ(fake.requests().last().body, R"({"name":""})");

    EXPECT_TRUE(drive(sessions->deleteSavedSetup("n")).hasValue());
    EXPECT_TRUE(drive(sessions->deleteSession("s ?1")).hasValue());
    // That the queued reply is gone shows the request arrived under the encoded path: the space
    // became %20 and the question mark %3F, which would otherwise begin a query.
    EXPECT_EQ(fake.queuedReplies("DELETE", "/sessions/s%20%3F1"), 0);
}

TEST_F(SessionsAPITest, IdsThatAreNoPathSegmentNeverReachTheServer)
{
    // As path segments, "." and ".." mean the current and parent level, and an empty id leaves a
    // segment with no name. Any of them could make the request address something else.
    for (const QString &id : {QStringLiteral(".."), QStringLiteral("."), QString()}) {
        const auto result = drive(sessions->endSession(id, {}));
        ASSERT_FALSE(result.hasValue());
        // The message quotes the path with the raw id, and the error is of the network kind. That
        // kind is retried elsewhere, which is why the empty sleep list below matters.
        EXPECT_EQ(result.error(), APIError::network("Invalid URL for /sessions/" + id + "/end"));
        EXPECT_FALSE(drive(sessions->deleteSavedSetup(id)).hasValue());
    }
    EXPECT_TRUE(fake.requests().isEmpty());
    // An address that cannot be formed is no network failure to wait out.
    EXPECT_TRUE(clock->sleepRequests().isEmpty());
}

TEST_F(SessionsAPITest, EndSendsTheTranscriptAndReadsTheResult)
{
    // The three replies stand for a full result, an empty body and JSON of the wrong shape. The
    // overview " ok " is expected back trimmed to "ok".
    enqueueEnd("s1", FakeReply(200, R"({"ended_at":"e","duration_seconds":61,"summary":{"overview":" ok "},
                                        "realtime_finalized":true})"));
    enqueueEnd("s1", FakeReply(200));
    enqueueEnd("s1", FakeReply(200, "[]"));

    // The second entry has no speaker, so its "speaker" key is left out of the body rather than
    // sent as null.
    const auto done = drive(sessions->endSession("s1", {{1, 2, "Hello", 10}, {2, std::nullopt, "a/b", 20}}));
    ASSERT_TRUE(done.hasValue());
    EXPECT_EQ(*done, (SessionEndResult{"e", 61, LiveSummary{"ok", {}, {}, {}, {}}, true}));
    EXPECT_EQ(fake.requests().last().body,
              R"({"transcript":[{"sequence":1,"speaker":2,"text":"Hello","offset_ms":10},)"
              R"({"sequence":2,"text":"a\/b","offset_ms":20}],"require_realtime_finalization":true})");

    // An empty answer gives the defaults, not finalised; judging that is the caller's task.
    EXPECT_EQ(drive(sessions->endSession("s1", {})).value(), SessionEndResult{});

    // An unreadable answer is never retried.
    const auto unreadable = drive(sessions->endSession("s1", {}));
    ASSERT_FALSE(unreadable.hasValue());
    EXPECT_EQ(unreadable.error().kind(), APIError::Kind::Decoding);
    // Three calls gave three requests, so neither the empty nor the unreadable answer caused a
    // second attempt.
    EXPECT_EQ(fake.requestCount("POST", "/sessions/s1/end"), 3);
    EXPECT_TRUE(clock->sleepRequests().isEmpty());
}

// The wait doubles from 250 ms and is capped at 2000 ms, which the fourth wait reaches (250 x 2 x
// 2 x 2). Seven failures give seven waits, 9750 ms in all and so well inside the 60 s window, and
// the eighth request succeeds.
TEST_F(SessionsAPITest, EndBacksOffWhileFinalizationIsPending)
{
    for (int i = 0; i < 7; ++i)
        enqueueEnd("s1", FakeReply::error(409, "busy", pendingCode));
    enqueueEnd("s1", FakeReply(200, R"({"realtime_finalized":true})"));

    const auto result = drive(sessions->endSession("s1", {}));
    ASSERT_TRUE(result.hasValue());
    EXPECT_TRUE(result->realtimeFinalized);
    EXPECT_EQ(sleepsInMs(), (QList<qint64>{250, 500, 1000, 2000, 2000, 2000, 2000}));
    EXPECT_EQ(fake.requestCount("POST", "/sessions/s1/end"), 8);
}

TEST_F(SessionsAPITest, EndFollowsTheServersRetryHint)
{
    // Each pair is a reply body and the wait it should lead to, in milliseconds. A positive hint
    // is cut to whole milliseconds and capped at 2000, so 700.9 gives 700 and 1e300 gives 2000
    // without overflowing. Zero, negative or unreadable hints give the ordinary first wait of 250.
    // A numeric string counts, but not with a leading space, and `true` reads as 1.
    const std::vector<std::pair<QByteArray, qint64>> cases = {
        {R"({"retry_after_ms":700})", 700},
        {R"({"retry_after_ms":"700"})", 700},
        {R"({"retry_after_ms":700.9})", 700},
        {R"({"retry_after_ms":9000})", 2000},
        {R"({"retry_after_ms":0})", 250},
        {R"({"retry_after_ms":-40})", 250},
        {R"({"retry_after_ms":true})", 1},
        {R"({"retry_after_ms":" 700"})", 250},
        {R"({"retry_after_ms":[700]})", 250},
        {R"({"retry_after_ms":1e300})", 2000},
        {"<html>busy</html>", 250},
        {"[700]", 250},
    };
    for (const auto &[body, wait] : cases) {
        // A fresh clock for each case keeps the waits of earlier bodies out of the list compared
        // below.
        clock = std::make_shared<ManualLiveClock>();
        sessions.emplace(client.get(), clock);
        // A 503 is retried whatever its body, so the hint can be read from any body.
        enqueueEnd("s1", FakeReply(503, body, {{"Content-Type", "application/json"}}));
        enqueueEnd("s1", FakeReply(200, "{}"));
        EXPECT_TRUE(drive(sessions->endSession("s1", {})).hasValue()) << body.toStdString();
        EXPECT_EQ(sleepsInMs(), QList<qint64>{wait}) << body.toStdString();
    }
    // The same hint on the pending conflict.
    clock = std::make_shared<ManualLiveClock>();
    sessions.emplace(client.get(), clock);
    // A 409 is retried only when it is recognised as pending, so this body needs the code next to
    // the hint.
    enqueueEnd("s1", FakeReply(409, R"({"code":"realtime_finalization_pending","retry_after_ms":700})"));
    enqueueEnd("s1", FakeReply(200, "{}"));
    EXPECT_TRUE(drive(sessions->endSession("s1", {})).hasValue());
    EXPECT_EQ(sleepsInMs(), QList<qint64>{700});
}

TEST_F(SessionsAPITest, EndRetriesOnlyWhatIsStillFinalizing)
{
    // One failed end request, and whether a second attempt should follow it.
    struct Case {
        FakeReply reply;
        bool retried;
    };
    // The gateway statuses 502, 503 and 504 are retried whatever the body says. A 409 needs the
    // pending code or the pending detail, and one match is enough even beside a foreign code. A
    // 500 is final even when it carries both.
    const std::vector<Case> cases = {
        {FakeReply(502, "<html>bad gateway</html>"), true},
        {FakeReply::error(503, "down", "anything"), true},
        {FakeReply(504), true},
        {FakeReply::error(409, pendingDetail), true},
        {FakeReply::error(409, pendingDetail, "other_code"), true},
        {FakeReply::error(409, "Conflict", pendingCode), true},
        {FakeReply::error(409, "Conflict", "other_code"), false},
        {FakeReply::error(409, pendingDetail.toLower()), false},
        {FakeReply::error(409, "Conflict", pendingCode.toUpper()), false},
        {FakeReply::error(500, pendingDetail, pendingCode), false},
        {FakeReply::error(404, "Session not found"), false},
    };
    for (const auto &c : cases) {
        // requestCount() works on the recorded requests, and every case uses the same path, so the
        // record has to be emptied first.
        fake.clearRequests();
        clock = std::make_shared<ManualLiveClock>();
        sessions.emplace(client.get(), clock);
        enqueueEnd("s1", c.reply);
        // The second reply is queued only where a retry is expected. Left unused, it would be
        // served as the first answer of the next case.
        if (c.retried)
            enqueueEnd("s1", FakeReply(200, "{}"));

        const auto result = drive(sessions->endSession("s1", {}));
        EXPECT_EQ(result.hasValue(), c.retried) << c.reply.status << " " << c.reply.body.toStdString();
        EXPECT_EQ(fake.requestCount("POST", "/sessions/s1/end"), c.retried ? 2 : 1);
        if (!c.retried) {
            EXPECT_EQ(result.error().kind(), APIError::Kind::Http);
            EXPECT_EQ(result.error().status(), c.reply.status);
        }
    }
}

TEST_F(SessionsAPITest, EndStopsAtTheDeadline)
{
    // 59.9 s have gone when the first attempt fails: the wait is what is left, 0.1 s.
    fake.setHandler("POST", "/sessions/s1/end", [this](const auto &) {
        // The handler moves the clock while the request is being answered, which acts as a slow
        // server. The first wait would be 250 ms, but 60,000 - 59,900 leaves 100 ms, so the call
        // sleeps 100 ms and still makes one more attempt.
        if (fake.requestCount("POST", "/sessions/s1/end") == 1) {
            clock->advance(59'900ms);
            return FakeReply::error(409, pendingDetail, pendingCode);
        }
        return FakeReply(200, "{}");
    });
    EXPECT_TRUE(drive(sessions->endSession("s1", {})).hasValue());
    EXPECT_EQ(sleepsInMs(), QList<qint64>{100});

    // 60 s gone: the pending failure itself comes back, with no further attempt.
    clock = std::make_shared<ManualLiveClock>();
    sessions.emplace(client.get(), clock);
    fake.setHandler("POST", "/sessions/s2/end", [this](const auto &) {
        clock->advance(60s);
        return FakeReply::error(409, pendingDetail, pendingCode);
    });
    const auto late = drive(sessions->endSession("s2", {}));
    ASSERT_FALSE(late.hasValue());
    // The caller gets the server's own error with status, detail and code, not a separate timeout
    // error.
    EXPECT_EQ(late.error(), APIError::http(409, pendingDetail, pendingCode));
    EXPECT_EQ(late.error().message(), pendingDetail);
    EXPECT_EQ(fake.requestCount("POST", "/sessions/s2/end"), 1);
    EXPECT_TRUE(clock->sleepRequests().isEmpty());

    // Sleeping through the whole window: the last attempt's failure is returned.
    clock = std::make_shared<ManualLiveClock>();
    sessions.emplace(client.get(), clock);
    // No time passes during these requests, so the waits alone fill the window: 250 + 500 + 1000,
    // then 29 waits of 2000 make 59,750, and a last one of 250 reaches 60,000.
    fake.setHandler("POST", "/sessions/s3/end", [](const auto &) { return FakeReply(503); });
    const auto exhausted = drive(sessions->endSession("s3", {}));
    ASSERT_FALSE(exhausted.hasValue());
    EXPECT_EQ(exhausted.error(), APIError::http(503));
    qint64 slept = 0;
    for (qint64 ms : sleepsInMs())
        slept += ms;
    EXPECT_EQ(slept, 60'000);
    // One attempt comes before the first wait and one follows each wait, including the wait that
    // ends exactly at the deadline.
    EXPECT_EQ(fake.requestCount("POST", "/sessions/s3/end"), sleepsInMs().size() + 1);
}

TEST_F(SessionsAPITest, CancellingDuringAWaitSendsNothingMore)
{
    enqueueEnd("s1", FakeReply::error(409, pendingDetail, pendingCode));
    enqueueEnd("s1", FakeReply(200, "{}"));
    CancellationSource source;
    // The callback replaces the default step that moves time, so the clock stands still. The call
    // can end only because cancelling wakes the sleep, and the second queued reply must stay
    // untouched.
    const auto result = drive(sessions->endSession("s1", {}, source.token()), [&] { source.cancel(); });
    ASSERT_FALSE(result.hasValue());
    EXPECT_EQ(result.error(), APIError::network("Cancelled"));
    EXPECT_EQ(fake.requestCount("POST", "/sessions/s1/end"), 1);
}

TEST_F(SessionsAPITest, EndRetriesAfterATransferFailure)
{
    // Declared before the client that uses it through a plain pointer, so that it is destroyed
    // after that client.
    ShortTimeoutNetwork shortTimeouts;
    APIClient impatient(QUrl(fake.baseUrl()), std::make_shared<InMemoryTokenStore>("access"), &shortTimeouts,
                        ClientIdentity::fromVersion("1.0", "1"));
    FakeReply stalled(200, "{}");
    // Holding the reply keeps the connection open but silent, so this failure comes from the 100
    // ms transfer timeout and not from a closed connection.
    stalled.hold = HeldReply::create(); // never released: the client times out
    const std::vector<std::pair<const char *, FakeReply>> cases = {
        {"dropped connection", FakeReply::dropConnection()},
        {"timeout", stalled},
    };
    for (const auto &c : cases) {
        const char *name = c.first;
        const FakeReply &failure = c.second;
        fake.clearRequests();
        // The sleep callback of the previous case switched this off, so each case has to switch it
        // on again.
        shortTimeouts.impatient = true;
        clock = std::make_shared<ManualLiveClock>();
        sessions.emplace(&impatient, clock);
        // Every attempt fails until the call has gone to sleep once.
        bool failing = true;
        // A handler is used instead of queued replies so that the outcome follows `failing`,
        // however many requests arrive before the first sleep.
        fake.setHandler("POST", "/sessions/s1/end", [&](const auto &) {
            return failing ? failure : FakeReply(200, R"({"realtime_finalized":true})");
        });
        // With a callback of its own, the test has to move the clock itself. Both flags change
        // before that, because moving time lets the next attempt start, and that attempt must meet
        // a working server and the normal timeout.
        const auto result = drive(sessions->endSession("s1", {{1, 2, "Hello", 10}}), [&] {
            failing = false;
            shortTimeouts.impatient = false;
            clock->advanceToNextDeadline();
        });
        ASSERT_TRUE(result.hasValue()) << name << ": " << result.error().message().toStdString();
        EXPECT_TRUE(result->realtimeFinalized) << name;
        EXPECT_EQ(sleepsInMs(), QList<qint64>{250}) << name;
        // The transcript goes again with the retry.
        EXPECT_EQ(fake.requests().last().body, fake.requests().first().body) << name;
        // The handler refers to variables of this loop pass, so it must be gone before they are.
        fake.removeHandler("POST", "/sessions/s1/end");
    }

    // A connection that stays down is given up with the 60 s of the pending case.
    clock = std::make_shared<ManualLiveClock>();
    // Goes back to the fixture's client, since the rest of the test does not need the short
    // timeouts.
    sessions.emplace(client.get(), clock);
    fake.setHandler("POST", "/sessions/s2/end", [](const auto &) { return FakeReply::dropConnection(); });
    const auto unreachable = drive(sessions->endSession("s2", {}));
    ASSERT_FALSE(unreachable.hasValue());
    EXPECT_EQ(unreachable.error().kind(), APIError::Kind::Network);
    // Giving up must stay distinct from a cancelled wait, which is a network error too and differs
    // only in its text.
    EXPECT_NE(unreachable.error().text(), "Cancelled");
    qint64 slept = 0;
    for (qint64 ms : sleepsInMs())
        slept += ms;
    EXPECT_EQ(slept, 60'000);
    // Only a lower bound is checked, whereas the 503 case above demands exactly one request more
    // than there were waits.
    EXPECT_GT(fake.requestCount("POST", "/sessions/s2/end"), sleepsInMs().size());
}

TEST_F(SessionsAPITest, CancellingDuringAnAttemptIsNotRetried)
{
    // The reply is held back, so the request is still in flight when its arrival triggers the
    // cancel. The second reply is there to be noticed if the call wrongly tried again.
    auto hold = fake.enqueueHeld("POST", "/sessions/s1/end", FakeReply(200, "{}"));
    enqueueEnd("s1", FakeReply(200, "{}"));
    CancellationSource source;
    QObject::connect(hold.get(), &HeldReply::arrived, [&] { source.cancel(); });
    const auto result = drive(sessions->endSession("s1", {}, source.token()));
    ASSERT_FALSE(result.hasValue());
    // An aborted transfer is also a network error, the kind that a dropped connection gets retried
    // for. The call must therefore tell the two apart, and the text differs from the "Cancelled"
    // of an interrupted wait.
    EXPECT_EQ(result.error(), APIError::network("Operation canceled"));
    EXPECT_EQ(fake.requestCount("POST", "/sessions/s1/end"), 1);
    EXPECT_TRUE(clock->sleepRequests().isEmpty());
}

TEST(SessionsAPIRules, RetryDelay)
{
    // The columns are the attempt counted from zero, the server's hint and the expected wait in
    // milliseconds. Without a usable hint the wait is 250 doubled per attempt up to 2000, so
    // attempt 2 gives 1000, and attempt 50 must not overflow. A positive hint replaces the
    // back-off whatever the attempt, under the same cap: 5000 gives 2000. Hints of 0 and -1 are
    // ignored, so attempt 1 still waits 500.
    const std::vector<std::tuple<int, std::optional<qint64>, qint64>> cases = {
        {0, std::nullopt, 250}, {1, std::nullopt, 500}, {2, std::nullopt, 1000}, {3, std::nullopt, 2000},
        {50, std::nullopt, 2000}, {0, 700, 700}, {5, 700, 700}, {0, 5000, 2000}, {1, 0, 500}, {2, -1, 1000},
        {0, std::numeric_limits<qint64>::max(), 2000},
    };
    for (const auto &[attempt, hint, wait] : cases)
        EXPECT_EQ(SessionsAPI::endRetryDelay(attempt, hint).count(), wait) << attempt;
}

} // namespace
