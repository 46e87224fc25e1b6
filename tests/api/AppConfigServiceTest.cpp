/*
 * Exercises the service that fetches feature flags and a version policy, with the network replaced
 * by a queue of scripted answers and time by manual clocks. The fixture owns the store, the clock
 * and the script, and makeService ties a new service to them, so a second service built in the
 * same test sees what the first one stored, as after a restart. The answer() helper queues a body
 * and forces a refresh, while refresh() takes whatever is next in the queue. Two clocks are kept
 * apart: the fixture's clock drives the refresh interval, and the script's gate releases a held
 * fetch.
 */
#include "CadroCore/api/AppConfigService.h"
#include "CadroCore/api/UserDefaults.h"
#include "tests/support/ManualLiveClock.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <deque>

using namespace std::chrono_literals;
using cadro::APIError;
using cadro::AppConfigService;
using cadro::AppVersionPolicy;
using cadro::AppVersionStatus;
using cadro::Expected;
using cadro::Unexpected;
using cadro::UserDefaults;
using cadro::test::ManualLiveClock;

namespace {

using Answer = Expected<QByteArray, APIError>;

// Answers after the gate clock has been advanced by 1 s, so a test can hold a fetch in flight.
QCoro::Task<Answer> heldAnswer(ManualLiveClock &gate, Answer answer)
{
    // The gate is a reference used across the suspension, so it must outlive the task. The answer
    // is a by-value parameter and lives in the coroutine frame, because the caller's local is gone
    // by the time this resumes.
    co_await gate.sleep(1s);
    co_return answer;
}

// The co_return makes this a coroutine although it never waits, so it has the same return type as
// heldAnswer and the script can choose between the two in one conditional expression.
QCoro::Task<Answer> immediateAnswer(Answer answer)
{
    co_return answer;
}

// The service's GET "/app-config", scripted: each call takes the next answer.
struct ScriptedFetch {
    std::deque<Answer> answers;
    int calls = 0;
    // Read when a fetch is requested. Turning it off later does not release a fetch already
    // waiting; that takes an advance of the gate.
    bool hold = false;
    ManualLiveClock gate;

    AppConfigService::Fetch function()
    {
        // Captures this, so the script must stay at its address while a service can still call it.
        // In return, a test may change the answers or the hold flag after the service has been
        // built.
        return [this]() {
            // Counted at the request, not at the answer, so a fetch still held is already
            // included.
            ++calls;
            // An empty queue gives a network error instead of reading front() of an empty deque,
            // so a surplus fetch behaves as a failed one and still shows in the call count.
            Answer next = answers.empty() ? Answer(Unexpected{APIError::network("unscripted")}) : answers.front();
            if (!answers.empty())
                answers.pop_front();
            return hold ? heldAnswer(gate, std::move(next)) : immediateAnswer(std::move(next));
        };
    }
};

class AppConfigServiceTest : public ::testing::Test {
protected:
    std::unique_ptr<AppConfigService> makeService(const QString &version = "1.5")
    {
        // The 600 s passed here is the interval that the timing tests below measure against.
        return std::make_unique<AppConfigService>(fetch.function(), defaults, clock, 600s, version);
    }
    // Blocks until the refresh has ended. With hold set it would not return, since nothing
    // advances the gate meanwhile; tests with a held fetch call service->refresh directly and wait
    // afterwards.
    void refresh(AppConfigService &service, bool force) { QCoro::waitFor(service.refresh(force)); }
    // One forced refresh answered with `body`.
    void answer(AppConfigService &service, const QByteArray &body)
    {
        fetch.answers.push_back(body);
        refresh(service, true);
    }
    std::optional<QByteArray> cachedBody() const { return defaults.bytes(AppConfigService::cacheKey); }

    QTemporaryDir dir;
    // Members are initialized in declaration order and this one uses the directory's path, so dir
    // has to stay above it.
    UserDefaults defaults{dir.filePath("cadro.json")};
    ManualLiveClock clock;
    ScriptedFetch fetch;
};

AppVersionPolicy policy(AppVersionStatus status, QString minimum = {}, QString recommended = {}, QString url = {},
                        QString message = {})
{
    return AppVersionPolicy{status, minimum, recommended, url, message};
}

} // namespace

