/*
 * Drives DesktopController through its entry points from the bar, the panel and hidden, and checks
 * the mode, the panel's content and the calls made on the overlay. A test calls build(), then
 * restore() with or without a session, then acts; the loops end a round with reset().
 * overlay->take() hands over the recorded calls and empties the record, so a take() before an
 * action drops what the setup caused. Time is a manual clock, which lets the bar's intro be
 * stepped to the millisecond.
 */
#include "tests/shell/DesktopFixture.h"

#include <QSignalSpy>

using namespace cadro;
using namespace cadro::test;
using namespace std::chrono_literals;
using shell::DesktopController;

namespace {

// Where a transition starts: the bar (onboarding content), the main panel, onboarding in
// the panel, or hidden.
enum class Start { Bar, PanelApp, PanelOnboarding, Hidden };

const char *startName(Start start)
{
    switch (start) {
    case Start::Bar: return "bar";
    case Start::PanelApp: return "panel app";
    case Start::PanelOnboarding: return "panel onboarding";
    case Start::Hidden: return "hidden";
    }
    return "";
}

// Adds the two ends of a table row: enter() reaches a start state with no calls on record,
// outcome() condenses what the action did into one comparable string.
class DesktopTransitionsTest : public DesktopTest {
public:
    // Reaches the start state signed in and signs out only afterwards: signed out, openApp leads
    // to onboarding, so the main panel could not be a signed-out start otherwise. A failed
    // ASSERT_EQ leaves this helper only, not the calling test.
    void enter(Start start, bool signedIn)
    {
        restore(true);
        switch (start) {
        case Start::Bar: break;
        case Start::PanelApp: desktop->openApp(Section::Home); break;
        case Start::PanelOnboarding: desktop->showOnboarding(std::nullopt); break;
        case Start::Hidden: desktop->hideBar(); break;
        }
        if (!signedIn) {
            service.enqueue("POST", "/auth/logout", FakeReply::json(200, QJsonObject{}));
            QCoro::waitFor(desktop->auth().signOut());
        }
        ASSERT_EQ(desktop->isSignedIn(), signedIn);
        // Drops the calls made on the way here, so that outcome() reports the action alone.
        overlay->take();
        settle();
    }

    // "bar/app:B": the mode, the panel's content, and the overlay calls: B for showing the
    // bar, P for showing the panel, H for hiding, - for none.
    std::string outcome()
    {
        // A mode that is neither Bar nor Panel reads as hidden; likewise, content other than App
        // reads as onboarding below.
        std::string text = desktop->mode() == DesktopMode::Bar     ? "bar"
                           : desktop->mode() == DesktopMode::Panel ? "panel"
                                                                   : "hidden";
        text += desktop->panelContent() == PanelContent::App ? "/app:" : "/onb:";
        const QStringList calls = overlay->take();
        // The whole list is compared, order included. An extra or missing call gives the joined
        // list instead of a letter: "key" ahead of the three bar calls is spelled out and not
        // shortened to B.
        if (calls.isEmpty())
            text += "-";
        else if (calls == QStringList{"level 25", "sharing readable", "front"})
            text += "B";
        else if (calls == QStringList{"level 3", "sharing readable", "key"})
            text += "P";
        else if (calls == QStringList{"out"})
            text += "H";
        else
            text += calls.join(", ").toStdString();
        return text;
    }

