/*
 * Pins how the history records are read from JSON and how ratings are written to it, without any
 * service. Most tests pass a small JSON text through read() and compare the result with a record
 * built by hand. One rule runs through them: a field of the wrong type falls back to its default
 * and leaves its neighbours alone, and decoding fails only when the outermost value is no object.
 * The comparisons depend on the records' own equality, which has a test of its own together with
 * hashing.
 */
#include "CadroCore/history/FeedbackResult.h"
#include "CadroCore/history/HomeResponse.h"
#include "CadroCore/history/RatingsBody.h"
#include "CadroCore/history/RatingsResult.h"
#include "CadroCore/history/SessionDetail.h"
#include "CadroCore/history/SuggestionRating.h"
#include "HistoryPrinters.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace cadro;

namespace {

// Decodes text and reports a failure without ending the test, because a fatal assertion cannot be
// used in a function that returns a value. The fallback T{} lets the caller go on, and the failed
// expectation still marks the test even where T{} was the expected result.
template <class T>
T read(const QByteArray &text)
{
    auto decoded = json::decode<T>(text);
    EXPECT_TRUE(decoded.hasValue()) << text.toStdString();
    return decoded ? *decoded : T{};
}

// Builds a time on 4 March 2025, the day used in the JSON texts, so a case gives only the time of
// day.
QDateTime utc(int h, int m, int s, int ms = 0)
{
    return QDateTime(QDate(2025, 3, 4), QTime(h, m, s, ms), Qt::UTC);
}

// Starts from a default summary and applies change to it. A case thus names only the fields it
// expects to differ, and the comparison checks that the others kept their defaults.
SessionSummary summaryWith(auto change)
{
    SessionSummary s;
    change(s);
    return s;
}

TEST(HistoryRecords, SessionSummaryReadsEachFieldOnItsOwn)
{
    LiveSummary oneKeyPoint;
    oneKeyPoint.keyPoints = {"Budget agreed"};
    // Each text is paired with the summary it should give. An id of 42 is dropped while mode and
    // signal_count beside it are kept. A duration of 12.5 is not rounded but ignored, like "12"
    // and null. Keys match in upper case and in camel case too. A start given as a number and an
    // end without a time of day both read as none. A summary whose overview is blank counts as no
    // summary, while a single key point is enough to keep one.
    const std::pair<const char *, SessionSummary> cases[] = {
        {R"({})", SessionSummary{}},
        {R"({"id":42,"mode":"sales","signal_count":3})", summaryWith([](auto &s) { s.mode = "sales"; s.signalCount = 3; })},
        {R"({"duration_seconds":12.5})", SessionSummary{}},
        {R"({"duration_seconds":"12"})", SessionSummary{}},
        {R"({"duration_seconds":null})", SessionSummary{}},
        {R"({"DURATION_SECONDS":12})", summaryWith([](auto &s) { s.durationSeconds = 12; })},
        {R"({"durationSeconds":12})", summaryWith([](auto &s) { s.durationSeconds = 12; })},
        {R"({"title":""})", summaryWith([](auto &s) { s.title = ""; })},
        {R"({"title":null,"id":"m1"})", summaryWith([](auto &s) { s.id = "m1"; })},
        {R"({"started_at":"2025-03-04T05:06:07.123Z","ended_at":"2025-03-04T05:36:07Z"})",
         summaryWith([](auto &s) { s.startedAt = utc(5, 6, 7, 123); s.endedAt = utc(5, 36, 7); })},
        {R"({"started_at":1741064767,"ended_at":"2025-03-04","id":"m1"})", summaryWith([](auto &s) { s.id = "m1"; })},
        {R"({"summary":{}})", SessionSummary{}},
        {R"({"summary":{"overview":" \n "}})", SessionSummary{}},
        {R"({"summary":"Went well"})", SessionSummary{}},
        {R"({"summary":{"key_points":["Budget agreed"]}})", summaryWith([&](auto &s) { s.summary = oneKeyPoint; })},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(read<SessionSummary>(text), expected) << text;
}

TEST(HistoryRecords, EveryRecordFailsOnlyWhenNotAnObject)
{
    // The other kinds of JSON value: list, null, number, string and boolean. decode is called
    // directly because read() would report the wanted failure as an error.
    for (const char *text : {"[]", "null", "1", "\"x\"", "true"}) {
        EXPECT_FALSE(json::decode<SessionSummary>(text).hasValue()) << text;
        EXPECT_FALSE(json::decode<HomeResponse>(text).hasValue()) << text;
        EXPECT_FALSE(json::decode<SessionDetail>(text).hasValue()) << text;
        EXPECT_FALSE(json::decode<JourneyAnalytics>(text).hasValue()) << text;
        EXPECT_FALSE(json::decode<RatingsResult>(text).hasValue()) << text;
        EXPECT_FALSE(json::decode<FeedbackResult>(text).hasValue()) << text;
    }
}

TEST(HistoryRecords, HomeDefaultsAndNestedParts)
{
    EXPECT_EQ(read<HomeResponse>("{}"), HomeResponse{});
    EXPECT_FALSE(HomeResponse{}.recentPerformance.has_value());

    const HomeResponse home = read<HomeResponse>(R"({
        "latest_session":{"id":"m1"}, "saved_setups":[{"id":"t1"}], "session_count":4,
        "suggestions_rated":2, "last_session_reviewed":true,
        "recent_performance":{"sample_size":3},
        "recent_performance_analysis":{},
        "sales_progress":{"points":[{"label":"Mon"}],"latest_call":{}},
        "skill_profile":{"strengths":[{"category":"ENGAGEMENT_QUALITY","call_count":2}]}})");
    EXPECT_EQ(home.latestSession->id, "m1");
    // The setup was sent with an id only, so this text is the default for a missing last use.
    EXPECT_EQ(home.savedSetups.at(0).lastUsed, "Never");
    EXPECT_EQ(home.sessionCount, 4);
    EXPECT_TRUE(home.lastSessionReviewed);
    // Only sample_size was sent; the 5 is the default window. The skill profile below has its own
    // default of 10.
    EXPECT_EQ(*home.recentPerformance, (RecentPerformance{3, 5, {}, {}, {}}));
    // An empty object still makes the part present, filled with defaults, unlike a missing part.
    EXPECT_EQ(home.recentPerformanceAnalysis->status, "unavailable");
    EXPECT_EQ(home.salesProgress->trendLabel, "new");
    const SalesProgressPoint &point = home.salesProgress->points.at(0);
    EXPECT_EQ(point.callCount, 1);
    // A point in the list defaults to "partial", while the latest call below defaults to an empty
    // status. The two defaults differ and must not be merged.
    EXPECT_EQ(point.targetStatus, "partial");
    EXPECT_EQ(home.salesProgress->latestCall->targetStatus, "");
    EXPECT_EQ(home.skillProfile->windowSize, 10);
    EXPECT_EQ(home.skillProfile->strengths.at(0).callCount, 2);

    // Parts that are no object are none; a list with one element that is no object is
    // empty, and the rest of its record is read.
    const HomeResponse odd = read<HomeResponse>(R"({"latest_session":"m1","recent_performance":[],
        "saved_setups":[{"id":"t1"},3],"sales_progress":{"headline":"Up","points":[{"value":5},7]},
        "skill_profile":null,"recent_performance_analysis":{"status":"pending"}})");
    EXPECT_FALSE(odd.latestSession || odd.recentPerformance || odd.skillProfile);
    // The first setup was valid, but the 3 after it empties the whole list rather than being
    // skipped.
    EXPECT_TRUE(odd.savedSetups.isEmpty());
    EXPECT_EQ(odd.salesProgress->headline, "Up");
    EXPECT_TRUE(odd.salesProgress->points.isEmpty());
    EXPECT_EQ(odd.recentPerformanceAnalysis->status, "pending");
}

