// The home page's tasks on a staged desktop: the fake service answers, the manual clock
// moves only when the test says so.
#include "Cadro/home/HomeModel.h"
#include "Cadro/panel/AppPanelModel.h"
#include "Cadro/shell/DesktopController.h"
#include "tests/support/ManualLiveClock.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/Wait.h"
#include "tests/support/fake/FakeService.h"
#include "tests/support/rig/DesktopRig.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace cadro;
using namespace cadro::home;
using cadro::test::DesktopRig;
using cadro::test::waitUntil;

namespace {

// The first arg() fills %1 and the second %2, since arg() replaces the lowest numbered marker that
// is left. The count lets a test build a body that differs from an earlier one with the same
// status.
QString homeWith(const char *status, int sessionCount = 1)
{
    return QStringLiteral(R"({"session_count":%1,"recent_performance":{"sample_size":1,"metrics":{"control":{"score":60}}},)"
                          R"("recent_performance_analysis":{"status":"%2"}})")
        .arg(sessionCount)
        .arg(QString::fromLatin1(status));
}

// Each test gets its own staged desktop and its own model. A test calls open() before it touches
// the page, except where the first home load has to fail, because open() insists on a cached home.
class HomePollTest : public testing::Test {
protected:
    // The panel opens on home with this answer to its first home load.
    void open(const QString &firstHome)
    {
        rig.setState(DesktopRig::PanelOpen);
        // The answer is in place before stage(), because opening the panel is what sends the first
        // home request.
        rig.answer("GET", "/home", 200, firstHome);
        ASSERT_TRUE(rig.stage(DesktopRig::PanelOpen));
        ASSERT_TRUE(rig.panel()->home().has_value());
        dashboard.setDesktop(rig.desktop());
    }
    // The count runs from the start of the test and includes the load made by open(), so tests
    // take a baseline first and compare against it.
    int homeFetches() const { return rig.requestCount("GET", "/home"); }
    int personalizationFetches() const { return rig.requestCount("GET", "/settings/personalization"); }
    // Moves the clock on and lets the requests it started land, and a poll that goes on
    // fall asleep again.
    void advance(int ms)
    {
        rig.advance(ms);
        // An idle network is not enough. A poll that goes on must also have its next sleep
        // registered with the manual clock, or the following advance() could move the time before
        // the poll is waiting on it.
        ASSERT_TRUE(waitUntil([&] {
            return rig.networkIdle() && (!dashboard.isPolling() || rig.clock().pendingSleeps() > 0);
        }));
    }

