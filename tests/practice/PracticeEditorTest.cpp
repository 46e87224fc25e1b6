// The scenario and personality editors' forms: the checks in order, what is sent, the one
// prefill, and going back only from their own page.
#include "Cadro/panel/AppPanelModel.h"
#include "Cadro/practice/PracticePersonalityEditor.h"
#include "Cadro/practice/PracticeScenarioEditor.h"
#include "tests/practice/PracticeControllerFixture.h"
#include "tests/support/QtPrinters.h"

namespace cadro::test {
namespace {

using panel::AppRoute;
using practice::PracticeEditor;
using practice::PracticePersonalityEditor;
using practice::PracticeScenarioEditor;

// A text of only spaces, tabs or newlines counts as empty, and std::nullopt means nothing is
// wrong. In the first row both texts are missing and the title's message is expected, which fixes
// the order: the prompt is judged only once the title passes.
TEST(PracticeEditorRules, TheChecksRunInScreenOrderOnTrimmedTexts)
{
    const struct {
        QString title;
        QString prompt;
        std::optional<QString> scenario;
        std::optional<QString> personality;
    } cases[] = {
        {"", "", "Give the scenario a title.", "Give the personality a title."},
        {" \n\t ", "Be tough", "Give the scenario a title.", "Give the personality a title."},
        {"Title", "", "Describe the buyer in the prompt.", "Describe how the buyer behaves in the prompt."},
        {"Title", "\n  ", "Describe the buyer in the prompt.", "Describe how the buyer behaves in the prompt."},
        {" Title ", "Be tough", std::nullopt, std::nullopt},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(PracticeScenarioEditor::problemWith(c.title, c.prompt), c.scenario) << c.title.toStdString();
        EXPECT_EQ(PracticePersonalityEditor::problemWith(c.title, c.prompt), c.personality) << c.title.toStdString();
    }
}

// Each text is trimmed before sending, and only the opener has a fallback. An opener of "  \n"
// trims to nothing and becomes the default sentence, while an empty description is sent as an
// empty string.
TEST(PracticeEditorRules, TheTextsAreSentTrimmedWithTheDefaultOpener)
{
    // The save test below spells out the same sentence in its expected request body, so a new
    // default has to be changed in both places.
    const QString opener = "Hi, I only have a minute. What is this about?";
    const struct {
        QString opener;
        QString sent;
    } cases[] = {{"", opener}, {"  \n", opener}, {" Who is this? ", "Who is this?"}};
    for (const auto &c : cases)
        EXPECT_EQ(PracticeScenarioEditor::inputFrom(" T\n", "", c.opener, "\tP "),
                  (PracticeScenarioInput{"T", "", c.sent, "P"}))
            << c.opener.toStdString();
    EXPECT_EQ(PracticePersonalityEditor::inputFrom(" T ", " D ", " P "), (PracticePersonalityInput{"T", "D", "P"}));
}

// The first argument is the panel's path and the second the editor's own route. Only the last
// entry of the path counts: {own, practiceVoices} refuses although own is in it, and an empty path
// refuses too. Two scenario editors with different ids are different pages.
TEST(PracticeEditorRules, AFinishedRequestGoesBackOnlyFromItsOwnPage)
{
    const AppRoute own = AppRoute::practiceScenarioEditor(QString("a"));
    const AppRoute other = AppRoute::practiceScenarioEditor(QString("b"));
    EXPECT_TRUE(PracticeEditor::mayGoBack({own}, own));
    EXPECT_TRUE(PracticeEditor::mayGoBack({other, own}, own));
    EXPECT_FALSE(PracticeEditor::mayGoBack({own, AppRoute::practiceVoices()}, own));
    EXPECT_FALSE(PracticeEditor::mayGoBack({other}, own));
    EXPECT_FALSE(PracticeEditor::mayGoBack({}, own));
}

class PracticeEditorTest : public PracticeControllerTest {
public:
    void SetUp() override
    {
        PracticeControllerTest::SetUp();
        buildPractice();
        signIn();
        // auth is dereferenced here, so the fixture steps above have to come first.
        panelModel = std::make_unique<panel::AppPanelModel>(auth->api(), clock);
    }
    void TearDown() override
    {
        // Replies still under way and queued events are worked off while the panel model exists.
        // The editors are locals of the test bodies, so they are already gone, and with them their
        // raw pointers to it.
        waitForNetworkIdle(network);
        drainEvents();
        panelModel.reset();
        PracticeControllerTest::TearDown();
    }