TEST(HistoryRecords, ScoresSitUnderMetrics)
{
    // The three scores stand in the order control, confidence, connection, each with its points
    // and trend. In the third case control is 5 and so stays at its default, confidence loses its
    // text score but keeps the trend of 2, and connection reads 60. Metrics sent as a list give no
    // scores, yet sample_size is still read. A trend of 1.5 is ignored, not rounded.
    const std::pair<const char *, RecentPerformance> cases[] = {
        {R"({"sample_size":3,"window_size":8,"metrics":{"control":{"score":72,"trend_delta_points":-4}}})",
         RecentPerformance{3, 8, {72, -4}, {}, {}}},
        {R"({"sample_size":3,"metrics":[{"score":72}]})", RecentPerformance{3, 5, {}, {}, {}}},
        {R"({"metrics":{"control":5,"confidence":{"score":"9","trend_delta_points":2},"connection":{"score":60}}})",
         RecentPerformance{0, 5, {}, {0, 2}, {60, {}}}},
        {R"({"metrics":{"control":{"score":1,"trend_delta_points":null},"confidence":{"trend_delta_points":1.5}}})",
         RecentPerformance{0, 5, {1, {}}, {}, {}}},
        // The scores' keys at the record's own level are not the scores.
        {R"({"control":{"score":72}})", RecentPerformance{}},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(read<RecentPerformance>(text), expected) << text;
}

TEST(HistoryRecords, PointHitsTargetOnlyForHitOrExceeded)
{
    // The match is exact and case matters: "Hit" is not a hit.
    const std::pair<const char *, bool> cases[] = {
        {"hit", true}, {"exceeded", true}, {"Hit", false}, {"partial", false}, {"missed", false}, {"", false},
    };
    for (const auto &[status, hit] : cases) {
        SalesProgressPoint point;
        point.targetStatus = QString::fromLatin1(status);
        EXPECT_EQ(point.hitTarget(), hit) << status;
    }
}

TEST(HistoryRecords, DetailReadsTheMeetingFromItsOwnLevel)
{
    EXPECT_EQ(read<SessionDetail>("{}"), SessionDetail{});

    // The meeting's own fields lie beside transcript and signals in one object, so detail.session
    // is filled from the same level. The second signal has a wrong type or an unreadable date in
    // each field but signal_type, to show that they fall back one by one.
    const SessionDetail detail = read<SessionDetail>(R"({"id":"m1","mode":"sales","duration_seconds":60,
        "transcript":[{"sequence":1,"speaker":0,"text":"Hi","offset_ms":1200},{"text":"Hello"}],
        "signals":[{"id":"s1","suggestion":"Ask","vote":"up","saved":true,"created_at":"2025-03-04T05:06:07Z"},
                   {"id":7,"vote":3,"saved":1,"signal_type":"","created_at":"yesterday"},
                   {"signal_type":null},{"signal_type":{}}],
        "journey_analytics":{}})");
    EXPECT_EQ(detail.id(), "m1");
    EXPECT_EQ(detail.session.mode, "sales");
    EXPECT_EQ(detail.session.durationSeconds, 60);
    // A speaker of 0 is a real value and differs from a missing one, which is none. A missing
    // sequence reads as 0 instead.
    EXPECT_EQ(detail.transcript,
              (QList<HistoryTranscriptLine>{{1, 0, "Hi", 1200}, {0, std::nullopt, "Hello", std::nullopt}}));
    ASSERT_EQ(detail.historySignals.size(), 4);
    EXPECT_EQ(detail.historySignals[0],
              (HistorySignal{"s1", "Ask", "", "up", true, utc(5, 6, 7), QStringLiteral("suggestion")}));
    // An empty signal_type is valid text and is kept. Only a missing, null or wrongly typed one
    // becomes "suggestion", as the other three signals show.
    EXPECT_EQ(detail.historySignals[1], (HistorySignal{"", "", "", std::nullopt, false, std::nullopt, ""}));
    EXPECT_EQ(detail.historySignals[2].signalType, "suggestion");
    EXPECT_EQ(detail.historySignals[3].signalType, "suggestion");
    ASSERT_TRUE(detail.journeyAnalytics.has_value());
    // Even an empty object yields a journey, and raw holds that empty object.
    EXPECT_EQ(detail.journeyAnalytics->raw, JSONValue(JSONValue::Object{}));

    // One unreadable element empties its own list only.
    const SessionDetail mixed =
        read<SessionDetail>(R"({"transcript":[{"text":"a"}],"signals":[{"id":"s1"},{"id":"s2"},3]})");
    EXPECT_EQ(mixed.transcript.size(), 1);
    EXPECT_TRUE(mixed.historySignals.isEmpty());

    for (const char *journey : {"null", "\"x\"", "[]"})
        EXPECT_FALSE(read<SessionDetail>(QByteArray(R"({"journey_analytics":)") + journey + "}").journeyAnalytics)
            << journey;
}

