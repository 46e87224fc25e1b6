// Following a live session: hot keys, the dropped card and its flashed label, pins,
// ending and the put-away of a cancelled session, on the manual clock.
#include "tests/live/LiveControllerFixture.h"

#include <X11/keysym.h>

namespace cadro::test {
namespace {

using namespace std::chrono_literals;

class LiveFollowTest : public LiveControllerTest {
public:
    void SetUp() override
    {
        LiveControllerTest::SetUp();
        build();
        signIn();
    }
    void advance(std::chrono::milliseconds by)
    {
        clock->advance(by);
        settle();
    }
};

TEST_F(LiveFollowTest, HotKeysAreHeldExactlyWhileLive)
{
    connecting();
    EXPECT_TRUE(hotKeys->held.empty());

    socket().serverSends(R"({"type":"status","status":"listening"})");
    ASSERT_TRUE(waitUntil([&] { return phase() == Kind::Live; }));
    settle();
    EXPECT_EQ(hotKeys->heldIDs(), (QList<quint32>{2, 3, 4}));
    EXPECT_EQ(hotKeys->heldKeysyms(), (QList<quint32>{XK_space, XK_p, XK_e}));

    // Further changes while live grant nothing more.
    suggestAll({"a"});
    worthKeeping();
    EXPECT_EQ(hotKeys->grants, 3);

    // Leaving live releases them, and closes what belongs to live in the same sync.
    ASSERT_TRUE(hotKeys->press(LiveController::ExpandHotKey));
    controller->setConfirmingEnd(true);
    ASSERT_TRUE(controller->expanded());
    session().end();
    ASSERT_TRUE(waitUntil([&] { return phase() == Kind::Ending; }));
    settle();
    EXPECT_TRUE(hotKeys->held.empty());
    EXPECT_FALSE(controller->expanded());
    EXPECT_FALSE(controller->confirmingEnd());
    EXPECT_EQ(controller->dropID(), QString());
    EXPECT_EQ(controller->flashLabel(), QString());
    EXPECT_EQ(controller->iconState(), LiveController::IconState::Idle);
}

TEST_F(LiveFollowTest, HotKeysReleasedWhenTheControllerGoes)
{
    live();
    ASSERT_EQ(hotKeys->held.size(), 3u);
    controller.reset();
    EXPECT_TRUE(hotKeys->held.empty());
}

TEST_F(LiveFollowTest, OnlyTheLastNewSuggestionDropsAndFlashes)
{
    live();
    EXPECT_EQ(controller->iconState(), LiveController::IconState::Live);
    suggestAll({"a", "b", "c"});
    EXPECT_EQ(controller->dropID(), "c");
    EXPECT_EQ(controller->flashLabel(), "Ask about c");
    EXPECT_EQ(controller->dropSignal()->id, "c");

    // Seen ones never drop again: a later burst drops its own last.
    controller->setDropID({});
    suggestAll({"d"});
    EXPECT_EQ(controller->dropID(), "d");
}

TEST_F(LiveFollowTest, TheLabelStaysThreeSecondsAfterTheLatestSuggestion)
{
    live();
    suggestAll({"a"});
    advance(2s);
    EXPECT_EQ(controller->flashLabel(), "Ask about a");
    suggestAll({"b"});
    advance(2s);
    EXPECT_EQ(controller->flashLabel(), "Ask about b");
    advance(999ms);
    EXPECT_EQ(controller->flashLabel(), "Ask about b");
    advance(1ms);
    EXPECT_EQ(controller->flashLabel(), QString());
    // The card stays; only the label goes.
    EXPECT_EQ(controller->dropID(), "b");
}

TEST_F(LiveFollowTest, FlashLabelTexts)
{
    const struct {
        LiveSignal::DisplayVariant variant;
        QString suggestion;
        QString label;
    } cases[] = {
        {LiveSignal::DisplayVariant::Wording, "Say: it is fine", "Say this"},
        {LiveSignal::DisplayVariant::Action, " \n Ask about budget\n ", "Ask about budget"},
        {LiveSignal::DisplayVariant::Action, " \n\t ", "New suggestion"},
        {LiveSignal::DisplayVariant::Action, "", "New suggestion"},
    };
    for (const auto &c : cases) {
        LiveSignal signal;
        signal.displayVariant = c.variant;
        signal.suggestion = c.suggestion;
        EXPECT_EQ(LiveController::flashLabelText(signal), c.label) << c.suggestion.toStdString();
    }
}

TEST_F(LiveFollowTest, NothingDropsWhileThePanelIsOpen)
{
    live();
    suggestAll({"a"});
    ASSERT_TRUE(hotKeys->press(LiveController::ExpandHotKey));
    EXPECT_TRUE(controller->expanded());
    // Opening the panel clears the card.
    EXPECT_EQ(controller->dropID(), QString());

    suggestAll({"b"});
    EXPECT_EQ(controller->dropID(), QString());
    controller->toggleExpanded();
    settle();
    EXPECT_EQ(controller->dropID(), QString());

    suggestAll({"c"});
    EXPECT_EQ(controller->dropID(), "c");
}

TEST_F(LiveFollowTest, PinsKeepTheThreeLatest)
{
    live();
    suggestAll({"a", "b", "c", "d"});
    ASSERT_EQ(controller->dropID(), "d");

    // Pinning the dropped card takes it off the drop position.
    controller->togglePin("d");
    EXPECT_EQ(controller->dropID(), QString());
    controller->setDropID("c");
    controller->togglePin("a");
    controller->togglePin("b");
    EXPECT_EQ(controller->pinnedIDs(), (QStringList{"d", "a", "b"}));
    controller->togglePin("x"); // a fourth pin unpins the oldest
    EXPECT_EQ(controller->pinnedIDs(), (QStringList{"a", "b", "x"}));
    // Unpinning never touches the card.
    controller->togglePin("a");
    EXPECT_EQ(controller->pinnedIDs(), (QStringList{"b", "x"}));
    EXPECT_EQ(controller->dropID(), "c");

    // The pin key pins the card, or else the latest suggestion; pressed again it unpins.
    ASSERT_TRUE(hotKeys->press(LiveController::PinHotKey));
    EXPECT_EQ(controller->pinnedIDs(), (QStringList{"b", "x", "c"}));
    EXPECT_EQ(controller->dropID(), QString());
    ASSERT_TRUE(hotKeys->press(LiveController::PinHotKey));
    EXPECT_EQ(controller->pinnedIDs(), (QStringList{"x", "c", "d"}));
    ASSERT_TRUE(hotKeys->press(LiveController::PinHotKey));
    EXPECT_EQ(controller->pinnedIDs(), (QStringList{"x", "c"}));
}

TEST_F(LiveFollowTest, ActionsOutsideLiveAreIgnored)
{
    connecting();
    controller->toggleExpanded();
    controller->pinCurrentSuggestion();
    EXPECT_FALSE(controller->expanded());
    EXPECT_TRUE(controller->pinnedIDs().isEmpty());
    QCoro::waitFor(session().cancel());
    settle();

    // Neither the bar nor the session is touched from any phase but connecting and live.
    controller->requestEnd();
    EXPECT_EQ(barShown, 0);
    EXPECT_EQ(phase(), Kind::Cancelled);
}

TEST_F(LiveFollowTest, EndNeedsASecondPressOnlyForAMeetingWorthKeeping)
{
    const struct {
        const char *name;
        std::function<void(LiveFollowTest &)> arrange;
        int pressesToEnd;
        Kind after;
    } cases[] = {
        {"connecting", [](LiveFollowTest &t) { t.connecting(); }, 1, Kind::Cancelled},
        {"live, first 30 s", [](LiveFollowTest &t) {
             t.live();
             t.socket().serverSends(R"({"type":"transcript","text":"Hello","is_final":true})");
             ASSERT_TRUE(waitUntil([&] { return t.session().hasContent(); }));
         }, 1, Kind::Cancelled},
        {"live, nothing said", [](LiveFollowTest &t) {
             t.live();
             t.clock->advance(31s);
         }, 1, Kind::Cancelled},
        {"live, worth keeping", [](LiveFollowTest &t) {
             t.live();
             t.worthKeeping();
         }, 2, Kind::Ending},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        barShown = 0;
        c.arrange(*this);
        for (int press = 1; press < c.pressesToEnd; ++press) {
            // The second press may come from the key as well.
            controller->requestEnd();
            settle();
            EXPECT_TRUE(controller->confirmingEnd());
            EXPECT_EQ(phase(), Kind::Live);
        }
        if (c.pressesToEnd > 1)
            ASSERT_TRUE(hotKeys->press(LiveController::EndHotKey));
        else
            controller->requestEnd();
        ASSERT_TRUE(waitUntil([&] { return phase() == c.after; }));
        settle();
        EXPECT_FALSE(controller->confirmingEnd());
        EXPECT_EQ(barShown, c.pressesToEnd);
        waitForNetworkIdle(network);
    }
}

TEST_F(LiveFollowTest, CancelWhileConnecting)
{
    connecting();
    controller->cancelConnecting();
    ASSERT_TRUE(waitUntil([&] { return phase() == Kind::Cancelled; }));
}

TEST_F(LiveFollowTest, ACancelledSessionIsPutAwayAfterTwoSecondsOfItsOwnRun)
{
    live();
    QCoro::waitFor(session().cancel());
    settle();
    advance(1999ms);
    EXPECT_FALSE(controller->dismissed());
    advance(1ms);
    EXPECT_TRUE(controller->dismissed());

    // Cancelled again, then started and cancelled once more within the first wait: the
    // first wait ends without effect, the second puts away its own session.
    connecting();
    EXPECT_FALSE(controller->dismissed());
    QCoro::waitFor(session().cancel());
    settle();
    advance(1500ms);
    connecting();
    QCoro::waitFor(session().cancel());
    settle();
    advance(500ms);
    EXPECT_FALSE(controller->dismissed());
    advance(1500ms);
    EXPECT_TRUE(controller->dismissed());

    // A new start within the wait is not put away.
    connecting();
    QCoro::waitFor(session().cancel());
    settle();
    advance(1s);
    connecting();
    advance(1s);
    EXPECT_FALSE(controller->dismissed());
    EXPECT_EQ(phase(), Kind::Connecting);
}

} // namespace
} // namespace cadro::test
