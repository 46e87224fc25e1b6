// The templates page's object over a signed-in desktop on the fake service: the mode it
// shows, its rows, the editor it opens, and deleting.
#include "Cadro/setups/SetupsSectionModel.h"
#include "SetupsFixture.h"

using namespace cadro;
using namespace cadro::test;
using cadro::panel::AppRoute;
using cadro::setups::SetupsSectionModel;

namespace {

// Only wires the model to the panel and the page context; no templates are loaded until a test
// calls section.load() or loadPanel().
class SetupsSectionTest : public SetupsTest {
protected:
    void SetUp() override
    {
        SetupsTest::SetUp();
        // The order counts: tests pick c1 as index 1 and s2 as index 2 of the unfiltered list. s1
        // has no name and five goals, to bring out the substitute title and the "+2" tag.
        templates = {templateJson("s1", "", "sales", {"A", "B", "C", "D", "E"}, "Product\nPayroll\n\nClients\nSmall firms"),
                     templateJson("c1", "Call", "coldcalling", {"M"}),
                     templateJson("s2", "Demo", "sales")};
        section.setPanel(&panel());
        section.setAppContext(context.get(), context.get(), alerts);
    }
    void TearDown() override
    {
        // Deletions and reloads run on after the call that starts them, so requests still in
        // flight are let finish before the desktop goes away.
        EXPECT_TRUE(waitForNetworkIdle(desktop->network()));
        SetupsTest::TearDown();
    }

    QStringList visibleIDs() const
    {
        // Keeps the order shown, so comparisons check the sorting as well as the mode filter.
        QStringList ids;
        for (const setups::SetupRowText &row : section.visibleSetups())
            ids.append(row.id());
        return ids;
    }

    SetupsSectionModel section;
};

TEST_F(SetupsSectionTest, FollowsTheBarsModeUntilATabIsChosen)
{
    desktop->live().setMode("sales");
    EXPECT_EQ(section.currentMode(), "sales");
    EXPECT_TRUE(section.visibleSetups().isEmpty()); // nothing loaded yet
    // Returns before the reply is in, hence the wait on the panel's cache before any row is read.
    section.load();
    ASSERT_TRUE(waitUntil([&] { return panel().hasSetups(); }));
    EXPECT_EQ(visibleIDs(), (QStringList{"s1", "s2"}));
    const setups::SetupRowText first = section.visibleSetups().first();
    EXPECT_EQ(first.title, "Untitled template");
    EXPECT_EQ(first.tags, (QStringList{"A", "B", "C", "+2"}));
    EXPECT_EQ(first.preview, QStringLiteral("Payroll \u00B7 Small firms"));
    EXPECT_EQ(first.usage, QStringLiteral("Used 0\u00D7"));

    desktop->live().setMode("coldcalling");
    EXPECT_EQ(section.currentMode(), "coldcalling");
    EXPECT_EQ(visibleIDs(), QStringList{"c1"});

    // A chosen tab wins over the bar and leaves it alone.
    section.selectMode("sales");
    EXPECT_EQ(section.currentMode(), "sales");
    EXPECT_EQ(desktop->live().mode(), "coldcalling");
    // The bar moves away and back and ends on cold call, the opposite of the chosen tab, so a
    // section that still followed it would be caught.
    desktop->live().setMode("sales");
    desktop->live().setMode("coldcalling");
    EXPECT_EQ(section.currentMode(), "sales");
}

TEST_F(SetupsSectionTest, TheEmptyStateNamesTheMode)
{
    // Replaces the three templates from SetUp before the first load asks for them.
    templates = {};
    desktop->live().setMode("coldcalling");
    section.load();
    ASSERT_TRUE(waitUntil([&] { return panel().hasSetups(); }));
    EXPECT_TRUE(section.visibleSetups().isEmpty());
    EXPECT_EQ(section.emptyTitle(), "No Cold call templates yet");
}

TEST_F(SetupsSectionTest, OpensTheEditorForANewTemplateOrARowInItsOwnMode)
{
    loadPanel();
    desktop->live().setMode("sales");
    // The tab now differs from the bar's sales mode, so the route below shows that a new template
    // takes its mode from the tab.
    section.selectMode("coldcalling");
    section.newTemplate();
    EXPECT_EQ(panel().path(), QList<AppRoute>{AppRoute::setupEditor(std::nullopt, "coldcalling")});
    EXPECT_EQ(panel().direction(), 1);
    // Clears the first editor route; otherwise the next path would hold two entries and not match
    // the single one expected.
    panel().pop();

    section.selectMode("sales");
    // The sales tab is showing, so "coldcalling" in the route can only come from the template
    // itself.
    section.openEditor(panel().setups()->at(1)); // the cold-call template
    EXPECT_EQ(panel().path(), QList<AppRoute>{AppRoute::setupEditor(QString("c1"), "coldcalling")});
    EXPECT_EQ(desktop->live().mode(), "sales");
}

TEST_F(SetupsSectionTest, AFailedDeletionKeepsTheRowAndSaysWhy)
{
    loadPanel();
    desktop->live().setMode("sales");
    const SavedSetup untitled = panel().setups()->first();

    alerts->answers = {false};
    section.confirmDelete(untitled);
    ASSERT_TRUE(waitUntil([&] { return alerts->shown.size() == 1; }));
    // The question quotes the stored name, so an unnamed template gives empty quotation marks and
    // not the substitute title.
    EXPECT_EQ(alerts->shown.first().informative,
              QStringLiteral("\u201C\u201D will be removed. Past meetings keep their summaries."));

    alerts->answers = {true};
    service.enqueue("DELETE", "/saved-setups/s1", FakeReply::error(500, "Server down"));
    // The load above has already fetched the list, so the later check compares against this count
    // and not against zero.
    const int fetches = service.requestCount("GET", "/saved-setups");
    section.confirmDelete(untitled);
    ASSERT_TRUE(waitUntil([&] { return !section.deleteError().isEmpty(); }));
    EXPECT_EQ(section.deleteError(), "Server down");
    EXPECT_EQ(visibleIDs(), (QStringList{"s1", "s2"}));
    // Without this wait a reload that was merely late would go unnoticed by the count below.
    ASSERT_TRUE(waitForNetworkIdle(desktop->network()));
    EXPECT_EQ(service.requestCount("GET", "/saved-setups"), fetches); // the bar was not reloaded

    // Cancelling the next deletion clears the old line; nothing else changes.
    alerts->answers = {false};
    section.confirmDelete(untitled);
    // Checked without waiting, so the old error has to be cleared before confirmDelete first gives
    // up control.
    EXPECT_EQ(section.deleteError(), "");
}

TEST_F(SetupsSectionTest, ADeletionRemovesTheRowAndReloadsTheBar)
{
    loadPanel();
    desktop->live().setMode("sales");
    const int fetches = service.requestCount("GET", "/saved-setups");
    alerts->answers = {true};
    service.enqueue("DELETE", "/saved-setups/s2", FakeReply{204, {}});
    section.confirmDelete(panel().setups()->at(2));
    // The fake service's list still contains s2, so the row must go through the removal itself; a
    // fresh fetch would bring it back.
    ASSERT_TRUE(waitUntil([&] { return visibleIDs() == QStringList{"s1"}; }));
    ASSERT_TRUE(waitUntil([&] { return service.requestCount("GET", "/saved-setups") == fetches + 1; }));
    EXPECT_EQ(section.deleteError(), "");
}

} // namespace