TEST(HistoryRecords, JourneyKeepsTheWholeObjectInRaw)
{
    // Mixes values that fit the typed fields with some that do not, so raw can be compared with
    // what the fields lost.
    const JourneyAnalytics journey = read<JourneyAnalytics>(R"({"headline":"Solid","progress_made_pct":37.5,
        "strong_moves":["Asked", 3],"missed_opportunities":["Close"],
        "points":[{"label":"Intro","progress_pct":120,"impact":-2,"offset_ms":500}],
        "Extra_Key":{"nested_key":[1,null]}})");
    EXPECT_EQ(journey.headline, "Solid");
    // 37.5 is no whole number, so the field stays 0, but raw below still holds 37.5.
    EXPECT_EQ(journey.progressMadePct, 0);
    EXPECT_TRUE(journey.strongMoves.isEmpty());
    EXPECT_EQ(journey.missedOpportunities, QList<QString>{"Close"});
    // Numbers are taken as sent: 120 percent is not capped and a negative impact is kept.
    EXPECT_EQ(journey.points, (QList<JourneyPoint>{{"Intro", "", 120, -2, 500}}));
    const JSONValue::Object raw = journey.raw.toObject();
    EXPECT_EQ(raw.value("progress_made_pct"), JSONValue(37.5));
    EXPECT_EQ(raw.value("Extra_Key"),
              JSONValue(JSONValue::Object{{"nested_key", JSONValue::Array{JSONValue(1), JSONValue()}}}));
    // All six keys sent are there, including the one that no field reads, with its spelling
    // unchanged.
    EXPECT_EQ(raw.size(), 6);
}

