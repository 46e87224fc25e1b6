// The main panel's keys and closing over a real desktop controller on the fake service,
// with scripted alerts and a recording overlay; the key rule, the width rule and the
// router's pages as tables.
#include "tests/shell/DesktopFixture.h"

#include "Cadro/shell/AppPanelController.h"

using namespace cadro;
using namespace cadro::test;
using shell::AppPanelController;
using shell::PanelPage;
using Command = AppPanelController::KeyCommand;
using panel::AppRoute;

namespace cadro::shell {
// GoogleTest finds PrintTo by argument-dependent lookup, so it must stay in the namespace that
// encloses AppPanelController; in the test namespace a failed comparison would not find it. The
// section is printed for every kind, including escape and ignore.
inline void PrintTo(const AppPanelController::KeyCommand &c, std::ostream *os)
{
    *os << "KeyCommand(" << int(c.kind) << ", " << int(c.section) << ")";
}
} // namespace cadro::shell

namespace {

// The tests compare this whole alert with the one shown, so a change to its style, texts or button
// labels in the panel has to be made here too.
const toolkit::Alert kEndPractice = toolkit::Alert::question(
    toolkit::Alert::Style::Informational, "End practice?", "Closing the panel ends this practice without feedback.",
    "End practice", "Cancel");

// Each test starts with a signed-in user and the panel open on Home with no pages pushed. The
// scripted alerts and the recording overlay come from the base fixture.
class AppPanelControllerTest : public DesktopTest {
public:
    void SetUp() override
    {
        DesktopTest::SetUp();
        build();
        restore(true);
        desktop->openApp(Section::Home);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
        // panel that did not open.
        ASSERT_EQ(desktop->mode(), DesktopMode::Panel);
        // Discards the overlay calls made while opening, so that later checks see only what the
        // test itself caused.
        overlay->take();
    }

