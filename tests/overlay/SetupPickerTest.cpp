// The setup controls of the idle bar: what the mode switch, the menu button and its menu
// show for each state of the live controller's choices and catalogue, and what each
// choice writes.
#include "tests/overlay/OverlayFixture.h"

#include "Cadro/overlay/SetupPickerPresenter.h"

using namespace cadro;
using namespace cadro::test;
using overlay::SetupPickerPresenter;
using toolkit::MenuEntry;

namespace {

// Starts each test signed in with the picker attached and no catalogue loaded; tests that need
// templates, languages or tones load them themselves.
class SetupPickerTest : public OverlayTest {
public:
    void SetUp() override
    {
        OverlayTest::SetUp();
        build();
        restore(true);
        picker.setDesktop(desktop.get());
    }
    void TearDown() override
    {
        // The picker outlives this call as a member, so it is detached before the base fixture
        // tears down.
        picker.setDesktop(nullptr);
        OverlayTest::TearDown();
    }

    SetupPickerPresenter picker;
};

// "auto" is given without a name, and "de-DE" is disabled: the menu must show the first as
// Auto-detect and leave the second out.
QJsonObject catalogue()
{
    return {{"languages", QJsonArray{option("auto"), option("en-US", "English"), option("de-DE", "German", false)}},
            {"suggestion_styles", QJsonArray{option("direct", "Direct"), option("warm", "Warm")}}};
}

// The cold-calling template stands between the two sales ones, so the tests show both that the
// list is filtered by mode and that the remaining order is kept. The last argument is the use
// count, shown for example as "Used 3×".
QJsonArray templates()
{
    return {setup("s1", "sales", "Discovery", 3), setup("c1", "coldcalling", "Opener", 1),
            setup("s2", "sales", "Renewal", 0)};
}

// Each row writes the three choices directly to the live controller and then reads everything the
// picker shows. The mode stays at sales throughout, so "c1" is a template of the other mode.
TEST_F(SetupPickerTest, MenuFollowsTheChoicesAndTheCatalogue)
{
    struct Case {
        const char *name;
        bool loaded;
        QString setupID; // stored for "sales"
        QString language;
        QString tone;
        QString button, symbol, edit;
        QList<MenuEntry> templates;
        QString languageTitle;
        QList<MenuEntry> languages;
        QString toneTitle;
        QList<MenuEntry> tones;
    };
    // The tones offered while no catalogue is loaded; "balanced" is checked because both rows that
    // use this list choose it.
    const QList<MenuEntry> fallbackTones{
        {"relaxed", "Relaxed", false}, {"balanced", "Balanced", true}, {"confident", "Confident", false}};
    // The two unloaded rows must come first, as a catalogue once loaded stays for the rest of the
    // loop. A choice that the menu does not offer checks no entry: "en-US" before loading and
    // "de-DE" after it both give the title Auto-detect, yet the "auto" entry stays unchecked.
    const Case cases[] = {
        {"nothing loaded", false, "s1", "en-US", "balanced", "Add context", "plus", "", {},
         "Language: Auto-detect", {{"auto", "Auto-detect", false}}, "Tone: Balanced", fallbackTones},
        {"nothing loaded, auto", false, "", "auto", "balanced", "Add context", "plus", "", {},
         "Language: Auto-detect", {{"auto", "Auto-detect", true}}, "Tone: Balanced", fallbackTones},
        {"current template", true, "s1", "en-US", "warm", "Discovery", "chevron.down", "Edit “Discovery”…",
         {{"s1", "Discovery · Used 3×", true}, {"s2", "Renewal · Used 0×", false}},
         "Language: English", {{"auto", "Auto-detect", false}, {"en-US", "English", true}},
         "Tone: Warm", {{"direct", "Direct", false}, {"warm", "Warm", true}}},
        // A deleted template, and one of the other mode, count as none.
        {"stale template, disabled language, stale tone", true, "gone", "de-DE", "balanced", "Add context",
         "plus", "", {{"s1", "Discovery · Used 3×", false}, {"s2", "Renewal · Used 0×", false}},
         "Language: Auto-detect", {{"auto", "Auto-detect", false}, {"en-US", "English", false}},
         "Tone: Balanced", {{"direct", "Direct", false}, {"warm", "Warm", false}}},
        {"template of the other mode", true, "c1", "auto", "direct", "Add context", "plus", "",
         {{"s1", "Discovery · Used 3×", false}, {"s2", "Renewal · Used 0×", false}},
         "Language: Auto-detect", {{"auto", "Auto-detect", true}, {"en-US", "English", false}},
         "Tone: Direct", {{"direct", "Direct", true}, {"warm", "Warm", false}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.loaded)
            loadSetups(catalogue(), templates());
        desktop->live().selectSetup(c.setupID);
        desktop->live().setLanguageID(c.language);
        desktop->live().setToneID(c.tone);

        EXPECT_EQ(picker.buttonText(), c.button);
        EXPECT_EQ(picker.buttonSymbol(), c.symbol);
        // A symbol name with no resource behind it would leave the button without its picture, so
        // the name must also resolve in the symbol table.
        EXPECT_FALSE(toolkit::SymbolTable::resourceFor(picker.buttonSymbol()).isEmpty());
        EXPECT_EQ(picker.templates(), c.templates);
        // "No template" is checked exactly when there is nothing to edit, so an empty edit text
        // stands for both.
        EXPECT_EQ(picker.noTemplateChecked(), c.edit.isEmpty());
        EXPECT_EQ(picker.editText(), c.edit);
        EXPECT_EQ(picker.languageTitle(), c.languageTitle);
        EXPECT_EQ(picker.languages(), c.languages);
        EXPECT_EQ(picker.toneTitle(), c.toneTitle);
        EXPECT_EQ(picker.tones(), c.tones);
    }
    EXPECT_EQ(picker.toolTip(), "Choose a meeting template, language and tone");
}

// Switches back and forth between the modes with a choice made in each: "s2" for sales must
// survive while "c1" is chosen, and later cleared, for cold calling.
TEST_F(SetupPickerTest, EachModeKeepsItsOwnTemplate)
{
    loadSetups(catalogue(), templates());
    picker.chooseTemplate("s2");
    // Made after the first choice, so it counts only the signals of switching the mode.
    QSignalSpy changed(&picker, &SetupPickerPresenter::modeChanged);

    picker.chooseMode("coldcalling");
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(picker.mode(), "coldcalling");
    // Neither entry carries a check mark, even for the current mode; mode() is what tells which
    // one is chosen.
    EXPECT_EQ(picker.modes(), (QList<MenuEntry>{{"sales", "Sales", false}, {"coldcalling", "Cold call", false}}));
    EXPECT_EQ(picker.templates(), (QList<MenuEntry>{{"c1", "Opener · Used 1×", false}}));
    EXPECT_EQ(picker.buttonText(), "Add context");
    picker.chooseTemplate("c1");
    EXPECT_EQ(picker.buttonText(), "Opener");

    picker.chooseMode("sales");
    EXPECT_EQ(picker.buttonText(), "Renewal");
    picker.chooseMode("coldcalling");
    EXPECT_EQ(picker.buttonText(), "Opener");

    // "No template" clears only the current mode's choice.
    picker.chooseTemplate("");
    EXPECT_TRUE(picker.noTemplateChecked());
    picker.chooseMode("sales");
    EXPECT_EQ(picker.buttonText(), "Renewal");
}

// Follows the picker's choices into the stored defaults and back out through a newly built
// controller.
TEST_F(SetupPickerTest, ChoicesAreStoredUnderTheirKeys)
{
    loadSetups(catalogue(), templates());
    picker.chooseMode("coldcalling");
    picker.chooseLanguage("en-US");
    picker.chooseTone("warm");
    picker.chooseTemplate("c1");
    EXPECT_EQ(desktop->live().languageID(), "en-US");
    EXPECT_EQ(desktop->live().toneID(), "warm");
    EXPECT_EQ(defaults->string("cadro.desktop.mode"), "coldcalling");
    EXPECT_EQ(defaults->string("cadro.desktop.language"), "en-US");
    EXPECT_EQ(defaults->string("cadro.desktop.suggestionStyle"), "warm");
    // The template's key ends in the mode it was chosen for, which is how each mode keeps its own.
    EXPECT_EQ(defaults->string("cadro.desktop.setup.coldcalling"), "c1");

    // Choosing the mode already chosen stores it again.
    defaults->setString("cadro.desktop.mode", "x");
    picker.chooseMode("coldcalling");
    EXPECT_EQ(defaults->string("cadro.desktop.mode"), "coldcalling");

    // The choices come back with the next start of the application.
    picker.setDesktop(nullptr);
    dropDesktop();
    build();
    EXPECT_EQ(desktop->live().mode(), "coldcalling");
    EXPECT_EQ(desktop->live().languageID(), "en-US");
    EXPECT_EQ(desktop->live().toneID(), "warm");
}

// A new template opens the editor with no id but with the current mode, while an edit passes the
// chosen template's id as well.
TEST_F(SetupPickerTest, EditorOpensOnTheCurrentOrANewTemplate)
{
    loadSetups(catalogue(), templates());
    using panel::AppRoute;

    // No current template: nothing to edit.
    picker.editTemplate();
    EXPECT_EQ(desktop->mode(), DesktopMode::Bar);

    picker.chooseMode("coldcalling");
    picker.newTemplate();
    EXPECT_EQ(desktop->mode(), DesktopMode::Panel);
    EXPECT_EQ(desktop->appPanel().section(), Section::Setups);
    EXPECT_EQ(desktop->appPanel().path(), QList<AppRoute>{AppRoute::setupEditor(std::nullopt, "coldcalling")});

    // Goes back to the bar so that the next opening of the panel is seen as a change of mode.
    desktop->showBar();
    picker.chooseTemplate("c1");
    picker.editTemplate();
    EXPECT_EQ(desktop->mode(), DesktopMode::Panel);
    // The path is compared whole: the second editor replaces the first one rather than being
    // pushed on top of it.
    EXPECT_EQ(desktop->appPanel().path(), QList<AppRoute>{AppRoute::setupEditor(QString("c1"), "coldcalling")});
}

} // namespace
