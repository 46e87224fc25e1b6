// The idle bar's row: its section and shortcut buttons with the lit one, the "Start"
// button, and the two reloads of the template catalogue.
#include "tests/overlay/OverlayFixture.h"

#include "Cadro/overlay/IdleBarPresenter.h"

#include <QAbstractItemModelTester>

using namespace cadro;
using namespace cadro::test;
using overlay::BarSectionModel;
using overlay::IdleBarPresenter;

namespace {

// A row of one of the bar's models, cut down to what these tests compare, so that a whole model
// can be checked against a literal list with one EXPECT_EQ.
struct Button {
    Section section;
    bool active;
    bool operator==(const Button &) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in Button's namespace. A
// failed comparison then prints the section's number, with a star when the button is lit.
void PrintTo(const Button &b, std::ostream *os) { *os << int(b.section) << (b.active ? "*" : ""); }

// Reads the rows through index() and the data roles, as a view does, so the list keeps the order
// of the buttons.
QList<Button> buttons(QAbstractItemModel *model)
{
    QList<Button> result;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        result.append({Section(index.data(BarSectionModel::SectionRole).toInt()),
                       index.data(BarSectionModel::ActiveRole).toBool()});
    }
    return result;
}

// SetUp() builds the desktop but no bar: a test first restores the session if it needs one and
// then calls makeBar(), so the presenter meets a desktop that is ready.
class IdleBarTest : public OverlayTest {
public:
    void SetUp() override
    {
        OverlayTest::SetUp();
        build();
    }
    void TearDown() override
    {
        // The presenter was given a plain pointer to the desktop, so it goes before the base class
        // settles and takes down the controller.
        bar.reset();
        OverlayTest::TearDown();
    }
    void makeBar()
    {
        bar = std::make_unique<IdleBarPresenter>();
        // The testers check the models' signals against their rows and abort the run on a
        // mismatch. They are attached before setDesktop(), so that rows changed by it are checked
        // too, and as children of the bar they are deleted with it.
        new QAbstractItemModelTester(bar->sectionButtons(), QAbstractItemModelTester::FailureReportingMode::Fatal,
                                     bar.get());
        new QAbstractItemModelTester(bar->shortcuts(), QAbstractItemModelTester::FailureReportingMode::Fatal,
                                     bar.get());
        bar->setDesktop(desktop.get());
    }
    // A load asks for the options and for the saved templates; counting the first of the two
    // requests counts the loads.
    int catalogueLoads() const { return service.requestCount("GET", "/setup-options"); }