    // Members are destroyed in reverse order, so the model goes before the desktop it was given.
    DesktopRig rig;
    HomeModel dashboard;
};

TEST_F(HomePollTest, PollsEveryFiveSecondsWhilePendingAndStopsOnceReady)
{
    open(homeWith("pending"));
    EXPECT_TRUE(dashboard.isAnalysisPending());
    EXPECT_FALSE(dashboard.isSeen()); // the page is not on screen yet
    const int fetched = homeFetches();
    const int personalized = personalizationFetches();

    dashboard.setOnScreen(true);
    EXPECT_TRUE(dashboard.isSeen());
    // Coming on screen fetches the personalization once, while the home answer from the opening is
    // kept and not fetched again.
    ASSERT_TRUE(waitUntil([&] { return personalizationFetches() == personalized + 1; }));

    QSignalSpy homes(rig.panel(), &panel::AppPanelModel::homeChanged);
    QSignalSpy cards(&dashboard, &HomeModel::threeCChanged);
    rig.answer("GET", "/home", 200, homeWith("pending")); // equal to the cached value
    // 4999 ms and then 1 ms pin the interval from both sides: nothing one millisecond early, one
    // fetch exactly at 5000.
    advance(4999);
    EXPECT_EQ(homeFetches(), fetched);
    advance(1);
    EXPECT_EQ(homeFetches(), fetched + 1);
    // The poll did reach the service, but an answer equal to the cache must not be announced, or
    // the page would redraw every five seconds.
    EXPECT_EQ(homes.count(), 0);
    EXPECT_EQ(cards.count(), 0);

    // A failed poll shows nothing and the next comes 5 s later.
    rig.answer("GET", "/home", 500, R"({"detail":"Server down"})");
    advance(5000);
    EXPECT_EQ(homeFetches(), fetched + 2);
    // The cached home survives the 500, so the state stays loaded and no error reaches the page.
    EXPECT_EQ(rig.panel()->homeState(), panel::LoadState::loaded());

    rig.answer("GET", "/home", 200, homeWith("ready"));
    advance(5000);
    EXPECT_EQ(homeFetches(), fetched + 3);
    EXPECT_EQ(homes.count(), 1);
    EXPECT_EQ(cards.count(), 1);
    EXPECT_FALSE(dashboard.isAnalysisPending());
    // 20 s would hold four more polls. The personalization count below also shows that polling
    // never refetched it during this visit.
    advance(20000);
    EXPECT_EQ(homeFetches(), fetched + 3);
    EXPECT_EQ(personalizationFetches(), personalized + 1);
}

TEST_F(HomePollTest, AnyOtherStatusNeverPolls)
{
    // The capital P matters: the status is compared case-sensitively, so this one counts as not
    // pending. The 30 s below would hold six polls.
    open(homeWith("Pending"));
    dashboard.setOnScreen(true);
    const int fetched = homeFetches();
    advance(30000);
    EXPECT_EQ(homeFetches(), fetched);
    EXPECT_FALSE(dashboard.isAnalysisPending());
}

TEST_F(HomePollTest, LeavingThePageOrClosingThePanelStopsIt)
{
    open(homeWith("pending"));
    dashboard.setOnScreen(true);
    const int fetched = homeFetches();

    // Another section: no poll.
    rig.panel()->select(panel::AppSection::Sessions);
    EXPECT_FALSE(dashboard.isSeen());
    advance(10000);
    EXPECT_EQ(homeFetches(), fetched);

    // Back home: the poll starts again, its first fetch 5 s later.
    const int personalized = personalizationFetches();
    rig.panel()->select(panel::AppSection::Home);
    // Returning counts as a new visit and fetches the personalization again; waiting for that
    // request shows the page has reacted before the clock moves.
    ASSERT_TRUE(waitUntil([&] { return personalizationFetches() == personalized + 1; }));
    rig.answer("GET", "/home", 200, homeWith("pending"));
    advance(5000);
    EXPECT_EQ(homeFetches(), fetched + 1);

    // A page pushed over home stops it.
    rig.panel()->push(panel::AppRoute::sessionDetail("m1", true));
    advance(10000);
    EXPECT_EQ(homeFetches(), fetched + 1);
    // The clock stands still between this pop and showBar(), so home coming back for a moment adds
    // no fetch.
    rig.panel()->pop();

    // Closing the panel to the bar stops it like leaving.
    rig.desktop()->showBar();
    EXPECT_FALSE(dashboard.isSeen());
    advance(10000);
    EXPECT_EQ(homeFetches(), fetched + 1 + 0);
}

TEST_F(HomePollTest, ARefreshThatBringsPendingBackStartsItAgain)
{
    open(homeWith("ready"));
    dashboard.setOnScreen(true);
    advance(10000);
    const int fetched = homeFetches();

    rig.answer("GET", "/home", 200, homeWith("pending", 2));
    // The refresh asks for the sessions as well as home, so both need an answer.
    rig.answer("GET", "/sessions", 200, "[]");
    rig.panel()->refresh();
    ASSERT_TRUE(waitUntil([&] { return dashboard.isAnalysisPending() && rig.networkIdle(); }));
    EXPECT_EQ(homeFetches(), fetched + 1);
    rig.answer("GET", "/home", 200, homeWith("pending", 2));
    // The refresh itself made one fetch. The poll it starts waits a full interval before its own
    // first fetch rather than asking at once.
    advance(4999);
    EXPECT_EQ(homeFetches(), fetched + 1);
    advance(1);
    EXPECT_EQ(homeFetches(), fetched + 2);
}

TEST_F(HomePollTest, TheVerbsMoveThePanelForward)
{
    // The title is only spaces, so the prompt falls back to a name made from the mode.
    open(R"({"latest_session":{"id":"m7","mode":"coldcalling","title":"  "},"last_session_reviewed":false})");
    EXPECT_TRUE(dashboard.showsReviewPrompt());
    EXPECT_EQ(dashboard.reviewTitle(), "Cold call session");
    EXPECT_EQ(dashboard.body(), HomeModel::Body::Cards);

    // The direction is set to -1 first so that the 1 checked below can only come from the verb.
    rig.panel()->setDirection(-1);
    dashboard.openReview();
    EXPECT_EQ(rig.panel()->direction(), 1);
    EXPECT_EQ(rig.panel()->screenKey(), "detail-m7-true");

    rig.panel()->setDirection(-1);
    dashboard.showMeetings();
    EXPECT_EQ(rig.panel()->direction(), 1);
    EXPECT_EQ(rig.panel()->section(), panel::AppSection::Sessions);
}

TEST_F(HomePollTest, BodyFollowsTheHomeCache)
{
    // open() can't be used here, as this first load fails and leaves no cached home.
    rig.setState(DesktopRig::PanelOpen);
    rig.answer("GET", "/home", 500, R"({"detail":"Server down"})");
    ASSERT_TRUE(rig.stage(DesktopRig::PanelOpen));
    dashboard.setDesktop(rig.desktop());
    EXPECT_EQ(dashboard.body(), HomeModel::Body::Failure);
    // With nothing cached the whole body is the failure, so the separate notice stays off. Once
    // cards are cached it is the other way round: a failed load keeps the cards and turns the
    // notice on.
    EXPECT_FALSE(dashboard.showsLoadFailure());

    rig.answer("GET", "/home", 200, homeWith("ready"));
    rig.panel()->startHomeLoad();
    ASSERT_TRUE(waitUntil([&] { return dashboard.body() == HomeModel::Body::Cards; }));
    rig.answer("GET", "/home", 500, R"({"detail":"Server down"})");
    rig.panel()->startHomeLoad();
    ASSERT_TRUE(waitUntil([&] { return dashboard.showsLoadFailure(); }));
    EXPECT_EQ(dashboard.body(), HomeModel::Body::Cards);
    EXPECT_FALSE(dashboard.showsSkills());
}

} // namespace
