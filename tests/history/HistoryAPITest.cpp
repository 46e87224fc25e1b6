/*
 * Runs HistoryAPI against a fake HTTP service and checks both directions: the path, header, query
 * and body a call sends, and the value or error it makes of the reply. A test first queues replies
 * by method and path, then awaits the calls, then reads the recorded requests back from the same
 * fake. Replies queued for one route are handed out in the order they were queued, so calls must
 * be made in that order too. The last test uses the canned routes of the local service instead of
 * its own replies.
 */
#include "CadroCore/api/APIClient.h"
#include "CadroCore/api/InMemoryTokenStore.h"
#include "CadroCore/history/HistoryAPI.h"
#include "HistoryPrinters.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ServiceClient.h"
#include "tests/support/fake/CannedRoutes.h"
#include "tests/support/fake/FakeService.h"

#include <QNetworkAccessManager>
#include <gtest/gtest.h>

#include <memory>

using namespace cadro;
using cadro::test::await;
using cadro::test::FakeReply;
using cadro::test::FakeService;

namespace {

// The message expected for a successful status whose body does not decode. It is compared whole,
// so rewording it in the client fails these tests.
const QString unexpected = QStringLiteral("Unexpected response from the server.");

class HistoryAPITest : public testing::Test, protected cadro::test::ServiceClient {
protected:
    void SetUp() override
    {
        // A fatal failure here ends SetUp before client is used, and GoogleTest then skips the
        // test body.
        ASSERT_TRUE(startService());
        history = HistoryAPI(client.get());
    }

    // Reads the newest request, so call it right after the call under test. The list must not be
    // empty, since last() needs an element.
    QByteArray lastBody() const { return fake.requests().last().body; }