    AppPanelController &panel() { return desktop->panelController(); }
    panel::AppPanelModel &model() { return desktop->appPanel(); }
    // Returns what handleKey returns: true when the panel used the press, false when it passes on.
    bool escapeKey() { return panel().handleKey(Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b")); }
};

// commandFor is static, so the rule is checked without a desktop or a panel. Escape counts
// whatever modifiers are held. A digit needs Control, without Shift, Alt or Meta; the keypad flag
// makes no difference.
TEST(AppPanelKeys, EscapeAndControlDigitsAreTheOnlyCommands)
{
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        // The text decides before the key does: the plus key with "+2" selects Sessions, though
        // the key itself is no digit. The key is used only when the text is empty or a control
        // character, as for Key_2 with "". Other unusable text gets no such second chance, so
        // Key_2 with " 2" is ignored.
        QString text;
        Command command;
    } cases[] = {
        {Qt::Key_Escape, Qt::NoModifier, "\x1b", Command::escape()},
        {Qt::Key_Escape, Qt::ShiftModifier | ctrl | Qt::AltModifier, "", Command::escape()},
        {Qt::Key_1, ctrl, "1", Command::select(Section::Home)},
        {Qt::Key_2, ctrl, "2", Command::select(Section::Sessions)},
        {Qt::Key_3, ctrl, "3", Command::select(Section::Practice)},
        {Qt::Key_4, ctrl, "4", Command::select(Section::Setups)},
        {Qt::Key_5, ctrl, "5", Command::select(Section::Settings)},
        // X11 turns Control and a digit into a control character, or into nothing.
        {Qt::Key_3, ctrl, "\x1b", Command::select(Section::Practice)},
        {Qt::Key_2, ctrl, "", Command::select(Section::Sessions)},
        // The keypad's digits count; a sign is part of a number.
        {Qt::Key_4, ctrl | Qt::KeypadModifier, "4", Command::select(Section::Setups)},
        {Qt::Key_Plus, ctrl, "+2", Command::select(Section::Sessions)},
        {Qt::Key_6, ctrl, "6", Command::ignore()},
        {Qt::Key_0, ctrl, "0", Command::ignore()},
        {Qt::Key_Minus, ctrl, "-1", Command::ignore()},
        {Qt::Key_1, ctrl | Qt::ShiftModifier, "1", Command::ignore()},
        {Qt::Key_Exclam, ctrl | Qt::ShiftModifier, "!", Command::ignore()},
        {Qt::Key_1, ctrl | Qt::AltModifier, "1", Command::ignore()},
        {Qt::Key_1, ctrl | Qt::MetaModifier, "1", Command::ignore()},
        {Qt::Key_1, Qt::NoModifier, "1", Command::ignore()},
        {Qt::Key_1, Qt::MetaModifier, "1", Command::ignore()},
        {Qt::Key_A, ctrl, "\x01", Command::ignore()},
        {Qt::Key_2, ctrl, " 2", Command::ignore()},
        {Qt::Key_2, ctrl, "2 ", Command::ignore()},
        {Qt::Key_2, ctrl, "\u0662", Command::ignore()}, // a digit, but not a decimal one of ASCII
        {Qt::Key_Plus, ctrl, "+", Command::ignore()},
        {Qt::Key_9, ctrl, "99999999999999999999999", Command::ignore()},
    };
    for (const auto &c : cases) {
        // Several rows share a text and some texts are empty or unprintable, so the key code is
        // needed to tell which row failed.
        SCOPED_TRACE(c.text.toStdString() + " key " + std::to_string(c.key));
        EXPECT_EQ(AppPanelController::commandFor(c.key, c.modifiers, c.text), c.command);
    }
}

// 480 is a floor, not a fixed width: 300 is raised to 480, 480 stays, and 620 passes through
// unchanged.
TEST(AppPanelKeys, ThePanelIsAtLeast480Wide)
{
    EXPECT_EQ(AppPanelController::panelWidth(300), 480);
    EXPECT_EQ(AppPanelController::panelWidth(480), 480);
    EXPECT_EQ(AppPanelController::panelWidth(620), 620);
}

// The last route in the path gives the page its title, and the section gives it only when the path
// is empty. With the scenario editor and then the voices page pushed, the title is "Voices", not
// "Scenario" or "Practice".
TEST(AppPanelKeys, EverySectionAndRouteHasATitledPage)
{
    const struct {
        Section section;
        QList<AppRoute> path;
        const char *title;
    } cases[] = {
        {Section::Home, {}, "Home"},
        {Section::Sessions, {}, "Meetings"},
        {Section::Practice, {}, "Practice"},
        {Section::Setups, {}, "Templates"},
        {Section::Settings, {}, "Settings"},
        {Section::Sessions, {AppRoute::sessionDetail("m1", true)}, "Meeting"},
        {Section::Setups, {AppRoute::setupEditor(std::nullopt, "sales")}, "Meeting template"},
        {Section::Practice, {AppRoute::practiceScenarioEditor(std::nullopt), AppRoute::practiceVoices()}, "Voices"},
        {Section::Practice, {AppRoute::practiceScenarioEditor(QString("s1"))}, "Scenario"},
        {Section::Practice, {AppRoute::practicePersonalityEditor(std::nullopt)}, "Buyer personality"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.title);
        const PanelPage page = PanelPage::of(c.section, c.path, QStringLiteral("k"));
        EXPECT_EQ(page.title, c.title);
        EXPECT_EQ(page.section, c.section);
        EXPECT_EQ(page.hasRoute, !c.path.isEmpty());
        // QList::last() must not be called on an empty list, so the route is compared only where
        // one was pushed.
        if (!c.path.isEmpty()) {
            EXPECT_EQ(page.route, c.path.last());
        }
    }
}

// Escape pops one page at a time, backwards, and closes once nothing is left; no question
// without a practice.
TEST_F(AppPanelControllerTest, EscapePopsThenCloses)
{
    // Pushing does not show which way the pages move, so the direction is set to forward by hand.
    // The -1 found after Escape can then only come from the pop.
    model().setDirection(1);
    model().push(AppRoute::sessionDetail("m1"));
    model().push(AppRoute::practiceVoices());
    EXPECT_EQ(panel().currentPage().key, "practice-voices");

    // A pop takes effect within the call, so the path is checked without settling. Closing,
    // further down, is checked only after settle().
    EXPECT_TRUE(escapeKey());
    EXPECT_EQ(model().path(), QList<AppRoute>{AppRoute::sessionDetail("m1")});
    EXPECT_EQ(model().direction(), -1);
    EXPECT_EQ(desktop->mode(), DesktopMode::Panel);

    model().setDirection(1);
    // Calls escape() directly to show that it pops in the same way as the key press does.
    panel().escape();
    EXPECT_TRUE(model().path().isEmpty());
    EXPECT_EQ(model().direction(), -1);
    EXPECT_EQ(desktop->mode(), DesktopMode::Panel);

    EXPECT_TRUE(escapeKey());
    settle();
    EXPECT_EQ(desktop->mode(), DesktopMode::Bar);
    EXPECT_EQ(model().section(), Section::Home); // the panel reopens where it was
    EXPECT_TRUE(alerts->shown.isEmpty());
}

// Closing while a practice is starting or live raises the panel and asks; "Cancel" keeps
// everything (the key press is still used), "End practice" stops the practice and shows
// the bar. Ending, feedback, failed and idle close at once.
TEST_F(AppPanelControllerTest, ClosingOverAPracticeAsksWhileItStartsOrIsLive)
{
    // Each row gives the phase at the time of closing, the scripted answer, and the mode and phase
    // expected afterwards. Only a confirmed close changes the phase, to idle; ending, feedback and
    // failed are left as they were although the panel closes.
    const struct {
        PracticePhase phase;
        std::optional<bool> answer; // none: no question
        DesktopMode mode;
        PracticePhase::Kind after;
    } cases[] = {
        {PracticePhase::starting(), false, DesktopMode::Panel, PracticePhase::Kind::Starting},
        {PracticePhase::live(), false, DesktopMode::Panel, PracticePhase::Kind::Live},
        {PracticePhase::starting(), true, DesktopMode::Bar, PracticePhase::Kind::Idle},
        {PracticePhase::live(), true, DesktopMode::Bar, PracticePhase::Kind::Idle},
        {PracticePhase::ending(), std::nullopt, DesktopMode::Bar, PracticePhase::Kind::Ending},
        {PracticePhase::feedback(PracticeFeedback{}), std::nullopt, DesktopMode::Bar, PracticePhase::Kind::Feedback},
        {PracticePhase::failed(PracticeFailure::connection()), std::nullopt, DesktopMode::Bar, PracticePhase::Kind::Failed},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(int(c.phase.kind())) + (c.answer && *c.answer ? " confirmed" : ""));
        // The case before may have left the bar showing, so the panel is opened again for each
        // row.
        desktop->openApp(Section::Practice);
        practicePhase(c.phase);
        // Opening the panel also reaches the overlay. Without this the first recorded call might
        // belong to the opening and say nothing about the order of raising and asking.
        overlay->take();
        alerts->shown.clear();
        // An answer is queued only where a question is expected; one left over would be used up by
        // a later row.
        if (c.answer)
            alerts->answers.push_back(*c.answer);

        EXPECT_TRUE(escapeKey());
        settle();
        EXPECT_EQ(desktop->mode(), c.mode);
        EXPECT_EQ(desktop->practice().session().phase().kind(), c.after);
        EXPECT_EQ(model().section(), Section::Practice);
        if (c.answer) {
            EXPECT_EQ(alerts->shown, QList<toolkit::Alert>{kEndPractice});
            // Stops the test before first() is called on an empty list.
            ASSERT_FALSE(overlay->calls.isEmpty());
            EXPECT_EQ(overlay->calls.first(), "key"); // raised before the question
        } else {
            EXPECT_TRUE(alerts->shown.isEmpty());
        }
        // Ends the practice by hand, so that the next row does not open the panel over one that is
        // still starting or live.
        practicePhase(PracticePhase::idle());
    }
}

// The close button asks the same question and never pops a page.
TEST_F(AppPanelControllerTest, CloseNeverPops)
{
    // A page is pushed first so that close() has something it could wrongly pop. No answer is
    // scripted, and the panel staying open shows that the question then counts as refused.
    model().setDirection(1);
    model().push(AppRoute::practiceVoices());
    practicePhase(PracticePhase::starting());
    panel().close();
    settle();
    EXPECT_EQ(alerts->shown, QList<toolkit::Alert>{kEndPractice});
    // Escape in the same state would have popped this page and asked nothing.
    EXPECT_EQ(model().path().size(), 1);
    EXPECT_EQ(desktop->mode(), DesktopMode::Panel);
    practicePhase(PracticePhase::idle());
}

TEST_F(AppPanelControllerTest, ControlDigitsSwitchSectionsAndOtherPressesPassOn)
{
    EXPECT_TRUE(panel().handleKey(Qt::Key_3, Qt::ControlModifier, "3"));
    EXPECT_EQ(model().section(), Section::Practice);

    // Back to the meetings list from a meeting's page in it: forward.
    model().select(Section::Sessions);
    // The direction is forward for the push and then backward, so that the 1 expected after the
    // key press must have been set by the press. Selecting the section that is already showing
    // still clears its path.
    model().setDirection(1);
    model().push(AppRoute::sessionDetail("m1"));
    model().setDirection(-1);
    EXPECT_TRUE(panel().handleKey(Qt::Key_2, Qt::ControlModifier, "2"));
    EXPECT_TRUE(model().path().isEmpty());
    EXPECT_EQ(model().section(), Section::Sessions);
    EXPECT_EQ(model().direction(), 1);

    // A held key's repeats do nothing and pass on.
    EXPECT_FALSE(panel().handleKey(Qt::Key_3, Qt::ControlModifier, "3", true));
    // The path is empty here, so an Escape that counted would go on to close the panel rather than
    // pop a page.
    EXPECT_FALSE(panel().handleKey(Qt::Key_Escape, Qt::NoModifier, "\x1b", true));
    EXPECT_EQ(model().section(), Section::Sessions);
    EXPECT_EQ(desktop->mode(), DesktopMode::Panel);

    const struct {
        int key;
        int modifiers;
        const char *text;
    } ignored[] = {{Qt::Key_6, Qt::ControlModifier, "6"},
                   {Qt::Key_0, Qt::ControlModifier, "0"},
                   {Qt::Key_1, Qt::ControlModifier | Qt::ShiftModifier, "1"},
                   {Qt::Key_1, Qt::NoModifier, "1"}};
    // Returning false is not enough: the section and mode are checked after each press, so a press
    // that passes on but also acts is caught.
    for (const auto &press : ignored) {
        EXPECT_FALSE(panel().handleKey(press.key, press.modifiers, press.text)) << press.text;
        EXPECT_EQ(model().section(), Section::Sessions);
        EXPECT_EQ(desktop->mode(), DesktopMode::Panel);
    }
}

} // namespace
