// The practice setup page's object: its rules as tables, and its verbs over the controller.
#include "Cadro/panel/AppPanelModel.h"
#include "Cadro/practice/PracticeAlerts.h"
#include "Cadro/practice/PracticeSetupModel.h"
#include "tests/practice/PracticeControllerFixture.h"
#include "tests/support/QtPrinters.h"

namespace cadro::test {
namespace {

using practice::PracticeChip;
using practice::PracticeDetail;
using practice::PracticeItem;
using practice::PracticeSetupModel;
using toolkit::Alert;

// Every voice here has provider "p". Without a name it gets its id in capitals, so q1 is called
// Q1.
PracticeVoice voice(const QString &id, const QString &name = {})
{
    return PracticeVoice("p", id, name.isEmpty() ? id.toUpper() : name);
}

// Description and tag stay empty unless given, which is what the fallback texts need; `own`
// decides whether the scenario counts as the user's.
PracticeScenario scenario(const QString &id, const QString &description = {}, const QString &tag = {},
                          bool own = false)
{
    PracticeScenario s;
    s.id = id;
    s.title = id.toUpper();
    s.description = description;
    s.contextLabel = tag;
    s.userDefined = own;
    return s;
}

// id() joins provider and voice id, so the expected lists read "p:q1" and not "q1".
QStringList ids(const QList<PracticeVoice> &voices)
{
    QStringList out;
    for (const PracticeVoice &v : voices)
        out.append(v.id());
    return out;
}

// Quick presets come first, then saved ones, then the chosen voice, and an id already listed is
// skipped: q1, q2, s1, q2 gives q1, q2, s1. The catalogue's full list adds nothing by itself, so
// "all" shows up only once it has been chosen.
TEST(PracticeSetupRules, VoiceChoicesAreThePresetsThenTheChosenVoiceEachOnce)
{
    PracticeVoiceCatalog catalog;
    catalog.quickPresets = {voice("q1"), voice("q2")};
    catalog.savedPresets = {voice("s1"), voice("q2", "Saved copy")};
    // Present to show that a voice in the full list is not offered as a choice unless chosen.
    catalog.voices = {voice("all")};
    const struct {
        const char *name;
        std::optional<PracticeVoiceCatalog> catalog;
        std::optional<PracticeVoice> chosen;
        QStringList choices;
    } cases[] = {
        {"nothing", std::nullopt, std::nullopt, {}},
        {"a remembered voice, no catalogue", std::nullopt, voice("v"), {"p:v"}},
        {"presets, one listed twice", catalog, std::nullopt, {"p:q1", "p:q2", "p:s1"}},
        {"the chosen voice is a preset", catalog, voice("s1", "Other name"), {"p:q1", "p:q2", "p:s1"}},
        {"the chosen voice from the full list comes last", catalog, voice("all"), {"p:q1", "p:q2", "p:s1", "p:all"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ids(PracticeSetupModel::voiceChoicesFor(c.catalog, c.chosen)), c.choices) << c.name;
    // The first place wins: the quick preset's own entry, not the saved copy.
    EXPECT_EQ(PracticeSetupModel::voiceChoicesFor(catalog, std::nullopt)[1].name, "Q2");
}

// After id, name and badge a chip says whether it can be previewed, whether it is the one being
// previewed and whether that preview is still being fetched. The loading flag applies to the
// previewed voice alone, so the first case, loading with no voice previewed, marks no chip.
TEST(PracticeSetupRules, VoiceChipsCarryTheDefaultBadgeAndThePreviewState)
{
    const QList<PracticeVoice> choices{voice("a", "Ana"), voice("b", "Ben")};
    const struct {
        const char *name;
        std::optional<QString> defaultID;
        std::optional<QString> previewing;
        bool loading;
        QList<PracticeChip> chips;
    } cases[] = {
        {"no default, quiet", std::nullopt, std::nullopt, true,
         {{"p:a", "Ana", "", true, false, false, "Preview Ana"}, {"p:b", "Ben", "", true, false, false, "Preview Ben"}}},
        {"default and fetching", "p:a", "p:b", true,
         {{"p:a", "Ana", "Default", true, false, false, "Preview Ana"},
          {"p:b", "Ben", "", true, true, true, "Preview Ben"}}},
        {"playing", "p:a", "p:a", false,
         {{"p:a", "Ana", "Default", true, true, false, "Preview Ana"},
          {"p:b", "Ben", "", true, false, false, "Preview Ben"}}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PracticeSetupModel::voiceChipsFor(choices, c.defaultID, c.previewing, c.loading), c.chips) << c.name;
    // With no choices there is still one chip, so the page has something to select. It is badged
    // as the default and has no voice to preview.
    const QList<PracticeChip> standard{{"standard", "Standard voice", "Default", false, false, false, ""}};
    EXPECT_EQ(PracticeSetupModel::voiceChipsFor({}, std::nullopt, std::nullopt, false), standard);
}

// The last field of a detail tells whether the item can be edited: true for the user's own
// scenarios and personalities, false for voices and for what the service or the program supplies.
TEST(PracticeSetupRules, DetailTexts)
{
    using panel::LoadState;
    PracticeVoice described = voice("a", "Ana");
    described.gender = "female";
    // A failed voice list adds its sentence to the standard voice only; a chosen voice is
    // described the same way whatever the list's state. A voice without a summary falls back to
    // its name, and a fallback text is used for an empty description but not for one made of
    // spaces.
    const struct {
        const char *name;
        PracticeDetail detail;
        PracticeDetail expected;
    } cases[] = {
        {"standard voice", PracticeSetupModel::voiceDetailFor(std::nullopt, LoadState::loaded()),
         {"The standard practice voice.", "", false}},
        {"standard voice, still loading", PracticeSetupModel::voiceDetailFor(std::nullopt, LoadState::loading()),
         {"The standard practice voice.", "", false}},
        {"standard voice, list failed", PracticeSetupModel::voiceDetailFor(std::nullopt, LoadState::failed("x")),
         {"The standard practice voice. The voice list couldn't load.", "", false}},
        {"a voice with a summary", PracticeSetupModel::voiceDetailFor(described, LoadState::failed("x")),
         {"Female", "", false}},
        {"a voice without one", PracticeSetupModel::voiceDetailFor(voice("b", "Ben"), LoadState::idle()),
         {"Ben", "", false}},
        {"no scenario chosen", PracticeSetupModel::scenarioDetailFor({scenario("a")}, std::nullopt),
         {"Pick a scenario to rehearse.", "", false}},
        {"no scenarios at all", PracticeSetupModel::scenarioDetailFor({}, std::nullopt),
         {"No scenarios yet. Create one to start.", "", false}},
        {"a server scenario",
         PracticeSetupModel::scenarioDetailFor({}, scenario("a", "Price talk", "Pricing")),
         {"Price talk", "Pricing", false}},
        {"a custom scenario without a description",
         PracticeSetupModel::scenarioDetailFor({}, scenario("a", "", "Mine", true)),
         {"A custom scenario.", "Mine", true}},
        {"a description of spaces is not empty",
         PracticeSetupModel::scenarioDetailFor({}, scenario("a", "  ", "", true)), {"  ", "", true}},
        {"a built-in personality", PracticeSetupModel::personalityDetailFor(PracticePersonality::defaultPersonality()),
         {PracticePersonality::defaultPersonality().description, "", false}},
        {"a custom personality without a description",
         PracticeSetupModel::personalityDetailFor(PracticePersonality{"m", "Mine", "", "Be brief", false}),
         {"A custom buyer personality.", "", true}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.detail, c.expected) << c.name;
}

// Gender, age and languages are joined with a middle dot, and empty parts leave no separator
// behind. Labels are preferred to language codes, and two languages at most are named, so German
// is dropped from the first case. Gender and age get a capital at the start of each word and small
// letters after it: "middle AGED" becomes "Middle Aged". Whitespace starts a new word and is kept
// as it is, while a hyphen does not, hence "Non-binary". Codes such as "en" keep their case.
TEST(PracticeSetupRules, VoiceSummary)
{
    const struct {
        QString gender;
        QString age;
        QList<QString> languages;
        QList<QString> labels;
        QString summary;
    } cases[] = {
        {"female", "young", {}, {"English", "Spanish", "German"}, "Female \u00B7 Young \u00B7 English, Spanish"},
        {"MALE", "middle AGED", {"en"}, {}, "Male \u00B7 Middle Aged \u00B7 en"},
        {"", "", {"en", "de"}, {}, "en, de"},
        {"non-binary", "", {"en"}, {"English"}, "Non-binary \u00B7 English"},
        {"two\twords\nhere", "", {}, {}, "Two\tWords\nHere"},
        {"", "old", {}, {}, "Old"},
        {"", "", {}, {}, ""},
    };
    for (const auto &c : cases) {
        // A fresh voice for each case, so that no field carries over. Its name "X" does not appear
        // in any summary, not even the empty one.
        PracticeVoice v = voice("x");
        v.gender = c.gender;
        v.age = c.age;
        v.languages = c.languages;
        v.languageLabels = c.labels;
        EXPECT_EQ(PracticeSetupModel::voiceSummary(v), c.summary) << c.gender.toStdString();
    }
}

TEST(PracticeSetupRules, TheDeleteQuestionQuotesTheTitleAsStored)
{
    EXPECT_EQ(practice::deleteQuestion(PracticeItem::Scenario, "  Cold call "),
              Alert::question(Alert::Style::Critical, "Delete this scenario?",
                              "\u201C  Cold call \u201D will be removed.", "Delete", "Cancel"));
    // An empty title still gets its quotation marks, so the sentence keeps its shape.
    EXPECT_EQ(practice::deleteQuestion(PracticeItem::Personality, "").informative, "\u201C\u201D will be removed.");
    EXPECT_EQ(practice::deleteQuestion(PracticeItem::Personality, "").message, "Delete this personality?");
    EXPECT_EQ(practice::deleteFailure(PracticeItem::Personality, "Gone"),
              Alert::notice("Couldn't delete the personality", "Gone"));
}

// --- Over the controller ---------------------------------------------------------------------------

class PracticeSetupTest : public PracticeControllerTest {
public:
    // The controller has to be built and signed in before the page's object gets it, and the panel
    // model is made from the signed-in account's API client.
    void SetUp() override
    {
        PracticeControllerTest::SetUp();
        buildPractice();
        signIn();
        panelModel = std::make_unique<panel::AppPanelModel>(auth->api(), clock);
        setup.setPractice(practice.get());
        setup.setPanel(panelModel.get());
    }
    void TearDown() override
    {
        // The page's object is a member and outlives this call, so it lets go of the controller
        // before the base class tears its own parts down.
        setup.setPractice(nullptr);
        panelModel.reset();
        PracticeControllerTest::TearDown();
    }

    std::unique_ptr<panel::AppPanelModel> panelModel;
    PracticeSetupModel setup;
};

TEST_F(PracticeSetupTest, ChoosingTheDefaultVoiceClearsTheChoice)
{
    // Two presets, of which q1 is the default: it is selected and badged although nothing has been
    // chosen.
    load({scenarioJson("a")}, {}, catalogJson({voiceJson("p", "q1", "Quinn"), voiceJson("p", "q2")}));
    EXPECT_EQ(setup.voiceSelectedID(), "p:q1");
    EXPECT_EQ(setup.voiceChips().first().badge, "Default");
    setup.chooseVoice("p:q2");
    EXPECT_EQ(practice->voice()->voiceID, "q2");
    EXPECT_EQ(setup.voiceSelectedID(), "p:q2");
    setup.chooseVoice("p:q1");
    // Picking the default is stored as no choice at all: the saved key is removed, and the
    // selection comes from the catalogue's default again.
    EXPECT_FALSE(practice->voice());
    EXPECT_FALSE(defaults->contains(PracticeController::kVoiceIDKey));
    EXPECT_EQ(setup.voiceSelectedID(), "p:q1");
}

// load() gets no catalogue here, so the list counts as failed and the detail text says so.
TEST_F(PracticeSetupTest, WithoutACatalogTheStandardChipIsSelected)
{
    load({scenarioJson("a")});
    EXPECT_EQ(setup.voiceChips().size(), 1);
    EXPECT_EQ(setup.voiceSelectedID(), "standard");
    EXPECT_EQ(setup.voiceDetail().text, "The standard practice voice. The voice list couldn't load.");
    // A voice is chosen first, so that picking the standard chip has something to clear.
    practice->selectVoice(PracticeVoice("p", "v", "Vee"));
    setup.chooseVoice("standard");
    EXPECT_FALSE(practice->voice());
}

TEST_F(PracticeSetupTest, AnUnknownPersonalityHighlightsTheDefault)
{
    load({scenarioJson("a")}, {personalityJson("mine")});
    // An id that matches neither a built-in personality nor a loaded one. The page highlights
    // "friendly" and describes that, and since it is built in it cannot be edited.
    practice->selectPersonality("gone");
    EXPECT_EQ(setup.personalitySelectedID(), "friendly");
    EXPECT_FALSE(setup.personalityDetail().editable);
    // The built-in personalities plus "mine"; the unknown id adds no chip of its own.
    EXPECT_EQ(setup.personalityChips().size(), PracticePersonality::builtIns().size() + 1);
}

// The spies are made after load(), so the signals of loading are not counted. Chips do not carry
// the selection, so choosing another scenario leaves their list equal and one signal is enough.
TEST_F(PracticeSetupTest, TheDerivedValuesNotifyOnlyWhenTheyChange)
{
    load({scenarioJson("a"), scenarioJson("b")});
    QSignalSpy chips(&setup, &PracticeSetupModel::scenarioChipsChanged);
    QSignalSpy selected(&setup, &PracticeSetupModel::scenarioSelectedIDChanged);
    QSignalSpy voices(&setup, &PracticeSetupModel::voiceChipsChanged);
    practice->selectScenario("b");
    EXPECT_EQ(selected.count(), 1);
    EXPECT_EQ(chips.count(), 0);
    EXPECT_EQ(voices.count(), 0);
}

TEST_F(PracticeSetupTest, TheEditorsAndThePickerOpenForward)
{
    // Set backwards first, so that finding 1 afterwards shows that opening the editor turned it
    // round.
    panelModel->setDirection(-1);
    // An empty id asks for a new scenario and becomes a route without an id, while "m1" below is
    // passed on for editing.
    setup.editScenario("");
    EXPECT_EQ(panelModel->direction(), 1);
    setup.editPersonality("m1");
    setup.openVoices();
    // Each call pushes onto the same path, so the routes stand in the order of the calls.
    EXPECT_EQ(panelModel->path(),
              (QList<panel::AppRoute>{panel::AppRoute::practiceScenarioEditor(std::nullopt),
                                      panel::AppRoute::practicePersonalityEditor(QString("m1")),
                                      panel::AppRoute::practiceVoices()}));
}

TEST_F(PracticeSetupTest, DeleteFlows)
{
    load({scenarioJson("a", "First", true), scenarioJson("b", " Second ", true)}, {personalityJson("m1")});
    // The delete verb takes no id; it acts on the selected scenario.
    practice->selectScenario("b");

    // Cancelled: nothing is sent.
    alerts->answers = {false};
    // The question is answered from the prepared list, and "no" ends the flow before a request is
    // made.
    setup.confirmDeleteScenario();
    ASSERT_TRUE(waitUntil([&] { return alerts->shown.size() == 1; }));
    EXPECT_EQ(alerts->shown.last().informative, "\u201C Second \u201D will be removed.");
    EXPECT_EQ(service.requestCount("DELETE", "/practice/scenarios/b"), 0);

    // Failed: the alert with the server's message; the chip stays.
    alerts->answers = {true};
    service.enqueue("DELETE", "/practice/scenarios/b", FakeReply::error(409, "In use"));
    setup.confirmDeleteScenario();
    // Three alerts by now: the cancelled question, this question and the failure notice after it.
    ASSERT_TRUE(waitUntil([&] { return alerts->shown.size() == 3; }));
    EXPECT_EQ(alerts->shown.last(), Alert::notice("Couldn't delete the scenario", "In use"));
    EXPECT_EQ(setup.scenarioChips().size(), 2);

    // Deleted: the chip goes and the first one left is chosen.
    alerts->answers = {true};
    service.enqueue("DELETE", "/practice/scenarios/b", FakeReply(204));
    setup.confirmDeleteScenario();
    // The chip disappears once the service has confirmed the delete, so the wait covers the whole
    // round trip.
    ASSERT_TRUE(waitUntil([&] { return setup.scenarioChips().size() == 1; }));
    EXPECT_EQ(setup.scenarioSelectedID(), "a");
    // One more question and no notice: a delete that works is not announced.
    EXPECT_EQ(alerts->shown.size(), 4);

    practice->selectPersonality("m1");
    alerts->answers = {true};
    service.enqueue("DELETE", "/practice/personalities/m1", FakeReply(204));
    setup.confirmDeletePersonality();
    // With the chosen personality gone the controller goes back to the built-in "friendly",
    // whereas a deleted scenario is replaced by the first one left.
    ASSERT_TRUE(waitUntil([&] { return practice->personalityID() == "friendly"; }));
    EXPECT_EQ(alerts->shown.last().message, "Delete this personality?");
}

} // namespace
} // namespace cadro::test