TEST_F(AppConfigServiceTest, ReadsFlagsAndPolicyOfEachAnswer)
{
    // Applied before each row so that a replaced state can be told from a kept one: "{}" resets to
    // no flags and status Ok, while "[]" leaves the flag "old" and the recommended "9" in place.
    const QByteArray earlier = R"({"flags":{"old":true},"version":{"status":"update_recommended","recommended":"9"}})";
    // Inside a readable object, values of the wrong type are dropped one by one. In the first row
    // "b":1 and "c":"true" vanish while "a" and "d" stay, and in the third the numeric minimum is
    // ignored and the upper-case status reads as Ok.
    const struct {
        QByteArray body;
        bool readable;
        QMap<QString, bool> flags;
        AppVersionPolicy policy;
    } rows[] = {
        {R"({"flags":{"a":true,"b":1,"c":"true","d":false},"version":{"status":"update_required","minimum":"2.0"}})", true,
         {{"a", true}, {"d", false}}, policy(AppVersionStatus::UpdateRequired, "2.0")},
        {R"({"version":{"status":"update_recommended","minimum":"1","recommended":"2.1","update_url":"https://x/y","message":"Hi"}})",
         true, {}, policy(AppVersionStatus::UpdateRecommended, "1", "2.1", "https://x/y", "Hi")},
        {R"({"version":{"status":"UPDATE_REQUIRED","minimum":3,"message":null}})", true, {}, policy(AppVersionStatus::Ok)},
        {R"({"version":{"status":"unknown"},"flags":[true]})", true, {}, policy(AppVersionStatus::Unknown)},
        {R"({"version":"update_required","flags":{"x":true}})", true, {{"x", true}}, policy(AppVersionStatus::Ok)},
        {"{}", true, {}, policy(AppVersionStatus::Ok)},
        {"[]", false, {{"old", true}}, policy(AppVersionStatus::UpdateRecommended, {}, "9")},
        {"{\"flags\":", false, {{"old", true}}, policy(AppVersionStatus::UpdateRecommended, {}, "9")},
        {"<html>502</html>", false, {{"old", true}}, policy(AppVersionStatus::UpdateRecommended, {}, "9")},
        {"", false, {{"old", true}}, policy(AppVersionStatus::UpdateRecommended, {}, "9")},
    };
    for (const auto &row : rows) {
        // The store is shared between rows, so a new service may start from the previous row's
        // cache; the forced `earlier` answer brings it to a known state first.
        auto service = makeService();
        answer(*service, earlier);
        answer(*service, row.body);
        EXPECT_EQ(service->flags(), row.flags) << row.body.constData();
        EXPECT_EQ(service->policy(), row.policy) << row.body.constData();
        // Only a readable answer is cached, byte for byte.
        EXPECT_EQ(cachedBody(), row.readable ? row.body : earlier) << row.body.constData();
        EXPECT_EQ(defaults.string(AppConfigService::cacheAppVersionKey), "1.5");
    }
    auto service = makeService();
    EXPECT_FALSE(service->isEnabled("never-sent"));
    answer(*service, R"({"flags":{"on":true,"off":false}})");
    EXPECT_TRUE(service->isEnabled("on"));
    EXPECT_FALSE(service->isEnabled("off"));
    EXPECT_FALSE(service->isEnabled("ON"));
}

TEST_F(AppConfigServiceTest, UnforcedRefreshesWaitTheIntervalOnTheMonotonicClock)
{
    auto service = makeService();
    // Four answers are queued for three expected fetches, so a surplus one would be answered
    // normally and is caught by the count.
    fetch.answers = {QByteArray("{}"), QByteArray("{}"), QByteArray("{}"), QByteArray("{}")};
    refresh(*service, false);
    EXPECT_EQ(fetch.calls, 1);
    clock.advance(599s);
    refresh(*service, false);
    EXPECT_EQ(fetch.calls, 1);
    clock.advance(1s); // exactly 600 s after the last fetch started
    refresh(*service, false);
    EXPECT_EQ(fetch.calls, 2);
    refresh(*service, true); // forced: always fetches
    EXPECT_EQ(fetch.calls, 3);
    clock.advance(599s); // the forced fetch restarted the interval
    refresh(*service, false);
    EXPECT_EQ(fetch.calls, 3);
}