TEST(HistoryRecords, EqualityAndHashingCoverEveryField)
{
    // Pairs that differ in one place only.
    const std::pair<const char *, const char *> unequal[] = {
        {R"({"id":"m1"})", R"({"id":"m1","summary":{"overview":"Good"}})"},
        {R"({"id":"m1","journey_analytics":{"headline":"A"}})", R"({"id":"m1","journey_analytics":{"headline":"A","x":1}})"},
        {R"({"journey_analytics":{"progress_made_pct":"1"}})", R"({"journey_analytics":{"progress_made_pct":"2"}})"},
        {R"({"signals":[{"id":"a"},{"id":"b"}]})", R"({"signals":[{"id":"b"},{"id":"a"}]})"},
        {R"({"started_at":"2025-03-04T05:06:07Z"})", R"({"started_at":"2025-03-04T05:06:07.001Z"})"},
    };
    // The second and third pairs differ only in raw: the extra x has no field, and both text
    // percentages read as 0. The others differ in a nested summary, in the order of signals and by
    // one millisecond.
    for (const auto &[a, b] : unequal)
        EXPECT_NE(read<SessionDetail>(a), read<SessionDetail>(b)) << a << " / " << b;

    EXPECT_NE(read<HomeResponse>(R"({"suggestions_rated":1})"), read<HomeResponse>(R"({"suggestions_rated":2})"));
    EXPECT_NE(read<HomeResponse>(R"({"skill_profile":{"strengths":[{"example":"a"}]}})"),
              read<HomeResponse>(R"({"skill_profile":{"strengths":[{"example":"b"}]}})"));

    // Equal values, however they were sent, hash alike: keys in another order, the same
    // instant in another zone, a whole number written as a fraction.
    const std::pair<const char *, const char *> equal[] = {
        {R"({"id":"m1","started_at":"2025-03-04T05:06:07Z","journey_analytics":{"a":1,"b":[true]}})",
         R"({"journey_analytics":{"b":[true],"a":1.0},"started_at":"2025-03-04T07:06:07+02:00","id":"m1"})"},
    };
    for (const auto &[a, b] : equal) {
        const SessionDetail first = read<SessionDetail>(a), second = read<SessionDetail>(b);
        EXPECT_EQ(first, second);
        // Both sides need the same seed, as hashes made with different seeds cannot be compared.
        EXPECT_EQ(qHash(first, 7), qHash(second, 7));
    }
    const HomeResponse home = read<HomeResponse>(R"({"recent_performance":{"metrics":{"control":{"score":3}}}})");
    EXPECT_EQ(qHash(home), qHash(read<HomeResponse>(R"({"recent_performance":{"metrics":{"control":{"score":3.0}}}})")));
    // Shows that a score nested three levels down reaches the hash of the whole record.
    EXPECT_NE(qHash(home), qHash(HomeResponse{}));
}

