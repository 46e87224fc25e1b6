// What the local service keeps: across a restart on the same file, and nothing of a
// request it refused.
#include "CadroCore/history/HistoryAPI.h"
#include "CadroCore/live/SessionsAPI.h"
#include "LocalService/Seed.h"
#include "tests/localservice/LocalServiceFixture.h"

using namespace cadro;
using namespace cadro::test;

namespace {

// Checks stored state through the application's own client: after a restart on the same file, in
// the seeded demo account, and after a request refused partway. The helper creates a meeting,
// moves the clock and ends it; it returns the id, or an empty string when either call fails, which
// callers must check. The clock is the fixture's own, passed by reference, so each call leaves it
// 30 seconds later.
QString endedMeeting(SessionsAPI &sessions, QDateTime &now)
{
    const auto created = await(sessions.createSession(
        SessionStartRequest("sales", std::nullopt, "en-US", "manual", std::nullopt, std::nullopt, "balanced")));
    if (!created)
        return {};
    now = now.addSecs(30);
    if (!await(sessions.endSession(created->id, {{1, 0, "Who else decides?", 1000}}, {})))
        return {};
    return created->id;
}

TEST_F(LocalServiceTest, RestartKeepsAccountTemplatesSettingsAndMeetingsButNotDeletedOnes)
{
    ASSERT_TRUE(await(auth->registerAccount("Ann", "ann@example.com", "secret1")));
    {
        // These objects are built on the client that the restart destroys, so the block ends their
        // life before it. Fresh ones are made afterwards from the new client.
        SessionsAPI sessions(api, clock);
        HistoryAPI history(api);
        ASSERT_TRUE(await(sessions.createSavedSetup({"Pilot call", "sales", "Acme", {"Agree a pilot"}})));
        ASSERT_TRUE(await(auth->updateProfile(std::nullopt, false, QStringLiteral("rarely"))));
        const QString kept = endedMeeting(sessions, now);
        const QString deleted = endedMeeting(sessions, now);
        ASSERT_FALSE(kept.isEmpty());
        ASSERT_FALSE(deleted.isEmpty());
        ASSERT_TRUE(await(history.deleteSession(deleted)));
    }

    // Replaces the service, the client and the authentication service, but keeps the token store,
    // so the next request goes out with the tokens saved before the restart.
    restartService();

    // The stored session still signs in, and so does the password.
    const auto profile = await(api->request<ProfileResponse>(HTTPMethod::Get, "/profile"));
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->user.email, "ann@example.com");
    EXPECT_EQ(profile->profile.learn, false);
    EXPECT_EQ(profile->profile.frequency, "rarely");
    EXPECT_TRUE(await(auth->signIn("ann@example.com", "secret1")));

    SessionsAPI sessions(api, clock);
    HistoryAPI history(api);
    const auto setups = await(sessions.listSavedSetups());
    ASSERT_TRUE(setups);
    ASSERT_EQ(setups->size(), 1);
    EXPECT_EQ(setups->first().name, "Pilot call");
    EXPECT_EQ(setups->first().goals, QList<QString>{"Agree a pilot"});
    const auto meetings = await(history.sessions());
    ASSERT_TRUE(meetings);
    // Two meetings were ended and one deleted, so a deletion that was not written to the file
    // would show here as 2.
    ASSERT_EQ(meetings->size(), 1);
    EXPECT_EQ(meetings->first().durationSeconds, 30);

    // The demo account was seeded once, on the first start.
    EXPECT_TRUE(await(auth->signIn(local::kDemoEmail, local::kDemoPassword)));
    // The next test finds the same four meetings after a single start, so the second start added
    // none.
    EXPECT_EQ(await(history.sessions())->size(), 4);
}

TEST_F(LocalServiceTest, DemoAccountShowsContentOnEveryPage)
{
    ASSERT_TRUE(await(auth->signIn(local::kDemoEmail, local::kDemoPassword)));
    HistoryAPI history(api);
    const auto home = await(history.home());
    ASSERT_TRUE(home);
    EXPECT_EQ(home->sessionCount, 4);
    // Ready without moving the clock, unlike a meeting that has just ended.
    EXPECT_EQ(home->recentPerformanceAnalysis->status, "ready");
    ASSERT_TRUE(home->recentPerformance);
    EXPECT_GT(home->recentPerformance->control.score, 0);
    ASSERT_TRUE(home->salesProgress);
    EXPECT_EQ(home->salesProgress->points.size(), 4);
    ASSERT_TRUE(home->skillProfile);
    EXPECT_EQ(home->savedSetups.size(), 2);
    EXPECT_GT(home->suggestionsRated, 0);

    const auto page = await(history.session(home->latestSession->id));
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->journeyAnalytics.has_value());
    EXPECT_FALSE(page->historySignals.isEmpty());
}

// One transaction per request: a refused request leaves nothing of what it did before the
// refusal.
TEST_F(LocalServiceTest, RefusedRequestChangesNothing)
{
    ASSERT_TRUE(await(auth->signIn(local::kDemoEmail, local::kDemoPassword)));
    HistoryAPI history(api);
    const QString meeting = await(history.sessions())->first().id;
    const auto before = await(history.session(meeting));
    ASSERT_TRUE(before);
    // Picks a signal with no vote yet, so that an up vote left behind would show as a change. When
    // all have votes the id is empty and the test stops.
    const QString unvoted = [&] {
        for (const HistorySignal &signal : before->historySignals)
            if (!signal.vote)
                return signal.id;
        return QString();
    }();
    ASSERT_FALSE(unvoted.isEmpty());

    SuggestionRating up;
    up.id = unvoted;
    up.rating = SuggestionRating::Rating::Up;
    SuggestionRating unknown;
    unknown.id = QStringLiteral("no-such-suggestion");
    unknown.rating = SuggestionRating::Rating::Down;
    // The valid rating comes first on purpose: the service may have applied it by the time it
    // meets the unknown id. The other way round, a refusal could come before there was anything to
    // undo.
    const auto refused = await(history.submitRatings(meeting, {up, unknown}));
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().status(), 404);

    // Compares the whole list, so a change to any signal fails, not just to the one rated.
    EXPECT_EQ(await(history.session(meeting))->historySignals, before->historySignals);
}

} // namespace