TEST_F(AppConfigServiceTest, FailedFetchDoesNotCountTowardTheInterval)
{
    auto service = makeService();
    answer(*service, R"({"flags":{"kept":true}})");
    // The spies are attached after the first answer, so the signals it caused are not counted.
    QSignalSpy policySpy(service.get(), &AppConfigService::policyChanged);
    QSignalSpy flagsSpy(service.get(), &AppConfigService::flagsChanged);

    // The clock never moves in this test, so the last success is still inside its 600 s when each
    // failure arrives. The failure must lift that wait too, or the unforced refresh after it would
    // be skipped and the count would rise by one instead of two. An answer that arrives but is not
    // a JSON object counts as a failure as well.
    for (const Answer &failure : {Answer(Unexpected{APIError::http(503)}), Answer(Unexpected{APIError::network("x")}),
                                  Answer(QByteArray("[]")), Answer(QByteArray("not json"))}) {
        fetch.answers.push_back(failure);
        const int before = fetch.calls;
        refresh(*service, true);
        fetch.answers.push_back(QByteArray(R"({"flags":{"kept":true}})"));
        refresh(*service, false); // at once, with no time passed
        EXPECT_EQ(fetch.calls, before + 2);
        EXPECT_TRUE(service->isEnabled("kept"));
    }
    // The same configuration again changes nothing and notifies nobody.
    EXPECT_EQ(policySpy.count(), 0);
    EXPECT_EQ(flagsSpy.count(), 0);
}

TEST_F(AppConfigServiceTest, RefreshesDuringAFetchJoinIt)
{
    auto service = makeService();
    fetch.hold = true;
    fetch.answers = {QByteArray(R"({"version":{"status":"update_required"}})")};

    // Calling refresh already runs it up to its first wait, so the fetch is counted before a task
    // is awaited. The later calls, the forced one included, attach to that fetch instead of
    // starting their own.
    auto first = service->refresh(false);
    auto second = service->refresh(false);
    auto forced = service->refresh(true);
    auto third = service->refresh(false);
    EXPECT_EQ(fetch.calls, 1);
    for (auto *task : {&first, &second, &forced, &third})
        EXPECT_FALSE(task->isReady());
    EXPECT_FALSE(service->isUpdateRequired());

    // Matches the 1 s that heldAnswer sleeps, so this one step lets the four tasks finish.
    fetch.gate.advance(1s);
    for (auto *task : {&first, &second, &forced, &third})
        QCoro::waitFor(*task);
    EXPECT_EQ(fetch.calls, 1);
    EXPECT_TRUE(service->isUpdateRequired());

    // Once it has ended, a forced refresh fetches again.
    fetch.hold = false;
    // The queue is empty by now, so this fetch ends in the "unscripted" error; the test looks at
    // the count alone.
    refresh(*service, true);
    EXPECT_EQ(fetch.calls, 2);
}

TEST_F(AppConfigServiceTest, ServiceGoneDuringAFetchEndsEveryRefreshQuietly)
{
    auto service = makeService();
    fetch.hold = true;
    fetch.answers = {QByteArray(R"({"flags":{"a":true}})")};
    auto first = service->refresh(true);
    auto joined = service->refresh(false);
    // Destroys the service while two refreshes wait on its fetch. The gate belongs to the fixture
    // and survives, so the answer still arrives, and both tasks must then end without using the
    // service or writing the cache.
    service.reset();
    fetch.gate.advance(1s);
    QCoro::waitFor(first);
    QCoro::waitFor(joined);
    EXPECT_FALSE(cachedBody().has_value());
}

TEST_F(AppConfigServiceTest, CacheBelongsToOneApplicationVersion)
{
    const QByteArray old = R"({"version":{"status":"update_required","minimum":"1.5"}})";
    // Written straight into the store, as if version 1.4 had fetched it in an earlier run.
    defaults.setBytes(AppConfigService::cacheKey, old);
    defaults.setString(AppConfigService::cacheAppVersionKey, "1.4");

    auto under14 = makeService("1.4");
    EXPECT_TRUE(under14->isUpdateRequired()); // known at start, without a request
    EXPECT_EQ(fetch.calls, 0);

    auto under15 = makeService("1.5");
    // The cached policy demands an update from 1.4. Under 1.5 it must be ignored, or the updated
    // application would start out blocked by its predecessor's policy.
    EXPECT_EQ(under15->policy(), AppVersionPolicy{});
    const QByteArray fresh = R"({"flags":{"new":true}})";
    answer(*under15, fresh);
    EXPECT_EQ(cachedBody(), fresh);
    EXPECT_EQ(defaults.string(AppConfigService::cacheAppVersionKey), "1.5");
    EXPECT_TRUE(makeService("1.5")->isEnabled("new"));
    // The cache was last written under "1.5", so an empty version does not match it; empty is no
    // wildcard.
    EXPECT_TRUE(makeService("")->flags().isEmpty());

    // Values of another type under either key, or an unreadable cache, change nothing.
    defaults.setBytes(AppConfigService::cacheAppVersionKey, "1.5");
    // The characters match but they are stored as bytes, so the version does not count as equal
    // and the cache is passed over.
    EXPECT_TRUE(makeService("1.5")->flags().isEmpty());
    defaults.setString(AppConfigService::cacheAppVersionKey, "1.5");
    defaults.setString(AppConfigService::cacheKey, QString::fromUtf8(fresh));
    EXPECT_TRUE(makeService("1.5")->flags().isEmpty());
    // The version mark matches again here, so it is the parse that fails, and the service starts
    // with no flags.
    defaults.setBytes(AppConfigService::cacheKey, "{broken");
    EXPECT_TRUE(makeService("1.5")->flags().isEmpty());
    // An empty version uses only a cache written with an empty version.
    defaults.setBytes(AppConfigService::cacheKey, fresh);
    defaults.setString(AppConfigService::cacheAppVersionKey, "");
    EXPECT_TRUE(makeService("")->isEnabled("new"));
}