TEST(HistoryRecords, RatingWritesOnlyWhatIsSet)
{
    using Rating = SuggestionRating::Rating;
    // The fields are id, rating, reason and saved. An empty reason and a false saved are set
    // values and are written; only an unset field loses its key. The slash in "s/1" comes out
    // escaped, which is still the same JSON string.
    const std::pair<SuggestionRating, const char *> cases[] = {
        {{"s1", Rating::Up, std::nullopt, std::nullopt}, R"({"id":"s1","rating":"up"})"},
        {{"s1", Rating::Clear, std::nullopt, std::nullopt}, R"({"id":"s1","rating":"clear"})"},
        {{"s1", Rating::Down, "", std::nullopt}, R"({"id":"s1","rating":"down","reason":""})"},
        {{"s1", std::nullopt, std::nullopt, false}, R"({"id":"s1","saved":false})"},
        {{"s/1", std::nullopt, std::nullopt, std::nullopt}, R"({"id":"s\/1"})"},
    };
    for (const auto &[rating, expected] : cases)
        EXPECT_EQ(json::encode(rating).value(), expected);

    EXPECT_EQ(json::encode(RatingsBody(QList<SuggestionRating>{})).value(), R"({"rated_count":0,"ratings":[]})");
    const SuggestionRating bare{"a", std::nullopt, std::nullopt, std::nullopt};
    // Entries with the same id are neither merged nor dropped, so the count is 2.
    EXPECT_EQ(json::encode(RatingsBody({bare, bare})).value(),
              R"({"rated_count":2,"ratings":[{"id":"a"},{"id":"a"}]})");

    EXPECT_EQ(SuggestionRating::ratingFromText("up"), Rating::Up);
    EXPECT_EQ(SuggestionRating::ratingFromText("clear"), Rating::Clear);
    EXPECT_EQ(SuggestionRating::ratingFromText("Up"), std::nullopt);
    EXPECT_EQ(SuggestionRating::ratingFromText(""), std::nullopt);
    // Not saying whether a suggestion is saved differs from saying that it is not.
    EXPECT_NE(SuggestionRating({"s1", std::nullopt, std::nullopt, std::nullopt}),
              SuggestionRating({"s1", std::nullopt, std::nullopt, false}));
}

TEST(HistoryRecords, ResultsOfTheSendingCalls)
{
    EXPECT_EQ(read<RatingsResult>("{}"), (RatingsResult{0, 0}));
    // The text "3" is no number and reads as 0, while the saved count beside it is still read.
    EXPECT_EQ(read<RatingsResult>(R"({"suggestions_rated":"3","suggestions_saved":2})"), (RatingsResult{0, 2}));

    // The defaults point in opposite ways. Only a JSON false clears the reviewed flag, so null, 0
    // and "false" leave it true, and only a JSON true sets the other two, so 1 does not.
    const std::pair<const char *, FeedbackResult> cases[] = {
        {R"({})", {true, false, false}},
        {R"({"last_session_reviewed":false})", {false, false, false}},
        {R"({"last_session_reviewed":null})", {true, false, false}},
        {R"({"last_session_reviewed":0})", {true, false, false}},
        {R"({"last_session_reviewed":"false"})", {true, false, false}},
        {R"({"session_outcome_saved":1,"coaching_profile_updated":1})", {true, false, false}},
        {R"({"session_outcome_saved":true,"coaching_profile_updated":true})", {true, true, true}},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(read<FeedbackResult>(text), expected) << text;
}

} // namespace
