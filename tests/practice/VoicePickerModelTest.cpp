// The buyer voice picker's object: the filters, the sections and their counts, the
// selected row and the badge, and the choice.
#include "Cadro/panel/AppPanelModel.h"
#include "Cadro/practice/VoicePickerModel.h"
#include "tests/practice/PracticeControllerFixture.h"
#include "tests/support/QtPrinters.h"

namespace cadro::test {
namespace {

using practice::VoicePickerModel;
using practice::VoicePickerLine;
using practice::VoicePickerSection;

// The row ID joins the first argument and the id with a colon, so "q1" becomes "p:q1". The name is
// the id in capitals.
PracticeVoice pickerVoice(const QString &id, const QString &gender = {}, QList<QString> languages = {},
                    QList<QString> labels = {})
{
    return PracticeVoice("p", id, id.toUpper(), std::move(languages), std::move(labels), {}, gender);
}

// Both filters must pass, and "All" lets everything through. Gender ignores case, so "FEMALE"
// matches "Female". Language must equal a code or a label exactly: "en" and "English (US)" match,
// while "EN" and "English" don't.
TEST(VoicePickerRules, Filters)
{
    const PracticeVoice v = pickerVoice("a", "Female", {"en", "es"}, {"English (US)"});
    const struct {
        QString gender;
        QString language;
        bool passes;
    } cases[] = {
        {"All", "All", true},       {"female", "All", true},        {"FEMALE", "en", true},
        {"male", "All", false},     {"All", "English (US)", true},  {"All", "English", false},
        {"All", "EN", false},       {"female", "de", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(VoicePickerModel::passes(v, c.gender, c.language), c.passes)
            << c.gender.toStdString() << " " << c.language.toStdString();
}

TEST(VoicePickerRules, SectionsCountTheirWholeListAndShowAtMost150)
{
    PracticeVoiceCatalog catalog;
    catalog.quickPresets = {pickerVoice("q1"), pickerVoice("q2")};
    // Odd numbers are male and even ones female, which gives 100 of each.
    for (int i = 0; i < 200; ++i)
        catalog.voices.append(pickerVoice(QString::number(i), i % 2 ? "male" : "female"));
    // The last two arguments are the selected ID and the default ID. They are independent: here q2
    // is selected while q1 keeps the default mark.
    const QList<VoicePickerSection> all = VoicePickerModel::sectionsFor(catalog, "All", "All", "p:q2", "p:q1");
    ASSERT_EQ(all.size(), 2); // no saved presets: no section
    EXPECT_EQ(all[0].title, "Quick presets");
    EXPECT_FALSE(all[0].rows[0].selected);
    EXPECT_TRUE(all[0].rows[0].isDefault);
    EXPECT_TRUE(all[0].rows[1].selected);
    EXPECT_EQ(all[1].title, "All voices");
    // The count is taken before the cut to 150 rows, so it tells how many voices match and not how
    // many are shown.
    EXPECT_EQ(all[1].count, 200);
    EXPECT_EQ(all[1].rows.size(), 150);

    const QList<VoicePickerSection> male = VoicePickerModel::sectionsFor(catalog, "Male", "All", std::nullopt, std::nullopt);
    EXPECT_EQ(male[1].count, 100);
    // A filter that matches nothing keeps the section with a count of 0, so index 1 is still
    // valid.
    const QList<VoicePickerSection> none = VoicePickerModel::sectionsFor(catalog, "other", "All", std::nullopt, std::nullopt);
    EXPECT_EQ(none[1].count, 0);
    EXPECT_TRUE(none[1].rows.isEmpty());

    // Unavailable: the full list shows only when it still carries voices.
    PracticeVoiceCatalog unavailable;
    unavailable.quickPresets = {pickerVoice("q1")};
    EXPECT_EQ(VoicePickerModel::sectionsFor(unavailable, "All", "All", std::nullopt, std::nullopt).size(), 1);
    unavailable.voices = {pickerVoice("v")};
    EXPECT_EQ(VoicePickerModel::sectionsFor(unavailable, "All", "All", std::nullopt, std::nullopt).size(), 2);
}

TEST(VoicePickerRules, TheListHeadsEachSectionAndPutsTheFilterBarAboveAllVoices)
{
    PracticeVoiceCatalog catalog;
    catalog.quickPresets = {pickerVoice("q1"), pickerVoice("q2")};
    catalog.savedPresets = {pickerVoice("s1")};
    catalog.voices = {pickerVoice("a", "female"), pickerVoice("b", "male")};
    // The gender filter narrows the full list alone: voice a drops out, while the presets, which
    // have no gender, all stay.
    QList<VoicePickerSection> sections = VoicePickerModel::sectionsFor(catalog, "male", "All", std::nullopt, std::nullopt);
    // The full list comes last. Taking it out leaves just the presets in sections, as linesFor
    // expects the two apart.
    const VoicePickerSection allVoices = sections.takeLast();

    // The first line of a preset section carries both its heading and its first voice; later lines
    // have an empty heading and a count of 0. The filter bar is a line of its own with no row ID,
    // so three presets, the bar and one voice make five lines.
    const struct {
        bool filters;
        QString heading;
        int count;
        QString rowID;
    } expected[] = {
        {false, "Quick presets", 2, "p:q1"}, {false, "", 0, "p:q2"}, {false, "Saved presets", 1, "p:s1"},
        {true, "All voices", 1, ""},         {false, "", 0, "p:b"},
    };
    const QList<VoicePickerLine> lines = VoicePickerModel::linesFor(sections, allVoices);
    ASSERT_EQ(lines.size(), qsizetype(std::size(expected)));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[i].filters, expected[i].filters);
        EXPECT_EQ(lines[i].heading, expected[i].heading);
        EXPECT_EQ(lines[i].count, expected[i].count);
        EXPECT_EQ(lines[i].row.id, expected[i].rowID);
    }

    // No voice passes the filters: the bar still heads all voices, with their count of none,
    // so that the filters can be changed back.
    const QList<VoicePickerLine> none = VoicePickerModel::linesFor({}, VoicePickerSection{"All voices", 0, {}});
    ASSERT_EQ(none.size(), 1);
    EXPECT_TRUE(none[0].filters);
    EXPECT_EQ(none[0].count, 0);
    // Without the full list, the presets alone.
    EXPECT_EQ(VoicePickerModel::linesFor(sections, std::nullopt).size(), 3);
}

// The value's first letter is raised and the rest lowered, so "en-US" shows as "En-us".
TEST(VoicePickerRules, FilterLabels)
{
    EXPECT_EQ(VoicePickerModel::filterLabel("Gender", "All"), "Gender: All");
    EXPECT_EQ(VoicePickerModel::filterLabel("Gender", "female"), "Gender: Female");
    EXPECT_EQ(VoicePickerModel::filterLabel("Language", "en-US"), "Language: En-us");
}

class VoicePickerTest : public PracticeControllerTest {
public:
    void SetUp() override
    {
        // The base set-up goes first because the panel model is built from its auth and clock.
        PracticeControllerTest::SetUp();
        panelModel = std::make_unique<panel::AppPanelModel>(auth->api(), clock);
    }
    void TearDown() override
    {
        // The picker is a member and outlives this method, so it lets go of the practice before
        // the base fixture tears it down. The panel model goes before the base too, as it was
        // built on the base's objects.
        picker.setPractice(nullptr);
        panelModel.reset();
        PracticeControllerTest::TearDown();
    }
    // Needs buildPractice() first. The route is pushed so that a later choice has something to
    // pop; the tests read an empty path as the picker having closed.
    void open()
    {
        panelModel->push(panel::AppRoute::practiceVoices());
        picker.setPractice(practice.get());
        picker.setPanel(panelModel.get());
    }