TEST_F(AppConfigServiceTest, RecommendationCanBeDismissedPerVersion)
{
    auto service = makeService();
    QSignalSpy dismissals(service.get(), &AppConfigService::dismissalsChanged);
    answer(*service, R"({"version":{"status":"update_recommended","recommended":"2.1"}})");
    EXPECT_TRUE(service->shouldShowRecommendedUpdate());
    EXPECT_FALSE(service->isUpdateRequired());

    service->dismissRecommendedUpdate();
    EXPECT_FALSE(service->shouldShowRecommendedUpdate());
    EXPECT_EQ(service->dismissals(), 1);
    EXPECT_EQ(dismissals.count(), 1);
    // The mark names the version that was dismissed, so a later recommendation of 2.2 differs from
    // "v:2.1" and is shown again.
    EXPECT_EQ(defaults.string(AppConfigService::dismissedRecommendedKey), "v:2.1");
    // The dismissal outlives the process; the counter does not.
    auto restarted = makeService();
    EXPECT_FALSE(restarted->shouldShowRecommendedUpdate());
    EXPECT_EQ(restarted->dismissals(), 0);

    answer(*service, R"({"version":{"status":"update_recommended","recommended":"2.2"}})");
    EXPECT_TRUE(service->shouldShowRecommendedUpdate());

    answer(*service, R"({"version":{"status":"update_required","recommended":"2.2"}})");
    // Version 2.2 was never dismissed; the recommendation is hidden because the status now
    // requires the update.
    EXPECT_FALSE(service->shouldShowRecommendedUpdate());
    EXPECT_TRUE(service->isUpdateRequired());

    // A dismissal mark of another type counts as none.
    answer(*service, R"({"version":{"status":"update_recommended","recommended":"2.1"}})");
    defaults.setBytes(AppConfigService::dismissedRecommendedKey, "v:2.1");
    // This service dismissed 2.1 itself earlier, yet the answer changes once the stored mark does:
    // the mark is looked up in the store when asked, not remembered in the object.
    EXPECT_TRUE(service->shouldShowRecommendedUpdate());
}

TEST_F(AppConfigServiceTest, ObserversHearOnlyRealChanges)
{
    auto service = makeService();
    QSignalSpy policySpy(service.get(), &AppConfigService::policyChanged);
    QSignalSpy flagsSpy(service.get(), &AppConfigService::flagsChanged);
    answer(*service, R"({"flags":{"a":true},"version":{"status":"update_recommended"}})");
    // The same content with its keys in another order. The bytes differ but the parsed values do
    // not, so neither signal may fire again.
    answer(*service, R"({"version":{"status":"update_recommended"},"flags":{"a":true}})");
    EXPECT_EQ(policySpy.count(), 1);
    EXPECT_EQ(flagsSpy.count(), 1);
    answer(*service, R"({"flags":{"a":false},"version":{"status":"update_recommended"}})");
    EXPECT_EQ(policySpy.count(), 1);
    EXPECT_EQ(flagsSpy.count(), 2);
    // An empty object is a real change here: the policy falls back to Ok and the flag "a"
    // disappears, which gives one more signal of each kind.
    answer(*service, "{}");
    EXPECT_EQ(policySpy.count(), 2);
    EXPECT_EQ(flagsSpy.count(), 3);
}
