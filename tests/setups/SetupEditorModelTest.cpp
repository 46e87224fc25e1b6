// The template editor over a signed-in desktop on the fake service: filling the form once,
// saving and deleting with their effects on the panel, the bar and the live mode.
#include "Cadro/setups/SetupEditorModel.h"
#include "SetupsFixture.h"

#include <QSignalSpy>

using namespace cadro;
using namespace cadro::test;
using cadro::panel::AppRoute;
using cadro::setups::SetupEditorModel;

namespace {

// Helpers that bring an editor to the state of an open page and wait for what it starts. A test
// fills `templates` before it calls editor(), because an editor on an existing id fills its form
// from that list.
class SetupEditorTest : public SetupsTest {
protected:
    // An editor on `route`, pushed on the panel as the router would show it, loaded.
    std::unique_ptr<SetupEditorModel> editor(const AppRoute &route, bool load = true)
    {
        // The panel, the context and the route are all in place before load(), which depends on
        // them. The route is also pushed, because a successful save or deletion goes back by
        // removing it from the panel's path.
        auto model = std::make_unique<SetupEditorModel>();
        model->setPanel(&panel());
        model->setAppContext(context.get(), context.get(), alerts);
        model->setRoute(route);
        panel().push(route);
        if (load) {
            model->load();
            // EXPECT and not ASSERT, since googletest's ASSERT macros return without a value and
            // do not compile in a function that returns one.
            EXPECT_TRUE(waitUntil([&] { return model->loaded(); }));
        }
        return model;
    }

    // True means that the save has ended and the network is quiet, not that the save succeeded: a
    // refused save returns true as well, so tests read error() to tell them apart. The quiet
    // network matters because the lists may still be reloading after the template is stored.
    bool saved(SetupEditorModel &model)
    {
        model.save();
        return waitUntil([&] { return !model.saving() && networkIdle(); });
    }
    bool networkIdle() { return waitForNetworkIdle(desktop->network()); }