    std::unique_ptr<panel::AppPanelModel> panelModel;
    VoicePickerModel picker;
};

TEST_F(VoicePickerTest, TheStandardRowStandsInWithoutACatalog)
{
    buildPractice();
    open();
    // Nothing has been loaded, so the standard row is shown along with the load status, and it is
    // selected because no voice is chosen.
    EXPECT_TRUE(picker.showsStandardRow());
    EXPECT_TRUE(picker.showsLoadStatus());
    EXPECT_TRUE(picker.standardRow().selected);
    EXPECT_EQ(picker.standardRow().subtitle, "Used when the voice list can't load");
    practice->selectVoice(PracticeVoice("p", "v", "Vee"));
    EXPECT_FALSE(picker.standardRow().selected);
    // The empty ID stands for the standard row: choosing it clears the voice and closes the
    // picker.
    picker.choose("");
    EXPECT_FALSE(practice->voice());
    EXPECT_TRUE(panelModel->path().isEmpty());
}

TEST_F(VoicePickerTest, ChoosingTheDefaultClearsTheKeysAndAnotherVoiceIsStored)
{
    buildPractice();
    signIn();
    // The lists are quick presets, saved presets and all voices, in that order. The saved list is
    // empty and gets no section, so all voices sits at index 1 below.
    QJsonObject catalog = catalogJson({voiceJson("p", "q1"), voiceJson("p", "q2")}, {}, {voiceJson("p", "v9", "Nine")});
    catalog.insert("catalog_available", true);
    catalog.insert("filters", QJsonObject{{"genders", QJsonArray{"female", "male"}}});
    load({scenarioJson("a")}, {}, catalog);
    open();
    EXPECT_FALSE(picker.showsStandardRow());
    EXPECT_TRUE(picker.showsFilters());
    // "All" is put in front of the genders the catalogue names.
    EXPECT_EQ(picker.genderOptions(), (QStringList{"All", "female", "male"}));
    // With no voice stored, the first quick preset is the default and shows as selected.
    EXPECT_TRUE(picker.sections()[0].rows[0].selected);

    picker.choose("p:v9");
    EXPECT_EQ(practice->voice()->name, "Nine");
    EXPECT_EQ(defaults->string(PracticeController::kVoiceIDKey), QString("v9"));
    EXPECT_TRUE(panelModel->path().isEmpty());

    // The last choice popped the route, so the picker is opened again before the next one.
    open();
    EXPECT_TRUE(picker.sections()[1].rows[0].selected);
    // Choosing the default removes the stored key instead of writing q1, which leaves the practice
    // with no explicit voice.
    picker.choose("p:q1");
    EXPECT_FALSE(practice->voice());
    EXPECT_FALSE(defaults->contains(PracticeController::kVoiceIDKey));
}

TEST_F(VoicePickerTest, WithoutQuickPresetsTheStandardRowIsThePracticeDefault)
{
    buildPractice();
    signIn();
    // A loaded catalogue with saved presets but no quick ones: the standard row stays, now as the
    // default, and the load status goes.
    load({scenarioJson("a")}, {}, catalogJson({}, {voiceJson("p", "s1", "Saved")}));
    open();
    EXPECT_TRUE(picker.showsStandardRow());
    EXPECT_FALSE(picker.showsLoadStatus());
    EXPECT_EQ(picker.standardRow().subtitle, "The practice default");
    EXPECT_TRUE(picker.standardRow().selected);
    // The saved presets only, then the notice: no voices and the catalogue unavailable.
    ASSERT_EQ(picker.sections().size(), 1);
    EXPECT_EQ(picker.sections()[0].title, "Saved presets");
    // A saved preset isn't marked as default even when it is the first row on offer.
    EXPECT_FALSE(picker.sections()[0].rows[0].isDefault);
    EXPECT_FALSE(picker.showsFilters());
    EXPECT_TRUE(picker.showsUnavailable());

    // Selection moves from the standard row to the preset, so the two are never marked together
    // here.
    picker.choose("p:s1");
    EXPECT_EQ(practice->voice()->name, "Saved");
    EXPECT_FALSE(picker.standardRow().selected);
    EXPECT_TRUE(picker.sections()[0].rows[0].selected);
}

} // namespace
} // namespace cadro::test