    // Advances the manual clock until the onboarding model's move has settled.
    void settleOnboarding()
    {
        while (desktop->onboarding().isTransitioning() && clock->advanceToNextDeadline())
            settle();
        settle();
    }
};

// One entry point with its expected results. outcomes is indexed by the numeric value of Start, so
// its columns must keep the order of the enumerators.
struct TransitionRow {
    const char *name;
    std::function<void(DesktopController &)> run;
    bool signedIn;
    // The outcome from the bar, the main panel, onboarding in the panel, hidden.
    std::array<const char *, 4> outcomes;
};

TEST_F(DesktopTransitionsTest, EveryEntryPointFromEveryMode)
{
    const auto showBar = [](DesktopController &d) { d.showBar(); };
    const auto hideBar = [](DesktopController &d) { d.hideBar(); };
    const auto toggleBar = [](DesktopController &d) { d.toggleBar(); };
    // Sessions differs from the Home that enter() opens, so a change of section inside the open
    // panel can be seen.
    const auto openApp = [](DesktopController &d) { d.openApp(Section::Sessions); };
    const auto showOnboarding = [](DesktopController &d) { d.showOnboarding(std::nullopt); };
    const auto toggleSection = [](DesktopController &d) { d.toggleSection(Section::Sessions); };
    const auto togglePanel = [](DesktopController &d) { d.togglePanel(); };
    const auto accountReady = [](DesktopController &d) { d.handleAccountReady(); };

    // The content outlives the mode: from the main panel showBar gives bar/app and hideBar
    // hidden/app. toggleBar shows the bar from hidden only and hides from the other three starts.
    // Signed out, openApp ends in onboarding from all four, while toggleSection stays in a main
    // panel that is already up.
    const QList<TransitionRow> rows{
        // entry point        signed in  bar            panel app      panel onboarding  hidden
        {"showBar", showBar, true, {"bar/onb:B", "bar/app:B", "bar/onb:B", "bar/onb:B"}},
        {"showBar", showBar, false, {"bar/onb:B", "bar/app:B", "bar/onb:B", "bar/onb:B"}},
        {"hideBar", hideBar, true, {"hidden/onb:H", "hidden/app:H", "hidden/onb:H", "hidden/onb:H"}},
        {"hideBar", hideBar, false, {"hidden/onb:H", "hidden/app:H", "hidden/onb:H", "hidden/onb:H"}},
        {"toggleBar", toggleBar, true, {"hidden/onb:H", "hidden/app:H", "hidden/onb:H", "bar/onb:B"}},
        {"toggleBar", toggleBar, false, {"hidden/onb:H", "hidden/app:H", "hidden/onb:H", "bar/onb:B"}},
        {"openApp", openApp, true, {"panel/app:P", "panel/app:P", "panel/app:P", "panel/app:P"}},
        {"openApp", openApp, false, {"panel/onb:P", "panel/onb:P", "panel/onb:P", "panel/onb:P"}},
        {"showOnboarding", showOnboarding, true, {"panel/onb:P", "panel/onb:P", "panel/onb:P", "panel/onb:P"}},
        {"showOnboarding", showOnboarding, false, {"panel/onb:P", "panel/onb:P", "panel/onb:P", "panel/onb:P"}},
        // In the main panel another section is only selected.
        {"toggleSection", toggleSection, true, {"panel/app:P", "panel/app:-", "panel/app:P", "panel/app:P"}},
        {"toggleSection", toggleSection, false, {"panel/onb:P", "panel/app:-", "panel/onb:P", "panel/onb:P"}},
        {"togglePanel", togglePanel, true, {"panel/app:P", "bar/app:B", "panel/app:P", "panel/app:P"}},
        {"togglePanel", togglePanel, false, {"panel/onb:P", "bar/app:B", "panel/onb:P", "panel/onb:P"}},
        {"handleAccountReady", accountReady, true, {"bar/onb:B", "bar/app:B", "bar/onb:B", "bar/onb:B"}},
        {"handleAccountReady", accountReady, false, {"bar/onb:B", "bar/app:B", "bar/onb:B", "bar/onb:B"}},
    };
    for (const TransitionRow &row : rows) {
        for (Start start : {Start::Bar, Start::PanelApp, Start::PanelOnboarding, Start::Hidden}) {
            SCOPED_TRACE(std::string(row.name) + (row.signedIn ? ", signed in, from " : ", signed out, from ")
                         + startName(start));
            build();
            enter(start, row.signedIn);
            row.run(*desktop);
            EXPECT_EQ(outcome(), row.outcomes[int(start)]);
            // The outcome string does not name the section, so it is checked here when the main
            // panel ends up open. For "panel/app:-" this is the proof that toggleSection did
            // anything. togglePanel names no section and is left out.
            if (desktop->panelContent() == PanelContent::App && desktop->mode() == DesktopMode::Panel
                && std::string(row.name) != "togglePanel") {
                EXPECT_EQ(desktop->appPanel().section(), Section::Sessions);
            }
            reset();
        }
    }
}

// openApp, showOnboarding and toggleSection are refused as a whole: mode and onboarding step stay
// and the overlay gets no call. Hiding and showing the bar still go through.
TEST_F(DesktopTransitionsTest, WhileAnUpdateIsRequiredOnlyTheBarMoves)
{
    build();
    restore(true);
    requireUpdate();
    desktop->openApp(Section::Home);
    desktop->showOnboarding(Step::Role);
    desktop->toggleSection(Section::Practice);
    EXPECT_EQ(desktop->mode(), DesktopMode::Bar);
    EXPECT_EQ(desktop->onboarding().step(), Step::Welcome);
    EXPECT_TRUE(overlay->take().isEmpty());
    desktop->hideBar();
    EXPECT_EQ(outcome(), "hidden/onb:H");
    desktop->showBar();
    EXPECT_EQ(outcome(), "bar/onb:B");
}

// The timeline from showBar(): centred at 0 ms, off the centre at 650 ms, hint at 650 + 700 = 1350
// ms. Both limits are checked one millisecond before and on time, so a changed duration must be
// carried into these steps.
TEST_F(DesktopTransitionsTest, BarIntroAfterSetUpMovesTheBarThenShowsItsHint)
{
    for (bool signedIn : {false, true}) {
        SCOPED_TRACE(signedIn ? "signed in" : "signed out");
        build();
        restore(signedIn);
        desktop->showOnboarding(std::nullopt);
        // Set beforehand so that the check after showBar() proves that the intro clears an old
        // hint.
        desktop->setBarHint(BarHint::Start);
        desktop->showBar();
        EXPECT_TRUE(desktop->barCentred());
        EXPECT_EQ(desktop->barHint(), std::nullopt);
        clock->advance(649ms);
        EXPECT_TRUE(desktop->barCentred());
        clock->advance(1ms);
        EXPECT_FALSE(desktop->barCentred());
        clock->advance(699ms);
        EXPECT_EQ(desktop->barHint(), std::nullopt);
        clock->advance(1ms);
        EXPECT_EQ(desktop->barHint(), signedIn ? BarHint::Start : BarHint::FinishLater);
        reset();
    }
}

// Signed out after onboarding was finished (a sign-out, an expired session): there is
// nothing to finish, so no coach mark, and opening the application asks to sign in.
TEST_F(DesktopTransitionsTest, AFinishedSignedOutUserIsSentToSignIn)
{
    build();
    restore(false);
    // This is what differs from the signed-out round of the intro test: the bar still starts
    // centred and moves, but no FinishLater hint follows.
    desktop->onboarding().markFinished();
    desktop->showOnboarding(Step::Role);
    desktop->showBar();
    EXPECT_TRUE(desktop->barCentred());
    // 2 s is past the 1350 ms at which a hint would have come.
    clock->advance(2s);
    EXPECT_FALSE(desktop->barCentred());
    EXPECT_EQ(desktop->barHint(), std::nullopt);

    // The account mode starts as Create, which makes the SignIn below the work of openApp().
    ASSERT_EQ(desktop->accountMode(), onboarding::AccountMode::Create);
    desktop->openApp(Section::Settings);
    EXPECT_EQ(desktop->mode(), DesktopMode::Panel);
    EXPECT_EQ(desktop->panelContent(), PanelContent::Onboarding);
    EXPECT_EQ(desktop->onboarding().step(), Step::CreateAccount);
    EXPECT_EQ(desktop->accountMode(), onboarding::AccountMode::SignIn);
    // The step's move settles.
    clock->advance(1s);
}

TEST_F(DesktopTransitionsTest, OpeningThePanelDuringTheIntroDropsTheHint)
{
    build();
    restore(false);
    desktop->showOnboarding(std::nullopt);
    desktop->showBar();
    clock->advance(1s);
    // At 1 s the bar has moved (650 ms) but the hint (1350 ms) is still due. The second wait ends
    // at 2 s, so the hint was dropped and is not merely late.
    desktop->showOnboarding(std::nullopt);
    clock->advance(1s);
    EXPECT_EQ(desktop->barHint(), std::nullopt);
    EXPECT_FALSE(desktop->barCentred());
}

TEST_F(DesktopTransitionsTest, NoIntroOutsideSetUpOnboarding)
{
    build();
    restore(true);
    desktop->openApp(Section::Home);
    desktop->showBar();
    EXPECT_FALSE(desktop->barCentred());
    // No pending sleep means that no intro was scheduled at all, which the bar's position alone
    // would not show.
    EXPECT_EQ(clock->pendingSleeps(), 0);
}

// handleAccountReady() on the account step finishes onboarding in the model and in the stored
// settings, then shows the bar with its intro. Being finished does not suppress the hint here,
// because the user is signed in; signed out it does.
TEST_F(DesktopTransitionsTest, HandingOverTheAccountStepFinishesOnboarding)
{
    build();
    restore(true);
    desktop->showOnboarding(Step::CreateAccount);
    EXPECT_FALSE(desktop->onboarding().isFinished());
    desktop->handleAccountReady();
    EXPECT_TRUE(desktop->onboarding().isFinished());
    EXPECT_EQ(desktop->defaults().boolean(onboarding::OnboardingModel::kFinishedKey), true);
    clock->advance(2s);
    EXPECT_EQ(desktop->barHint(), BarHint::Start);
}

// The lit button of the idle bar, and pressing it again.
TEST_F(DesktopTransitionsTest, TheLitSectionButtonClosesThePanel)
{
    build();
    restore(true);
    EXPECT_EQ(desktop->currentBarSection(), std::nullopt);
    desktop->openApp(Section::Settings);
    // Settings has no button of its own: the home button is lit.
    EXPECT_EQ(desktop->currentBarSection(), Section::Home);
    desktop->openApp(Section::Setups);
    EXPECT_EQ(desktop->currentBarSection(), Section::Home);
    // Putting Setups on the bar moves the light to its own button at once, with no new openApp().
    desktop->toggleBarShortcut(Section::Setups, true);
    EXPECT_EQ(desktop->currentBarSection(), Section::Setups);
    desktop->openApp(Section::Practice);
    EXPECT_EQ(desktop->currentBarSection(), Section::Practice);

    // Settings lights the home button, so pressing Home counts as pressing the lit button and
    // closes the panel, although the open section is Settings.
    desktop->openApp(Section::Settings);
    overlay->take();
    desktop->toggleSection(Section::Home);
    EXPECT_EQ(outcome(), "bar/app:B");
    EXPECT_TRUE(alerts->shown.isEmpty());
}

// Closing the panel over a practice: starting and live bring the panel forward ("key")
// and ask first; ending, feedback and idle close at once.
TEST_F(DesktopTransitionsTest, ClosingThePanelOverAPracticeAsksFirst)
{
    // A refusal leaves panel and phase as they were, with only "key" recorded. Consent gives "key"
    // followed by the calls that otherwise read as B, and the phase goes to Idle.
    const struct {
        PracticePhase phase;
        std::optional<bool> answer; // none: no question
        const char *outcome;
        PracticePhase::Kind after;
    } cases[] = {
        {PracticePhase::live(), false, "panel/app:key", PracticePhase::Kind::Live},
        {PracticePhase::starting(), false, "panel/app:key", PracticePhase::Kind::Starting},
        {PracticePhase::live(), true, "bar/app:key, level 25, sharing readable, front", PracticePhase::Kind::Idle},
        {PracticePhase::ending(), std::nullopt, "bar/app:B", PracticePhase::Kind::Ending},
        {PracticePhase::feedback(PracticeFeedback{}), std::nullopt, "bar/app:B", PracticePhase::Kind::Feedback},
        {PracticePhase::idle(), std::nullopt, "bar/app:B", PracticePhase::Kind::Idle},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.phase.kind()));
        build();
        restore(true);
        desktop->openApp(Section::Practice);
        practicePhase(c.phase);
        overlay->take();
        alerts->shown.clear();
        if (c.answer)
            alerts->answers.push_back(*c.answer);
        desktop->toggleSection(Section::Practice);
        settle();
        EXPECT_EQ(outcome(), c.outcome);
        EXPECT_EQ(desktop->practice().session().phase().kind(), c.after);
        if (c.answer) {
            // Fatal, because the next check indexes the first alert.
            ASSERT_EQ(alerts->shown.size(), 1);
            EXPECT_EQ(alerts->shown[0],
                      toolkit::Alert::question(toolkit::Alert::Style::Informational, "End practice?",
                                                  "Closing the panel ends this practice without feedback.",
                                                  "End practice", "Cancel"));
        } else {
            EXPECT_TRUE(alerts->shown.isEmpty());
        }
        reset();
    }
}