    QJsonObject lastBody(const char *method, const QString &path) const
    {
        // Without a request the result is an empty object, the same as for an empty body, so a
        // test that expects no request must count requests instead.
        const auto requests = service.requests(method, path);
        return requests.isEmpty() ? QJsonObject{} : requests.last().json().toObject();
    }
};

TEST_F(SetupEditorTest, FillsTheFormOnceAndKeepsWhatTheUserTyped)
{
    // The stored context is a row of blocks separated by blank lines, each with a title line above
    // its text. "Product\nPayroll" thus fills the product field and "Clients\nSmall firms" the
    // clients field.
    templates = {templateJson("t1", "Intro", "sales", {"A"}, "Product\nPayroll\n\nClients\nSmall firms")};
    auto model = editor(AppRoute::setupEditor(QString("t1"), "sales"));
    EXPECT_FALSE(model->isNew());
    EXPECT_EQ(model->name(), "Intro");
    EXPECT_EQ(model->product(), "Payroll");
    EXPECT_EQ(model->clients(), "Small firms");
    EXPECT_EQ(model->goalHint(), "1/3 selected");
    EXPECT_EQ(model->error(), "");

    model->setName("Typed");
    // The panel now holds a newer version without any context. A form filled a second time would
    // lose both the typed name and "Payroll".
    templates = {templateJson("t1", "Changed elsewhere", "sales")};
    loadPanel();
    model->load();
    ASSERT_TRUE(networkIdle());
    EXPECT_EQ(model->name(), "Typed");
    EXPECT_EQ(model->product(), "Payroll");
}

TEST_F(SetupEditorTest, AnUnknownIdShowsAnEmptySalesFormThatStillActsOnTheId)
{
    // The route asks for a cold call, but with no template found the form falls back to sales. The
    // id is kept, so the editor is not a new template and saving sends a PATCH to that id.
    auto model = editor(AppRoute::setupEditor(QString("gone"), "coldcalling"));
    EXPECT_TRUE(model->loaded());
    EXPECT_EQ(model->error(), "This template no longer exists.");
    EXPECT_EQ(model->mode(), "sales");
    EXPECT_EQ(model->name(), "");

    // A name alone passes the local check, with no goal and no context, so the request is really
    // sent and the error shown afterwards is the server's.
    model->setName("Back");
    service.enqueue("PATCH", "/saved-setups/gone", FakeReply::error(404, "Not found"));
    ASSERT_TRUE(saved(*model));
    EXPECT_EQ(model->error(), "Not found");
}

TEST_F(SetupEditorTest, OpenedWhileThePanelLoadsItFillsAsThatLoadEnds)
{
    templates = {templateJson("t1", "Intro", "sales")};
    const auto held = service.enqueueHeld("GET", "/saved-setups", FakeReply::json(200, templates));
    panel().startSetupsLoad();
    // The panel's request must have arrived before the editor loads. The editor then joins that
    // load instead of starting its own, which the final count of one request confirms.
    ASSERT_TRUE(held->waitForArrivals(1));
    auto model = editor(AppRoute::setupEditor(QString("t1"), "sales"), false);
    model->load();
    EXPECT_FALSE(model->loaded());
    held->release();
    ASSERT_TRUE(waitUntil([&] { return model->loaded(); }));
    EXPECT_EQ(model->name(), "Intro");
    EXPECT_EQ(service.requestCount("GET", "/saved-setups"), 1);
}

TEST_F(SetupEditorTest, ACreatedTemplateBecomesTheLiveChoiceAndThePageGoesBack)
{
    loadPanel();
    // The live mode starts as sales, so the later switch to coldcalling can only come from the
    // save.
    desktop->live().setMode("sales");
    auto model = editor(AppRoute::setupEditor(std::nullopt, "coldcalling"));
    EXPECT_TRUE(model->isNew());
    EXPECT_EQ(model->mode(), "coldcalling");
    EXPECT_EQ(model->goalHint(), "");
    model->setProspect(" Ann ");
    // The name stays empty and is taken from the first goal, "M", when saving. The prospect is
    // trimmed, so " Ann " becomes "Prospect: Ann" in the context.
    model->toggleGoal("M");
    const int fetches = service.requestCount("GET", "/saved-setups");
    service.enqueue("POST", "/saved-setups",
                    FakeReply::json(200, templateJson("c1", "M", "coldcalling", {"M"}, "Prospect: Ann")));
    // The new template has to be in the list as well as in the POST reply, because the bar reloads
    // the list and finds the current setup "c1" there.
    templates = {templateJson("c1", "M", "coldcalling", {"M"}, "Prospect: Ann")};
    ASSERT_TRUE(saved(*model));

    EXPECT_EQ(lastBody("POST", "/saved-setups"),
              (QJsonObject{{"name", "M"}, {"mode", "coldcalling"}, {"goals", QJsonArray{"M"}}, {"context", "Prospect: Ann"}}));
    ASSERT_EQ(context->liveModes.size(), 1);
    EXPECT_EQ(context->liveModes.first(), std::make_pair(QString("coldcalling"), std::optional<QString>("c1")));
    EXPECT_EQ(desktop->live().mode(), "coldcalling");
    EXPECT_EQ(panel().setupsMode(), std::optional<QString>("coldcalling"));
    EXPECT_GT(service.requestCount("GET", "/saved-setups"), fetches); // the bar reloaded
    ASSERT_TRUE(desktop->live().currentSetup().has_value());
    EXPECT_EQ(desktop->live().currentSetup()->id, "c1");
    EXPECT_TRUE(panel().path().isEmpty());
    EXPECT_FALSE(model->saving());
}

TEST_F(SetupEditorTest, AnUpdateLeavesTheLiveModeAlone)
{
    templates = {templateJson("t1", "Intro", "sales", {"A", "B"}, "Product\nPayroll")};
    auto model = editor(AppRoute::setupEditor(QString("t1"), "sales"));
    // An emptied name is replaced by the first goal, so the PATCH carries "A". The new value is
    // added to the context as its own block after the product, with a blank line between them.
    model->setName("");
    model->setValue("Saves a day");
    service.enqueue("PATCH", "/saved-setups/t1", FakeReply::json(200, templateJson("t1", "A", "sales", {"A", "B"})));
    ASSERT_TRUE(saved(*model));
    EXPECT_EQ(lastBody("PATCH", "/saved-setups/t1"),
              (QJsonObject{{"name", "A"},
                           {"mode", "sales"},
                           {"goals", QJsonArray{"A", "B"}},
                           {"context", "Product\nPayroll\n\nValue\nSaves a day"}}));
    EXPECT_TRUE(context->liveModes.isEmpty());
    // The list in the fixture still says "Intro", so this name was taken over from the PATCH
    // reply.
    EXPECT_EQ(panel().setups()->first().name, "A");
    EXPECT_TRUE(panel().path().isEmpty());
}

TEST_F(SetupEditorTest, AColdCallGoalLineIsLoadedAsTheGoalAndSavedBackWithoutIt)
{
    // The template has no goals of its own; the one it has stands as a line in the context.
    // Loading lifts that line out, and saving writes it to the goals array and joins the remaining
    // lines, so it is not stored twice.
    templates = {templateJson("c0", "Call", "coldcalling", {}, "Prospect: Ann\nGoal: Book a meeting\nMet at the fair")};
    auto model = editor(AppRoute::setupEditor(QString("c0"), "coldcalling"));
    EXPECT_EQ(model->goals(), QStringList{"Book a meeting"});
    // A goal the catalogue no longer offers shows after the offered ones.
    EXPECT_EQ(model->goalChoices(), (QStringList{"A", "M", "Book a meeting"}));
    service.enqueue("PATCH", "/saved-setups/c0", FakeReply::json(200, templateJson("c0", "Call", "coldcalling")));
    ASSERT_TRUE(saved(*model));
    const QJsonObject body = lastBody("PATCH", "/saved-setups/c0");
    EXPECT_EQ(body["goals"].toArray(), QJsonArray{"Book a meeting"});
    EXPECT_EQ(body["context"].toString(), "Prospect: Ann\nMet at the fair");
}

TEST_F(SetupEditorTest, AFailedSaveKeepsEverythingAsTyped)
{
    templates = {templateJson("t1", "Intro", "sales")};
    auto model = editor(AppRoute::setupEditor(QString("t1"), "sales"));
    model->setProduct("Payroll");
    service.enqueue("PATCH", "/saved-setups/t1", FakeReply::error(500, "Server down"));
    // The save has ended, though with an error; the page stays on the panel so the user can try
    // again.
    ASSERT_TRUE(saved(*model));
    EXPECT_EQ(model->error(), "Server down");
    EXPECT_EQ(model->product(), "Payroll");
    EXPECT_EQ(panel().path().size(), 1);

    // A failed check sends nothing; a passing one clears the line.
    model->setName(" ");
    model->setProduct("");
    // The check runs inside the call, so the result can be read without waiting. With a blank
    // name, no goal and no context there is nothing to store, and the one PATCH counted is the
    // earlier failed one.
    model->save();
    EXPECT_EQ(model->error(), "Choose a goal or add some context first.");
    EXPECT_FALSE(model->saving());
    EXPECT_EQ(service.requestCount("PATCH", "/saved-setups/t1"), 1);
}

TEST_F(SetupEditorTest, DeletingAsksWithTheNameAsTypedThenGoesBack)
{
    templates = {templateJson("t1", "Intro", "sales")};
    auto model = editor(AppRoute::setupEditor(QString("t1"), "sales"));
    // The bar's own list is loaded first, so that finding it empty at the end proves that the
    // deletion refreshed it.
    ASSERT_TRUE(Running(desktop->live().loadSetups()).wait());
    ASSERT_EQ(desktop->live().setups().size(), 1);
    model->setName("");
    alerts->answers = {false};
    model->confirmDelete();
    ASSERT_TRUE(waitUntil([&] { return alerts->shown.size() == 1; }));
    EXPECT_EQ(alerts->shown.first().message, "Delete this template?");
    EXPECT_EQ(alerts->shown.first().informative,
              QStringLiteral("\u201Cthis template\u201D will be removed. Past meetings keep their summaries."));
    EXPECT_EQ(alerts->shown.first().firstButton, "Delete");
    // The network must be quiet before counting, or a DELETE sent late would be missed.
    ASSERT_TRUE(networkIdle());
    EXPECT_EQ(service.requestCount("DELETE", "/saved-setups/t1"), 0);

    // The question quotes the name exactly as typed, trailing space included; only an empty name
    // becomes "this template".
    model->setName("Old intro ");
    alerts->answers = {true};
    service.enqueue("DELETE", "/saved-setups/t1", FakeReply{204, {}});
    templates = {};
    model->confirmDelete();
    ASSERT_TRUE(waitUntil([&] { return panel().path().isEmpty(); }));
    EXPECT_EQ(alerts->shown.last().informative,
              QStringLiteral("\u201COld intro \u201D will be removed. Past meetings keep their summaries."));
    EXPECT_TRUE(panel().setups()->isEmpty());
    // The page can go back before the bar's list has been refreshed, so the test waits for the
    // whole operation before it looks at that list.
    ASSERT_TRUE(waitUntil([&] { return !model->saving(); }));
    EXPECT_TRUE(desktop->live().setups().isEmpty());

    // A new template has nothing to delete.
    auto fresh = editor(AppRoute::setupEditor(std::nullopt, "sales"));
    fresh->confirmDelete();
    ASSERT_TRUE(networkIdle());
    EXPECT_EQ(alerts->shown.size(), 2);
}

TEST_F(SetupEditorTest, APageTheUserLeftDuringTheSaveIsNotPoppedAgain)
{
    templates = {templateJson("t1", "Intro", "sales")};
    const AppRoute route = AppRoute::setupEditor(QString("t1"), "sales");
    auto model = editor(route);
    const auto held =
        service.enqueueHeld("PATCH", "/saved-setups/t1", FakeReply::json(200, templateJson("t1", "Intro", "sales")));
    model->save();
    ASSERT_TRUE(held->waitForArrivals(1));
    EXPECT_TRUE(model->saving());
    // Meanwhile the user went back and opened a meeting.
    panel().pop();
    const AppRoute meeting = AppRoute::sessionDetail("m1");
    panel().push(meeting);
    held->release();
    ASSERT_TRUE(waitUntil([&] { return !model->saving(); }));
    // The editor's route is no longer on the panel when the save ends. Going back without checking
    // for it would close the meeting page instead.
    EXPECT_EQ(panel().path(), QList<AppRoute>{meeting});
    EXPECT_EQ(model->error(), "");
}

TEST_F(SetupEditorTest, ModeChangesAndGoalsNotifyWhatChanged)
{
    loadPanel();
    auto model = editor(AppRoute::setupEditor(std::nullopt, "sales"));
    QSignalSpy hints(model.get(), &SetupEditorModel::goalHintChanged);
    QSignalSpy notes(model.get(), &SetupEditorModel::notesChanged);
    QSignalSpy modes(model.get(), &SetupEditorModel::modeChanged);
    // Three goals are the limit in sales mode, so A, B and C each change the hint and D is refused
    // without a signal.
    for (const char *label : {"A", "B", "C", "D"})
        model->toggleGoal(label);
    EXPECT_EQ(model->goalHint(), "3/3 selected");
    EXPECT_EQ(hints.count(), 3); // D found no room: nothing changed
    const QList<setups::SetupGoalChip> chips = model->goalChips();
    ASSERT_EQ(chips.size(), 4);
    // D is disabled because the limit is reached, while the chosen A stays enabled so that it can
    // be taken off again.
    EXPECT_FALSE(chips.last().enabled);
    EXPECT_TRUE(chips.first().enabled);

    model->setProduct("Payroll");
    // Changing to a cold call turns the filled fields into free notes, with the title line kept,
    // and cuts the goals to the first one. Setting the same mode again has no effect and sends no
    // signal.
    model->setMode("coldcalling");
    EXPECT_EQ(modes.count(), 1);
    EXPECT_EQ(notes.count(), 1);
    EXPECT_EQ(model->notes(), "Product\nPayroll");
    EXPECT_EQ(model->goals(), QStringList{"A"});
    model->setMode("coldcalling");
    EXPECT_EQ(modes.count(), 1);
}

} // namespace