    // Null until SetUp, because the fixture is constructed before the service is started.
    HistoryAPI history{nullptr};
};

TEST_F(HistoryAPITest, ReadsTheAnswersOfEveryCall)
{
    fake.enqueue("GET", "/home", FakeReply(200, R"({"session_count":4,"latest_session":{"id":"m1"}})"));
    fake.enqueue("GET", "/sessions", FakeReply(200, R"([{"id":"m2","mode":"sales"},{"id":"m1"}])"));
    fake.enqueue("GET", "/sessions/m2", FakeReply(200, R"({"id":"m2","transcript":[{"sequence":1,"text":"Hi"}]})"));
    fake.enqueue("POST", "/sessions/m2/suggestion-ratings", FakeReply(200, R"({"suggestions_rated":2})"));
    fake.enqueue("POST", "/sessions/m2/feedback", FakeReply(200, R"({"last_session_reviewed":false})"));

    const auto home = await(history.home());
    ASSERT_TRUE(home.hasValue());
    EXPECT_EQ(home->sessionCount, 4);
    EXPECT_EQ(home->latestSession->id, "m1");

    const auto list = await(history.sessions());
    ASSERT_TRUE(list.hasValue());
    ASSERT_EQ(list->size(), 2);
    EXPECT_EQ(list->at(0).mode, "sales");
    EXPECT_EQ(list->at(1).id, "m1");

    const auto detail = await(history.session("m2"));
    ASSERT_TRUE(detail.hasValue());
    EXPECT_EQ(detail->id(), "m2");
    EXPECT_EQ(detail->transcript.at(0).text, "Hi");

    using Rating = SuggestionRating::Rating;
    // Covers the three states of an optional field: s1 sets only the rating, s2 sends an empty
    // reason and saved, and s3 sets nothing. Unset fields leave their key out, while an empty
    // string is still sent.
    const auto rated = await(history.submitRatings(
        "m2", {{"s1", Rating::Up, std::nullopt, std::nullopt}, {"s2", std::nullopt, "", true},
                      {"s3", std::nullopt, std::nullopt, std::nullopt}}));
    // The reply names only the rated count, so the saved count falls back to 0.
    EXPECT_EQ(rated.value(), (RatingsResult{2, 0}));
    // rated_count is the number of entries, 3 here, and so includes s3, which carries no rating at
    // all.
    EXPECT_EQ(lastBody(), R"({"rated_count":3,"ratings":[{"id":"s1","rating":"up"},)"
                          R"({"id":"s2","reason":"","saved":true},{"id":"s3"}]})");

    const auto feedback = await(history.submitFeedback("m2", "sales", "", "", true));
    // An explicit false has to win over the default, as a missing last_session_reviewed reads as
    // true.
    EXPECT_EQ(feedback.value(), (FeedbackResult{false, false, false}));
    EXPECT_EQ(lastBody(), R"({"mode":"sales","quality":"","outcome":"","skipped":true})");

    // Looks at all five recorded requests together, so a call that skips the shared authorization
    // shows up with its path.
    for (const auto &request : fake.requests()) {
        EXPECT_EQ(request.header("Authorization"), "Bearer access") << request.path.toStdString();
        EXPECT_TRUE(request.rawQuery.isEmpty());
    }
    EXPECT_TRUE(fake.requests().first().body.isEmpty());
}

TEST_F(HistoryAPITest, EmptyRatingsAreStillSent)
{
    fake.enqueue("POST", "/sessions/m1/suggestion-ratings", FakeReply(200, "{}"));
    // An empty list is no reason to skip the request: the POST goes out with a count of 0.
    EXPECT_EQ(await(history.submitRatings("m1", {})).value(), (RatingsResult{0, 0}));
    EXPECT_EQ(lastBody(), R"({"rated_count":0,"ratings":[]})");
}

TEST_F(HistoryAPITest, EmptyAnswersReadAsTheEmptyObject)
{
    // These replies carry a status and no body, which the record calls take as "{}" and so fill
    // with defaults. The 201 shows that this is not tied to status 200.
    fake.enqueue("GET", "/home", FakeReply(200));
    fake.enqueue("GET", "/sessions/m1", FakeReply(200));
    fake.enqueue("POST", "/sessions/m1/suggestion-ratings", FakeReply(201));
    fake.enqueue("POST", "/sessions/m1/feedback", FakeReply(200));
    fake.enqueue("GET", "/sessions", FakeReply(200));

    EXPECT_EQ(await(history.home()).value(), HomeResponse{});
    EXPECT_EQ(await(history.session("m1")).value(), SessionDetail{});
    EXPECT_EQ(await(history.submitRatings("m1", {})).value(), RatingsResult{});
    EXPECT_EQ(await(history.submitFeedback("m1", "sales", "good", "won", false)).value(),
              (FeedbackResult{true, false, false}));
    // "{}" is no list.
    const auto list = await(history.sessions());
    ASSERT_FALSE(list.hasValue());
    // Decoding tells a reply that arrived but could not be read from a Network failure, where no
    // usable reply came.
    EXPECT_EQ(list.error().kind(), APIError::Kind::Decoding);
    EXPECT_EQ(list.error().message(), unexpected);
}

TEST_F(HistoryAPITest, AnswersOfTheWrongShapeFailTheCall)
{
    // The list is the whole reply here, so one bad element fails the call. A list nested inside a
    // record would merely read as empty.
    const std::pair<const char *, QByteArray> sessionsAnswers[] = {
        {"one string element", R"([{"id":"m1"},"m2"])"},
        {"null element", R"([null])"},
        {"object body", R"({"sessions":[]})"},
        {"not JSON", "<html>"},
    };
    for (const auto &[what, body] : sessionsAnswers)
        fake.enqueue("GET", "/sessions", FakeReply(200, body));
    // Walks the table in the order the replies were queued, which keeps each label matched to its
    // own body.
    for (const auto &[what, body] : sessionsAnswers) {
        const auto list = await(history.sessions());
        ASSERT_FALSE(list.hasValue()) << what;
        EXPECT_EQ(list.error().message(), unexpected) << what;
    }
    // An empty list is a valid answer and must not be mistaken for a failed one.
    fake.enqueue("GET", "/sessions", FakeReply(200, "[]"));
    EXPECT_TRUE(await(history.sessions()).value().isEmpty());

    fake.enqueue("GET", "/home", FakeReply(200, "[]"));
    fake.enqueue("GET", "/sessions/m1", FakeReply(200, "\"m1\""));
    fake.enqueue("POST", "/sessions/m1/suggestion-ratings", FakeReply(200, "[]"));
    fake.enqueue("POST", "/sessions/m1/feedback", FakeReply(200, "[]"));
    EXPECT_EQ(await(history.home()).error().message(), unexpected);
    EXPECT_EQ(await(history.session("m1")).error().message(), unexpected);
    EXPECT_EQ(await(history.submitRatings("m1", {})).error().message(), unexpected);
    EXPECT_EQ(await(history.submitFeedback("m1", "", "", "", true)).error().message(), unexpected);
}

TEST_F(HistoryAPITest, DeleteNeedsNoJsonAndReportsFailures)
{
    // All six replies share one route, so their order is the script of the test. The first two
    // succeed without JSON: one has no body, the other is plain text.
    fake.enqueue("DELETE", "/sessions/m1", FakeReply(204));
    fake.enqueue("DELETE", "/sessions/m1", FakeReply(200, "deleted", {{"Content-Type", "text/plain"}}));
    fake.enqueue("DELETE", "/sessions/m1", FakeReply::error(404, "Session not found"));
    fake.enqueue("DELETE", "/sessions/m1", FakeReply(404));
    // Two drops are queued for the one remaining call, so a request that is sent again is dropped
    // as well.
    fake.enqueue("DELETE", "/sessions/m1", FakeReply::dropConnection());
    fake.enqueue("DELETE", "/sessions/m1", FakeReply::dropConnection());

    EXPECT_TRUE(await(history.deleteSession("m1")).hasValue());
    EXPECT_TRUE(await(history.deleteSession("m1")).hasValue());
    const auto detailed = await(history.deleteSession("m1"));
    EXPECT_EQ(detailed.error(), APIError::http(404, QStringLiteral("Session not found")));
    EXPECT_EQ(detailed.error().message(), "Session not found");
    // With no detail in the reply, the message is built from the status code.
    EXPECT_EQ(await(history.deleteSession("m1")).error().message(), "Request failed (404)");
    const auto dropped = await(history.deleteSession("m1"));
    ASSERT_FALSE(dropped.hasValue());
    EXPECT_EQ(dropped.error().kind(), APIError::Kind::Network);
}

TEST_F(HistoryAPITest, IdsTravelAsOnePathSegment)
{
    // The fake matches the encoded path, so a wrongly escaped id would find no reply. Left
    // unescaped, "x/../home" could be resolved to another session's path, and "?q=1" would become
    // a query.
    fake.enqueue("GET", "/sessions/a%20b%3Fc", FakeReply(200, R"({"id":"a b?c"})"));
    fake.enqueue("DELETE", "/sessions/x%2Fy%23z", FakeReply(204));
    fake.enqueue("POST", "/sessions/x%2F..%2Fhome/feedback", FakeReply(200));
    fake.enqueue("POST", "/sessions/%3Fq%3D1/suggestion-ratings", FakeReply(200));

    EXPECT_EQ(await(history.session("a b?c")).value().id(), "a b?c");
    EXPECT_TRUE(await(history.deleteSession("x/y#z")).hasValue());
    EXPECT_TRUE(await(history.submitFeedback("x/../home", "", "", "", false)).hasValue());
    EXPECT_TRUE(await(history.submitRatings("?q=1", {})).hasValue());
    for (const auto &request : fake.requests())
        EXPECT_TRUE(request.rawQuery.isEmpty()) << request.path.toStdString();
    EXPECT_EQ(fake.requests().size(), 4);

    // An id that is no path segment at all never leaves the client.
    for (const QString &id : {QString(), QStringLiteral("."), QStringLiteral("..")})
        EXPECT_EQ(await(history.session(id)).error().kind(), APIError::Kind::Network);
    // The count is still 4 after three refused ids, which proves that they failed before anything
    // was sent.
    EXPECT_EQ(fake.requests().size(), 4);
}

TEST_F(HistoryAPITest, ACallWithoutAClientFails)
{
    // A missing client comes back as an error value, not a crash. The temporary HistoryAPI lives
    // until the end of the full expression, so it outlasts the await.
    const auto home = await(HistoryAPI(nullptr).home());
    ASSERT_FALSE(home.hasValue());
    EXPECT_EQ(home.error().kind(), APIError::Kind::Network);
    EXPECT_TRUE(fake.requests().isEmpty());
}

// The local service's history reads in full: a mistyped canned field would only show as
// a default on screen.
TEST_F(HistoryAPITest, TheLocalServiceServesAReadableHistory)
{
    cadro::test::installCannedRoutes(fake);
    const HomeResponse home = await(history.home()).value();
    // Stops the test before the optional parts below are dereferenced.
    ASSERT_TRUE(home.latestSession && home.latestSession->summary && home.recentPerformance);
    EXPECT_EQ(home.recentPerformance->connection.score, 81);
    EXPECT_EQ(home.recentPerformanceAnalysis->status, "ready");

    const QList<SessionSummary> list = await(history.sessions()).value();
    ASSERT_EQ(list.size(), 1);
    // An unreadable timestamp is silently dropped, so its presence is what shows that the canned
    // text parses.
    EXPECT_TRUE(list[0].startedAt && list[0].endedAt);
    const SessionDetail detail = await(history.session(list[0].id)).value();
    EXPECT_EQ(detail.session.title, list[0].title);
    EXPECT_EQ(detail.transcript.size(), 2);
    EXPECT_TRUE(detail.historySignals.at(0).createdAt.has_value());
    ASSERT_TRUE(detail.journeyAnalytics.has_value());
    EXPECT_EQ(detail.journeyAnalytics->points.size(), 1);

    EXPECT_EQ(await(history.submitRatings(list[0].id, {{"local-signal-1", SuggestionRating::Rating::Up, std::nullopt, std::nullopt}}))
                  .value()
                  .suggestionsRated,
              1);
    EXPECT_TRUE(await(history.submitFeedback(list[0].id, "sales", "good", "won", false)).value().sessionOutcomeSaved);
    EXPECT_TRUE(await(history.deleteSession(list[0].id)).hasValue());
}

} // namespace