TEST_F(DesktopTransitionsTest, HomeButtonOpensPracticeWhileOneIsUnderWay)
{
    const struct {
        PracticePhase phase;
        Section opens;
    } cases[] = {{PracticePhase::starting(), Section::Practice}, {PracticePhase::live(), Section::Practice},
                 {PracticePhase::ending(), Section::Practice},   {PracticePhase::feedback(PracticeFeedback{}), Section::Home},
                 {PracticePhase::failed(PracticeFailure::connection()), Section::Home},       {PracticePhase::idle(), Section::Home}};
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.phase.kind()));
        build();
        restore(true);
        // Settings is left as the last section, so landing on Home or Practice is the toggle's
        // choice and not a section kept from before.
        desktop->openApp(Section::Settings);
        desktop->showBar();
        practicePhase(c.phase);
        desktop->toggleSection(Section::Home);
        EXPECT_EQ(desktop->mode(), DesktopMode::Panel);
        EXPECT_EQ(desktop->appPanel().section(), c.opens);
        reset();
    }
}

// What stands in the way of a live start from outside the bar; nothing is changed then.
TEST_F(DesktopTransitionsTest, StartLiveSessionOnlyWhenNothingStandsInTheWay)
{
    // arrange runs after the common start (signed in, main panel, Start hint), so a row states
    // only its obstacle. Practice feedback is no obstacle, unlike the three practice phases listed
    // before it.
    const struct {
        const char *name;
        std::function<void(DesktopTransitionsTest &)> arrange;
        bool starts;
    } cases[] = {
        {"free", [](DesktopTransitionsTest &) {}, true},
        {"signed out", [](DesktopTransitionsTest &t) { t.restore(false); }, false},
        {"update required", [](DesktopTransitionsTest &t) { t.requireUpdate(); }, false},
        {"connecting", [](DesktopTransitionsTest &t) { t.liveConnecting(); }, false},
        {"live", [](DesktopTransitionsTest &t) { t.liveLive(); }, false},
        {"ending", [](DesktopTransitionsTest &t) { t.liveEnding(); }, false},
        {"start pending", [](DesktopTransitionsTest &t) { t.desktop->live().startMeeting(); }, false},
        {"practice starting", [](DesktopTransitionsTest &t) { t.practicePhase(PracticePhase::starting()); }, false},
        {"practice live", [](DesktopTransitionsTest &t) { t.practicePhase(PracticePhase::live()); }, false},
        {"practice ending", [](DesktopTransitionsTest &t) { t.practicePhase(PracticePhase::ending()); }, false},
        {"practice feedback", [](DesktopTransitionsTest &t) { t.practicePhase(PracticePhase::feedback(PracticeFeedback{})); }, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        build();
        restore(true);
        desktop->openApp(Section::Home);
        desktop->setBarHint(BarHint::Start);
        c.arrange(*this);
        // In "start pending" a start is already on its way, so starting() is later compared with
        // this value and not with false.
        const bool wasStarting = desktop->live().starting();
        overlay->take();
        desktop->startLiveSession("coldcalling");
        if (c.starts) {
            EXPECT_EQ(outcome(), "bar/app:B");
            EXPECT_EQ(desktop->live().mode(), "coldcalling");
            EXPECT_EQ(desktop->defaults().string(DesktopController::kModeKey), "coldcalling");
            EXPECT_EQ(desktop->barHint(), std::nullopt);
            EXPECT_TRUE(desktop->live().starting());
        } else {
            // Still sales, with nothing stored under kModeKey: the refused call neither chose
            // coldcalling nor saved it.
            EXPECT_EQ(desktop->live().mode(), "sales");
            EXPECT_FALSE(desktop->defaults().contains(DesktopController::kModeKey));
            EXPECT_EQ(desktop->barHint(), BarHint::Start);
            EXPECT_EQ(desktop->live().starting(), wasStarting);
        }
        reset();
    }
}

} // namespace