    std::unique_ptr<IdleBarPresenter> bar;
};

// The cases run in turn on one desktop, so each also checks the change from the one before.
// Between the last two the panel stays on Setups and only the shortcut appears: the light has to
// move from Home, which stands in for a section without a button, to the new one.
TEST_F(IdleBarTest, LitButtonFollowsThePanel)
{
    restore(true);
    makeBar();
    const std::optional<Section> none;
    const struct {
        const char *name;
        bool shortcut; // Meeting templates on the bar
        std::optional<Section> panel; // the section the panel opens on; none: the bar
        QList<Button> sections, shortcuts;
    } cases[] = {
        {"bar", false, none, {{Section::Sessions, false}, {Section::Practice, false}}, {{Section::Home, false}}},
        {"bar with shortcut", true, none, {{Section::Sessions, false}, {Section::Practice, false}},
         {{Section::Home, false}, {Section::Setups, false}}},
        {"meetings", false, Section::Sessions, {{Section::Sessions, true}, {Section::Practice, false}},
         {{Section::Home, false}}},
        {"practice", true, Section::Practice, {{Section::Sessions, false}, {Section::Practice, true}},
         {{Section::Home, false}, {Section::Setups, false}}},
        {"settings lights home", true, Section::Settings, {{Section::Sessions, false}, {Section::Practice, false}},
         {{Section::Home, true}, {Section::Setups, false}}},
        {"templates without shortcut", false, Section::Setups,
         {{Section::Sessions, false}, {Section::Practice, false}}, {{Section::Home, true}}},
        {"templates", true, Section::Setups, {{Section::Sessions, false}, {Section::Practice, false}},
         {{Section::Home, false}, {Section::Setups, true}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        desktop->toggleBarShortcut(Section::Setups, c.shortcut);
        if (c.panel)
            desktop->openApp(*c.panel);
        else
            desktop->showBar();
        EXPECT_EQ(buttons(bar->sectionButtons()), c.sections);
        EXPECT_EQ(buttons(bar->shortcuts()), c.shortcuts);
    }

    // Onboarding in the panel lights nothing.
    desktop->showOnboarding(std::nullopt);
    // The last case left the shortcut on the bar and its button lit, so both rows must stay while
    // the light goes out.
    EXPECT_EQ(buttons(bar->shortcuts()), (QList<Button>{{Section::Home, false}, {Section::Setups, false}}));
}

TEST_F(IdleBarTest, ButtonsShowTheBarsTitlesSymbolsAndTips)
{
    makeBar();
    // Without this the shortcuts have only the Home row, and row 1 of the last case would not
    // exist.
    desktop->toggleBarShortcut(Section::Setups, true);
    const struct {
        QAbstractItemModel *model;
        int row;
        QString title, symbol, activeSymbol, toolTip;
    } cases[] = {
        {bar->sectionButtons(), 0, "Meetings", "clock.arrow.circlepath", "clock.arrow.circlepath",
         "Your past meetings and their summaries"},
        {bar->sectionButtons(), 1, "Practice", "bubble.left.and.bubble.right", "bubble.left.and.bubble.right.fill",
         "Rehearse a call with an AI buyer"},
        {bar->shortcuts(), 0, "Home", "house", "house.fill", "Home"},
        {bar->shortcuts(), 1, "Meeting templates", "slider.horizontal.3", "slider.horizontal.3",
         "Meeting templates"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        const QModelIndex index = c.model->index(c.row, 0);
        EXPECT_EQ(index.data(BarSectionModel::TitleRole).toString(), c.title);
        EXPECT_EQ(index.data(BarSectionModel::SymbolRole).toString(), c.symbol);
        EXPECT_EQ(index.data(BarSectionModel::ActiveSymbolRole).toString(), c.activeSymbol);
        EXPECT_EQ(index.data(BarSectionModel::ToolTipRole).toString(), c.toolTip);
        // A name can match the list above and still be unknown to the symbol table, so both names
        // have to lead to a resource.
        EXPECT_FALSE(toolkit::SymbolTable::resourceFor(c.symbol).isEmpty());
        EXPECT_FALSE(toolkit::SymbolTable::resourceFor(c.activeSymbol).isEmpty());
    }
}

TEST_F(IdleBarTest, ShortcutsComeAndGoOneRowAtATime)
{
    restore(true);
    makeBar();
    QSignalSpy inserted(bar->shortcuts(), &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(bar->shortcuts(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(bar->shortcuts(), &QAbstractItemModel::dataChanged);
    // A reset could also end in the right rows, but it makes a view rebuild its buttons; the count
    // has to stay 0 to the end.
    QSignalSpy reset(bar->shortcuts(), &QAbstractItemModel::modelReset);

    desktop->toggleBarShortcut(Section::Setups, true);
    ASSERT_EQ(inserted.count(), 1);
    // Argument 1 of rowsInserted is the first new row: Home keeps row 0 and the shortcut goes in
    // at 1.
    EXPECT_EQ(inserted.at(0).at(1).toInt(), 1);
    desktop->openApp(Section::Setups);
    EXPECT_EQ(buttons(bar->shortcuts()), (QList<Button>{{Section::Home, false}, {Section::Setups, true}}));
    EXPECT_EQ(changed.count(), 1);

    // Removing the lit shortcut lights Home in its place.
    desktop->toggleBarShortcut(Section::Setups, false);
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.at(0).at(1).toInt(), 1);
    EXPECT_EQ(buttons(bar->shortcuts()), (QList<Button>{{Section::Home, true}}));
    EXPECT_EQ(reset.count(), 0);
}

TEST_F(IdleBarTest, SectionButtonsOpenAndCloseThePanel)
{
    restore(true);
    makeBar();
    bar->toggleSection(Section::Sessions);
    EXPECT_EQ(desktop->mode(), DesktopMode::Panel);
    EXPECT_EQ(desktop->appPanel().section(), Section::Sessions);
    // With the panel open on another section a press switches it over; only a press on the section
    // already shown closes it.
    bar->toggleSection(Section::Practice);
    EXPECT_EQ(desktop->appPanel().section(), Section::Practice);
    bar->toggleSection(Section::Practice);
    EXPECT_TRUE(waitUntil([&] { return desktop->mode() == DesktopMode::Bar; }));

    // Home, lit for a section without a button of its own, closes the panel.
    desktop->openApp(Section::Settings);
    bar->toggleSection(Section::Home);
    EXPECT_TRUE(waitUntil([&] { return desktop->mode() == DesktopMode::Bar; }));
    bar->toggleSection(Section(99)); // no such section
    EXPECT_EQ(desktop->mode(), DesktopMode::Bar);
}

TEST_F(IdleBarTest, StartWaitsForPracticeButNotForItsTooltip)
{
    restore(true);
    makeBar();
    const struct {
        PracticePhase phase;
        bool enabled;
        QString tip;
    } cases[] = {
        {PracticePhase::idle(), true, "Start a meeting"},
        {PracticePhase::starting(), false, "Finish your practice first"},
        {PracticePhase::live(), false, "Finish your practice first"},
        {PracticePhase::ending(), false, "Finish your practice first"},
        {PracticePhase::feedback(PracticeFeedback{}), true, "Start a meeting"},
        {PracticePhase::failed(PracticeFailure::connection()), true, "Start a meeting"},
    };
    QSignalSpy changed(bar.get(), &IdleBarPresenter::startEnabledChanged);
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.phase.kind()));
        changed.clear();
        const bool before = bar->startEnabled();
        practicePhase(c.phase);
        // The signal is due only when the value flips: idle to starting gives one, starting to
        // live none, ending to feedback one, feedback to failed none.
        EXPECT_EQ(changed.count(), before == c.enabled ? 0 : 1);
        EXPECT_EQ(bar->startEnabled(), c.enabled);
        EXPECT_EQ(bar->startToolTip(), c.tip);
    }

    // A disabled press does nothing, not even to the coach mark.
    desktop->setBarHint(BarHint::Start);
    practicePhase(PracticePhase::live());
    bar->start();
    EXPECT_FALSE(desktop->live().starting());
    EXPECT_EQ(desktop->barHint(), BarHint::Start);

    // While a start runs the button is off, its tooltip unchanged.
    practicePhase(PracticePhase::idle());
    bar->start();
    // Checked without a wait: start() has to raise starting() before it returns, so that the
    // button is off at once.
    EXPECT_TRUE(desktop->live().starting());
    EXPECT_FALSE(bar->startEnabled());
    EXPECT_EQ(bar->startToolTip(), "Start a meeting");
    ASSERT_TRUE(waitUntil([&] { return !desktop->live().starting(); }));
    EXPECT_TRUE(bar->startEnabled());
}

TEST_F(IdleBarTest, StartClearsTheCoachMarkBeforeTheChecks)
{
    restore(true);
    makeBar();
    desktop->setBarHint(BarHint::Start);
    // Both starting values are wrong on purpose: if barHintChanged never comes, -1 and true fail
    // the checks below.
    qsizetype alertsAtClear = -1;
    bool startingAtClear = true;
    // Connected after the mark was set, so that setting it is not recorded. The handler keeps the
    // alert count and the starting flag as they are when the mark goes, which could not be told
    // afterwards.
    QObject::connect(desktop.get(), &shell::DesktopController::barHintChanged, desktop.get(), [&] {
        alertsAtClear = alerts->shown.size();
        startingAtClear = desktop->live().starting();
    });

    bar->start(); // the consent question follows, and is declined
    EXPECT_EQ(alertsAtClear, 0);
    EXPECT_FALSE(startingAtClear);
    EXPECT_EQ(desktop->barHint(), std::nullopt);
    ASSERT_TRUE(waitUntil([&] { return !desktop->live().starting(); }));
    ASSERT_EQ(alerts->shown.size(), 1);
    EXPECT_EQ(alerts->shown.at(0).message, "Before you start");
    EXPECT_EQ(livePhase(), LivePhase::Kind::Idle);
}

TEST_F(IdleBarTest, CatalogueReloadsWhenTheRowAppearsAndWhenTheBarReturns)
{
    restore(true);
    makeBar();
    // Waits the requests out, so that a count is final before it is compared. A failed ASSERT_TRUE
    // in here leaves only the lambda, not the test.
    const auto settle = [&] { ASSERT_TRUE(waitForNetworkIdle(desktop->network())); };

    // The mode the row finds, and changes while it is not shown, start nothing.
    desktop->hideBar();
    desktop->showBar();
    settle();
    EXPECT_EQ(catalogueLoads(), 0);

    bar->setShown(true);
    settle();
    EXPECT_EQ(catalogueLoads(), 1);

    // The loads are running totals, from the 1 of setShown(true) above. A step adds one when the
    // bar returns while the row is shown, or when the row itself appears: closing the panel makes
    // 2, showing the hidden bar 3, the row's return 4. Opening the panel, hiding the bar and
    // changes made with the row away add nothing.
    const struct {
        const char *name;
        std::function<void()> change;
        int loads;
    } steps[] = {
        {"panel opens", [&] { desktop->openApp(Section::Home); }, 1},
        {"panel closes", [&] { desktop->showBar(); }, 2},
        {"bar hides", [&] { desktop->hideBar(); }, 2},
        {"bar shows", [&] { desktop->showBar(); }, 3},
        {"row leaves", [&] { bar->setShown(false); }, 3},
        {"bar comes back unseen", [&] { desktop->hideBar(); desktop->showBar(); }, 3},
        {"row returns", [&] { bar->setShown(true); }, 4},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        settle();
        EXPECT_EQ(catalogueLoads(), step.loads);
    }
}

} // namespace

namespace {

// The load that the row starts has to run on in the live controller, so that deleting the
// presenter in mid-request does not stop it.
TEST_F(IdleBarTest, ReloadOutlivesTheRow)
{
    restore(true);
    service.enqueue("GET", "/setup-options",
                    FakeReply::json(200, QJsonObject{{"languages", QJsonArray{option("en-US")}}}));
    service.enqueue("GET", "/saved-setups", FakeReply::json(200, QJsonArray{setup("s1", "sales", "Demo", 2)}));
    makeBar();
    bar->setShown(true);
    bar.reset(); // the row leaves before the answers come
    ASSERT_TRUE(waitUntil([&] { return desktop->live().setups().size() == 1; }));
    EXPECT_TRUE(desktop->live().hasOptions());
}

} // namespace
