// The template editor's rules as tables: the save's checks in their order, mode changes,
// goal toggles, the catalogue-less form, and a stored template read into the form.
#include "Cadro/setups/SetupForm.h"
#include "CadroCore/live/SetupContext.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace cadro;
using cadro::setups::SetupForm;

namespace {

SetupOption goal(const QString &label, bool enabled = true) { return SetupOption{label.toLower(), label, {}, enabled}; }

// Sales offers A to E (E switched off) and allows three; cold call offers A and M.
SetupOptions catalogue(qint64 maximum = 3)
{
    SetupOptions options;
    options.goalsByMode.insert("sales", {goal("A"), goal("B"), goal("C"), goal("D"), goal("E", false)});
    options.goalsByMode.insert("coldcalling", {goal("A"), goal("M")});
    options.maxSelectedGoals = maximum;
    return options;
}

SetupForm sales(QString name, QStringList goals, QString product = {})
{
    SetupForm form;
    form.name = std::move(name);
    form.goals = std::move(goals);
    form.brief.product = std::move(product);
    return form;
}

SetupForm coldCall(QString name, QStringList goals, QString notes = {})
{
    SetupForm form;
    form.mode = "coldcalling";
    form.name = std::move(name);
    form.goals = std::move(goals);
    form.notes = std::move(notes);
    return form;
}

QString repeated(const QString &piece, int times)
{
    QString text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

struct CheckCase {
    const char *what;
    SetupForm form;
    QString name;  // the name to save
    QString error; // empty: every check passes
};

class SaveChecks : public testing::TestWithParam<CheckCase> {};

TEST_P(SaveChecks, RunInTheOrderTheUserIsToldAboutThem)
{
    const CheckCase &c = GetParam();
    const SetupForm::Checked checked = c.form.check(catalogue());
    EXPECT_EQ(checked.error, c.error);
    if (c.error.isEmpty()) {
        EXPECT_EQ(checked.name, c.name);
    }
}

const QString emoji = QStringLiteral("\U0001F600");
const QString accented = QStringLiteral("e\u0301");
const QString flag = QStringLiteral("\U0001F1E9\U0001F1EA");
const QString family = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467");

INSTANTIATE_TEST_SUITE_P(
    Editor, SaveChecks,
    testing::Values(
        CheckCase{"nothing at all", sales("", {}), {}, "Choose a goal or add some context first."},
        CheckCase{"only context", sales("", {}, "Payroll software"), {}, "Give the template a name."},
        CheckCase{"spaces and newlines with two goals take the first goal", sales(" \n\t\u2028 ", {"B", "A"}), "B", {}},
        CheckCase{"a name is trimmed", sales("  Intro  \n", {}, "x"), "Intro", {}},
        CheckCase{"120 characters", sales(repeated("a", 116) + emoji + accented + flag + family, {}),
                  repeated("a", 116) + emoji + accented + flag + family, {}},
        CheckCase{"121 characters", sales(repeated("a", 117) + emoji + accented + flag + family, {}), {},
                  "The name can be at most 120 characters."},
        CheckCase{"121 plain characters", sales(repeated("a", 121), {}), {}, "The name can be at most 120 characters."},
        CheckCase{"the name message comes before the call goal", coldCall("", {}), {},
                  "Choose a goal or add some context first."},
        CheckCase{"cold call without a goal", coldCall("Call", {}), {}, "Choose a call goal."},
        CheckCase{"cold call with a goal", coldCall("", {"M"}, "notes"), "M", {}},
        CheckCase{"five goals against three", sales("Big", {"A", "B", "C", "D", "Old"}), {}, "Choose at most 3 goals."},
        CheckCase{"three goals", sales("", {"A", "B", "C"}), "A", {}}),
    [](const auto &info) {
        std::string name = info.param.what;
        for (char &c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

TEST(SetupForm, ClustersCountOnceEach)
{
    EXPECT_EQ(SetupForm::characterCount(emoji + accented + flag + family), 4);
    EXPECT_EQ(SetupForm::characterCount(u""), 0);
}

TEST(SetupForm, SavingLeavesTheNameFieldAsTyped)
{
    const SetupForm form = sales("   ", {"A", "B"});
    EXPECT_EQ(form.check(catalogue()).name, "A");
    EXPECT_EQ(form.name, "   ");
}

TEST(SetupForm, SalesToColdCallKeepsTheFirstListedGoalAndComposesTheNotes)
{
    SetupForm form = sales("T", {"B", "A", "C"}, "Payroll");
    form.brief.value = "Saves a day";
    ASSERT_TRUE(form.setMode("coldcalling", catalogue()));
    // B is no cold-call goal; of A and C only A is listed, and one goal is the maximum.
    EXPECT_EQ(form.goals, QStringList{"A"});
    EXPECT_EQ(form.notes, "Product\nPayroll\n\nValue\nSaves a day");
    EXPECT_EQ(form.composedContext(), form.notes);

    // Back to sales: nothing dropped returns, the brief is as it was.
    ASSERT_TRUE(form.setMode("sales", catalogue()));
    EXPECT_EQ(form.goals, QStringList{"A"});
    EXPECT_EQ(form.brief.product, "Payroll");
    // The notes were the brief's own text; its empty context part takes them.
    EXPECT_EQ(form.brief.context, form.notes);
    EXPECT_FALSE(form.setMode("sales", catalogue()));
}

TEST(SetupForm, TextMovesOnlyIntoEmptyFields)
{
    SetupForm form = coldCall("T", {"M"}, "Met at the fair");
    form.prospect = "Ann";
    ASSERT_TRUE(form.setMode("sales", catalogue()));
    EXPECT_EQ(form.goals, QStringList{}); // M is not a sales goal
    EXPECT_EQ(form.brief.context, "Met at the fair");
    // The prospect stays in its field but is no part of the sales text.
    EXPECT_EQ(form.prospect, "Ann");
    EXPECT_EQ(form.composedContext(), "Context\nMet at the fair");

    SetupForm filled = coldCall("T", {}, "Notes");
    filled.brief.context = "Kept";
    filled.setMode("sales", catalogue());
    EXPECT_EQ(filled.brief.context, "Kept");
    SetupForm back = sales("T", {}, "P");
    back.notes = "Mine";
    back.setMode("coldcalling", catalogue());
    EXPECT_EQ(back.notes, "Mine");
}

TEST(SetupForm, ModeChangeFiltersByEveryListedOptionAndCutsToTheMaximum)
{
    SetupForm form = coldCall("T", {"A"});
    // E is listed for sales though switched off: a stored E survives the switch.
    form.goals = {"A", "E"};
    form.mode = "other";
    form.setMode("sales", catalogue(1));
    EXPECT_EQ(form.goals, QStringList{"A"});
    SetupForm none = sales("T", {"A", "B"});
    none.setMode("coldcalling", std::nullopt); // without a catalogue no goal survives
    EXPECT_TRUE(none.goals.isEmpty());
}

TEST(SetupForm, TogglingGoals)
{
    SetupForm form = sales("T", {});
    for (const char *label : {"A", "B", "C", "D"})
        form.toggleGoal(label, catalogue());
    EXPECT_EQ(form.goals, (QStringList{"A", "B", "C"})); // no room for D
    form.toggleGoal("B", catalogue());
    EXPECT_EQ(form.goals, (QStringList{"A", "C"}));

    SetupForm cold = coldCall("T", {});
    cold.toggleGoal("A", catalogue());
    cold.toggleGoal("M", catalogue()); // replaces
    EXPECT_EQ(cold.goals, QStringList{"M"});
    cold.toggleGoal("M", catalogue());
    EXPECT_TRUE(cold.goals.isEmpty());
}

TEST(SetupForm, ChoicesHintAndMaximum)
{
    const auto options = std::optional(catalogue());
    // The offered labels, then the selected ones not offered (E is switched off).
    EXPECT_EQ(SetupForm::goalChoices("sales", {"Old", "A", "E"}, options), (QStringList{"A", "B", "C", "D", "Old", "E"}));
    EXPECT_EQ(SetupForm::goalChoices("unknown", {"A"}, options), QStringList{"A"});
    EXPECT_EQ(SetupForm::goalHint("sales", 5, options), "5/3 selected");
    EXPECT_EQ(SetupForm::goalHint("coldcalling", 1, options), "");
    EXPECT_EQ(SetupForm::maxGoals("coldcalling", options), 1);
    EXPECT_FALSE(SetupForm::canAddGoal("sales", 5, options));
    EXPECT_TRUE(SetupForm::canAddGoal("coldcalling", 1, options));

    // No catalogue: three at most, and only the goals already chosen to show.
    EXPECT_EQ(SetupForm::maxGoals("sales", std::nullopt), 3);
    EXPECT_EQ(SetupForm::goalHint("sales", 1, std::nullopt), "1/3 selected");
    EXPECT_EQ(SetupForm::goalChoices("sales", {"X"}, std::nullopt), QStringList{"X"});
    EXPECT_EQ(sales("", {"A", "B", "C", "D"}).check(std::nullopt).error, "Choose at most 3 goals.");
}

TEST(SetupForm, AStoredTemplateFillsTheFormOfItsMode)
{
    SavedSetup cold;
    cold.name = "Call";
    cold.mode = "coldcalling";
    cold.context = "Prospect: Ann\nGoal: Book a meeting\nCompany: Acme\nMet at the fair";
    SetupForm form = SetupForm::of(cold);
    EXPECT_EQ(form.goals, QStringList{"Book a meeting"});
    EXPECT_EQ(form.prospect, "Ann");
    EXPECT_EQ(form.company, "Acme");
    EXPECT_EQ(form.notes, "Met at the fair");
    // Saved back, the goal travels in the goal list and the text has no goal line.
    EXPECT_EQ(form.composedContext(), "Prospect: Ann\nCompany: Acme\nMet at the fair");

    cold.goals = {"First", "Second"};
    EXPECT_EQ(SetupForm::of(cold).goals, QStringList{"First"});

    SavedSetup brief;
    brief.mode = "whatever";
    brief.context = "Product\nPayroll";
    brief.goals = {"A", "B", "C", "D", "E"};
    const SetupForm other = SetupForm::of(brief);
    EXPECT_FALSE(other.isColdCall());
    EXPECT_EQ(other.brief.product, "Payroll");
    EXPECT_EQ(other.goals.size(), 5);
}

} // namespace
