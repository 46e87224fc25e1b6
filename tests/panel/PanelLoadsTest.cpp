/*
 * Runs the panel model's loads and edits against a fake HTTP service and checks the state, the
 * data kept, the requests made and the signals sent. A test queues its replies on the fake first,
 * then starts the call that uses them. It either runs that call to its end, or holds the reply
 * back, looks at the model while the request is out, and then releases it. Tests move the clock by
 * hand, so the reuse window can be checked to a tenth of a second.
 */
#include "PanelFixture.h"

using namespace cadro;
using namespace cadro::panel;
using namespace std::chrono_literals;
using cadro::test::FakeReply;
using cadro::test::PanelTest;
using cadro::test::waitUntil;

namespace {

class PanelLoadsTest : public PanelTest {
protected:
    // A successful fetch at the clock's present moment.
    void fetchSessions(int count, bool force = true)
    {
        answerSessions(count);
        ASSERT_TRUE(finish(model->loadSessions(force)));
        ASSERT_EQ(model->sessionsState(), LoadState::loaded());
    }
};

TEST_F(PanelLoadsTest, MeetingsAreReusedForThirtySecondsAfterTheLastSuccess)
{
    fetchSessions(2);
    ASSERT_TRUE(model->sessionsLoadedAt().has_value());
    EXPECT_EQ(sessionFetches(), 1);

    // At 29.9 s the list still counts as fresh: the load ends well without a request, so the count
    // stays at 1.
    clock->advance(29'900ms);
    ASSERT_TRUE(finish(model->loadSessions(false)));
    EXPECT_EQ(sessionFetches(), 1);
    // A forced load fetches within the window; a failed one does not restart it.
    fake.enqueue("GET", "/sessions", FakeReply::error(500, "Server down"));
    ASSERT_TRUE(finish(model->loadSessions(true)));
    EXPECT_EQ(sessionFetches(), 2);
    EXPECT_EQ(model->sessionsState(), LoadState::failed("Server down"));
    EXPECT_EQ(model->sessions()->size(), 2); // the old list stays
    // The age is still 29.9 s, counted from the success and not from the failure. The unforced
    // load therefore sends nothing, even though the state is now failed.
    ASSERT_TRUE(finish(model->loadSessions(false)));
    EXPECT_EQ(sessionFetches(), 2);

    clock->advance(100ms); // 30.0 s after the success
    answerSessions(3);
    // Reuse needs an age below 30 s: 29.9 + 0.1 reaches the limit exactly, so the third request
    // goes out.
    ASSERT_TRUE(finish(model->loadSessions(false)));
    EXPECT_EQ(sessionFetches(), 3);
    EXPECT_EQ(model->sessions()->size(), 3);
}

TEST_F(PanelLoadsTest, EveryCallerJoinsTheRunningFetch)
{
    const auto hold = fake.enqueueHeld("GET", "/sessions", FakeReply(200, R"([{"id":"m1"}])"));
    auto unforced = start(model->loadSessions(false));
    ASSERT_TRUE(hold->waitForArrivals(1));
    EXPECT_EQ(model->sessionsState(), LoadState::loading());
    // Forcing skips the age check but not the running fetch: this caller waits for the same reply.
    auto forced = start(model->loadSessions(true));
    // The caller that started the fetch goes away; the fetch goes on.
    model->loadSessions(false);
    auto another = start(model->loadSessions(false));
    hold->release();
    ASSERT_TRUE(waitUntil([&] { return unforced.finished() && forced.finished() && another.finished(); }));
    EXPECT_EQ(sessionFetches(), 1);
    EXPECT_FALSE(model->isLoadingSessions());
    EXPECT_EQ(model->sessions()->at(0).id, "m1");

    // A starter that was dropped while waiting leaves no fetch behind.
    const auto second = fake.enqueueHeld("GET", "/sessions", FakeReply::error(503, "Busy"));
    // Forced because the clock has not moved since the success above; an unforced load would reuse
    // the list and send nothing.
    model->loadSessions(true);
    ASSERT_TRUE(second->waitForArrivals(1));
    second->release();
    ASSERT_TRUE(waitUntil([&] { return !model->isLoadingSessions(); }));
    fetchSessions(1);
    // One shared fetch, one that failed and this one make 3. Had the dropped fetch still counted
    // as running, the last load would have joined it and left the count at 2.
    EXPECT_EQ(sessionFetches(), 3);
}

TEST_F(PanelLoadsTest, HomeLoadsOnceAtATimeAndPublishesOnlyChanges)
{
    QSignalSpy homes(model.get(), &AppPanelModel::homeChanged);
    QSignalSpy states(model.get(), &AppPanelModel::homeStateChanged);
    const QByteArray body = R"({"session_count":3,"latest_session":{"id":"m1"}})";
    const auto hold = fake.enqueueHeld("GET", "/home", FakeReply(200, body));
    auto first = start(model->loadHome());
    // Unlike loadSessions, a second call does not join the running load: it finishes here while
    // the reply is still held.
    ASSERT_TRUE(finish(model->loadHome())); // returns at once: a load runs
    ASSERT_TRUE(hold->waitForArrivals(1));
    hold->release();
    ASSERT_TRUE(waitUntil([&] { return first.finished(); }));
    EXPECT_EQ(fake.requestCount("GET", "/home"), 1);
    EXPECT_EQ(model->home()->sessionCount, 3);
    EXPECT_EQ(homes.count(), 1);

    // The body equals the one before, so homeChanged stays at 1, while the state still passes
    // through loading and loaded.
    fake.enqueue("GET", "/home", FakeReply(200, body));
    ASSERT_TRUE(finish(model->loadHome()));
    EXPECT_EQ(homes.count(), 1); // the same answer again
    EXPECT_EQ(states.count(), 4); // loading, loaded, loading, loaded

    // Status 200 with an array where an object is expected counts as a failed load, and the home
    // loaded before is kept.
    fake.enqueue("GET", "/home", FakeReply(200, "[]"));
    ASSERT_TRUE(finish(model->loadHome()));
    EXPECT_EQ(model->homeState(), LoadState::failed("Unexpected response from the server."));
    EXPECT_EQ(model->home()->sessionCount, 3);
}

TEST_F(PanelLoadsTest, SetupsChangeOnlyWhenBothRequestsSucceed)
{
    // Both requests go out at once. The templates fail: the catalogue, never answered,
    // is cancelled, or the load would not end.
    const auto templates = fake.enqueueHeld("GET", "/saved-setups", FakeReply::error(500, "Templates unavailable"));
    const auto catalogue = fake.enqueueHeld("GET", "/setup-options", FakeReply(200, "{}"));
    auto load = start(model->loadSetups());
    ASSERT_TRUE(templates->waitForArrivals(1));
    // Both requests have to arrive while both replies are held. If the second waited for the first
    // reply, it would not get here.
    ASSERT_TRUE(catalogue->waitForArrivals(1));
    EXPECT_EQ(model->setupsState(), LoadState::loading());
    ASSERT_TRUE(finish(model->loadSetups())); // a load runs: returns at once
    templates->release();
    ASSERT_TRUE(waitUntil([&] { return load.finished(); }));
    EXPECT_EQ(model->setupsState(), LoadState::failed("Templates unavailable"));
    EXPECT_FALSE(model->setups() || model->setupOptions());

    // Only the catalogue fails: the templates received are dropped.
    fake.enqueue("GET", "/saved-setups", FakeReply(200, R"([{"id":"t1"}])"));
    fake.enqueue("GET", "/setup-options", FakeReply::error(502, "Catalogue unavailable"));
    ASSERT_TRUE(finish(model->loadSetups()));
    EXPECT_EQ(model->setupsState(), LoadState::failed("Catalogue unavailable"));
    EXPECT_FALSE(model->setups() || model->setupOptions());

    fake.enqueue("GET", "/saved-setups", FakeReply(200, R"([{"id":"t1"}])"));
    fake.enqueue("GET", "/setup-options", FakeReply(200, R"({"max_selected_goals":2})"));
    ASSERT_TRUE(finish(model->loadSetups()));
    EXPECT_EQ(model->setupsState(), LoadState::loaded());
    EXPECT_EQ(model->setups()->size(), 1);
    EXPECT_EQ(model->setupOptions()->maxSelectedGoals, 2);
}

TEST_F(PanelLoadsTest, TemplateEditsBeforeAnyLoad)
{
    QSignalSpy setups(model.get(), &AppPanelModel::setupsChanged);
    fake.enqueue("PATCH", "/saved-setups/t9", FakeReply(200, R"({"id":"t9","name":"X"})"));
    EXPECT_TRUE(cadro::test::await(model->updateSetup("t9", SavedSetupUpdate{})).hasValue());
    // The value is now an empty list and no longer null, but an update for an id that is not in
    // the list adds no entry.
    EXPECT_EQ(model->setups(), QList<SavedSetup>{});

    fake.enqueue("POST", "/saved-setups", FakeReply(201, R"({"id":"t1","name":"Demo"})"));
    fake.enqueue("POST", "/saved-setups", FakeReply::error(422, "Name taken"));
    EXPECT_EQ(cadro::test::await(model->createSetup(SavedSetupInput{"Demo", "sales", "", {}})).value().id, "t1");
    EXPECT_EQ(cadro::test::await(model->createSetup(SavedSetupInput{"Demo", "sales", "", {}})).error().message(), "Name taken");
    ASSERT_EQ(model->setups()->size(), 1);

    fake.enqueue("PATCH", "/saved-setups/t1", FakeReply(200, R"({"id":"t1","name":"Renamed"})"));
    EXPECT_TRUE(cadro::test::await(model->updateSetup("t1", SavedSetupUpdate{})).hasValue());
    EXPECT_EQ(model->setups()->at(0).name, "Renamed");

    fake.enqueue("DELETE", "/saved-setups/t1", FakeReply(204));
    fake.enqueue("DELETE", "/saved-setups/t1", FakeReply(204));
    EXPECT_TRUE(cadro::test::await(model->deleteSetup("t1")).hasValue());
    EXPECT_TRUE(model->setups()->isEmpty());
    // The entry is already gone, so this delete leaves the list equal, yet setupsChanged is sent.
    const int before = setups.count();
    EXPECT_TRUE(cadro::test::await(model->deleteSetup("t1")).hasValue());
    EXPECT_EQ(setups.count(), before + 1); // an edit in place always notifies
}

TEST_F(PanelLoadsTest, DeletingAMeetingLeavesItsDetailAndReloadsHome)
{
    fetchSessions(3);
    for (bool review : {false, true}) {
        const QString id = review ? "m1" : "m2";
        // Each round starts from 1, as the delete before it left -1. Reading -1 below then shows
        // that this delete set it.
        model->setDirection(1);
        model->push(AppRoute::sessionDetail(id, review));
        fake.enqueue("DELETE", "/sessions/" + id, FakeReply(204));
        fake.enqueue("GET", "/home", FakeReply(200, "{}"));
        int directionAtPath = 0;
        // Connected after the push, so it sees only the path change of the delete. Reading the
        // direction inside the slot checks that it was set before the path changed.
        const auto connection = QObject::connect(model.get(), &AppPanelModel::pathChanged,
                                                 [&] { directionAtPath = model->direction(); });
        EXPECT_TRUE(cadro::test::await(model->deleteSession(id)).hasValue());
        // The slot writes to a local of this round, so it must be gone before the round ends.
        QObject::disconnect(connection);
        EXPECT_TRUE(model->path().isEmpty());
        EXPECT_EQ(directionAtPath, -1);
    }
    EXPECT_EQ(fake.requestCount("GET", "/home"), 2);
    EXPECT_EQ(model->sessions()->size(), 1);

    // Not on top: the path stays; a failure changes nothing.
    model->push(AppRoute::sessionDetail("m3"));
    model->push(AppRoute::practiceVoices());
    fake.enqueue("DELETE", "/sessions/m3", FakeReply::error(404, "Session not found"));
    EXPECT_EQ(cadro::test::await(model->deleteSession("m3")).error().message(), "Session not found");
    EXPECT_EQ(model->sessions()->size(), 1);
    fake.enqueue("DELETE", "/sessions/m3", FakeReply(204));
    fake.enqueue("GET", "/home", FakeReply(200, "{}"));
    EXPECT_TRUE(cadro::test::await(model->deleteSession("m3")).hasValue());
    // The detail of m3 lies under the voices page, so it is not taken off, even though the meeting
    // has left the list.
    EXPECT_EQ(model->path().size(), 2);
    EXPECT_TRUE(model->sessions()->isEmpty());
}

TEST_F(PanelLoadsTest, RecentMeetingsAreTheFirstFive)
{
    EXPECT_TRUE(model->recentSessions().isEmpty());
    fetchSessions(3);
    EXPECT_EQ(model->recentSessions().size(), 3);
    // Forced by default: otherwise the three meetings just loaded would be reused.
    fetchSessions(8);
    const QList<SessionSummary> recent = model->recentSessions();
    ASSERT_EQ(recent.size(), 5);
    EXPECT_EQ(recent.first().id, "m1");
    EXPECT_EQ(recent.last().id, "m5");
}

} // namespace