    // An editor on the route, pushed on the panel as the setup page would.
    template <class Editor>
    std::unique_ptr<Editor> open(const AppRoute &route)
    {
        // The route goes on the path first, so the editor's page is the last entry, as going back
        // requires. The prefill comes last because it needs the practice and the route to find its
        // texts.
        panelModel->push(route);
        auto editor = std::make_unique<Editor>();
        editor->setPractice(practice.get());
        editor->setPanel(panelModel.get());
        editor->setRoute(route);
        editor->prefill();
        return editor;
    }

    std::unique_ptr<panel::AppPanelModel> panelModel;
};

// The one prefill is used up even when it finds nothing. No scenarios are loaded when the editor
// opens, yet prefilled() is true, so the second prefill() after the load changes no field.
TEST_F(PracticeEditorTest, AnEditRouteOpenedBeforeTheListLoadsStaysEmpty)
{
    auto editor = open<PracticeScenarioEditor>(AppRoute::practiceScenarioEditor(QString("a")));
    EXPECT_TRUE(editor->prefilled());
    load({QJsonObject{{"id", "a"}, {"title", "Cold call"}, {"prospect_opener", "Hi?"}, {"prompt", "Busy"}}});
    editor->prefill();
    EXPECT_EQ(editor->title(), "");
    EXPECT_EQ(editor->opener(), "");

    // A second editor on the same route has its own prefill, and it now finds the loaded scenario.
    auto later = open<PracticeScenarioEditor>(AppRoute::practiceScenarioEditor(QString("a")));
    EXPECT_EQ(later->title(), "Cold call");
    EXPECT_EQ(later->opener(), "Hi?");
    EXPECT_EQ(later->prompt(), "Busy");
    EXPECT_FALSE(later->isNew());
}

// Nothing is loaded here, so the texts can come only from the built-in list. The prompt stays
// empty for a built-in. The comparison relies on "roast" being the last entry of builtIns().
TEST_F(PracticeEditorTest, APersonalityPrefillsFromABuiltInToo)
{
    auto editor = open<PracticePersonalityEditor>(AppRoute::practicePersonalityEditor(QString("roast")));
    const PracticePersonality &roast = PracticePersonality::builtIns().last();
    EXPECT_EQ(editor->title(), roast.title);
    EXPECT_EQ(editor->description(), roast.description);
    EXPECT_EQ(editor->prompt(), "");
}

// One editor goes through three saves: stopped by the local check, refused by the server, and
// accepted. It shows that a failed save leaves the form usable for the next.
TEST_F(PracticeEditorTest, ASaveSendsTrimmedTextsKeepsTheFieldsAndGoesBack)
{
    load({QJsonObject{{"id", "a"}, {"title", "A"}, {"user_defined", true}}});
    auto editor = open<PracticeScenarioEditor>(AppRoute::practiceScenarioEditor(std::nullopt));
    EXPECT_TRUE(editor->isNew());
    editor->setTitle("  Pricing ");
    editor->save();
    EXPECT_EQ(editor->error(), QString("Describe the buyer in the prompt."));
    // The missing prompt is found before any request, so there is nothing to wait for.
    EXPECT_FALSE(editor->saving());

    editor->setPrompt(" Tough CFO\n");
    service.enqueue("POST", "/practice/scenarios", FakeReply::error(422, "Too similar"));
    editor->save();
    // Both values are read before the event loop runs, so save() itself has to raise the flag and
    // clear the error of the previous attempt.
    EXPECT_TRUE(editor->saving());
    EXPECT_FALSE(editor->error());
    ASSERT_TRUE(waitUntil([&] { return !editor->saving(); }));
    EXPECT_EQ(editor->error(), QString("Too similar"));
    // open() pushed one route, and a refused save leaves it there.
    EXPECT_EQ(panelModel->path().size(), 1);

    service.enqueue("POST", "/practice/scenarios",
                    FakeReply::json(200, QJsonObject{{"id", "new"}, {"title", "Pricing"}, {"user_defined", true}}));
    editor->save();
    ASSERT_TRUE(waitUntil([&] { return !editor->saving(); }));
    EXPECT_EQ(lastBody("POST", "/practice/scenarios"),
              (QJsonObject{{"title", "Pricing"},
                           {"description", ""},
                           {"prospect_opener", "Hi, I only have a minute. What is this about?"},
                           {"prompt", "Tough CFO"}}));
    // Trimming applies to the request alone. The title keeps its spaces and the opener stays
    // empty, although the body carried "Pricing" and the default sentence.
    EXPECT_EQ(editor->title(), "  Pricing ");
    EXPECT_EQ(editor->opener(), "");
    EXPECT_FALSE(editor->error());
    EXPECT_TRUE(panelModel->path().isEmpty());
    // The id comes from the server's reply, and the saved scenario becomes the selected one.
    EXPECT_EQ(practice->scenarioID(), QString("new"));
}

// The held reply fixes the order: the request has arrived, the user opens another page, and only
// then does the save end. Both routes stay on the path, since the editor's is no longer last, but
// the new personality is still selected.
TEST_F(PracticeEditorTest, ASaveThatEndsAfterTheUserMovedOnStaysThere)
{
    auto editor = open<PracticePersonalityEditor>(AppRoute::practicePersonalityEditor(std::nullopt));
    editor->setTitle("Busy CFO");
    editor->setPrompt("Short answers");
    auto held = service.enqueueHeld("POST", "/practice/personalities",
                                    FakeReply::json(200, QJsonObject{{"id", "m1"}, {"title", "Busy CFO"}}));
    editor->save();
    ASSERT_TRUE(held->waitForArrivals(1));
    panelModel->push(AppRoute::practiceVoices());
    held->release();
    ASSERT_TRUE(waitUntil([&] { return !editor->saving(); }));
    EXPECT_EQ(panelModel->path().last(), AppRoute::practiceVoices());
    EXPECT_EQ(panelModel->path().size(), 2);
    EXPECT_EQ(practice->personalityID(), "m1");
}

// The first remove() is declined and the second confirmed. The question quotes the title field
// with its spaces, not the stored "Mine".
TEST_F(PracticeEditorTest, DeletingAPersonalityAsksWithTheTitleAsTyped)
{
    load({}, {personalityJson("m1", "Mine")});
    auto editor = open<PracticePersonalityEditor>(AppRoute::practicePersonalityEditor(QString("m1")));
    editor->setTitle(" Mine  ");

    // The answer is set before remove(), so it is ready when the question comes up.
    alerts->answers = {false};
    editor->remove();
    ASSERT_TRUE(waitUntil([&] { return alerts->shown.size() == 1; }));
    EXPECT_EQ(alerts->shown.last().informative, "\u201C Mine  \u201D will be removed.");
    // Declining sends no request, so the editor doesn't become busy.
    EXPECT_FALSE(editor->saving());

    alerts->answers = {true};
    auto held = service.enqueueHeld("DELETE", "/practice/personalities/m1", FakeReply(204));
    editor->remove();
    ASSERT_TRUE(held->waitForArrivals(1));
    // A delete under way uses the same flag as a save, and that flag makes the save() below do
    // nothing.
    EXPECT_TRUE(editor->saving());
    editor->save(); // the buttons are disabled; a press sends nothing
    held->release();
    ASSERT_TRUE(waitUntil([&] { return !editor->saving(); }));
    EXPECT_TRUE(panelModel->path().isEmpty());
    EXPECT_TRUE(practice->customPersonalities().isEmpty());
    // PATCH on this id is the request a save of an existing personality would make, so a count of
    // zero shows the press was ignored.
    EXPECT_EQ(service.requestCount("PATCH", "/practice/personalities/m1"), 0);

    // A new personality has nothing to delete.
    auto fresh = open<PracticePersonalityEditor>(AppRoute::practicePersonalityEditor(std::nullopt));
    // The two alerts counted below are the declined and the confirmed one from above.
    fresh->remove();
    EXPECT_EQ(alerts->shown.size(), 2);
}

} // namespace
} // namespace cadro::test
