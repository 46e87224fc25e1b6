// The templates page's rows: the context digest, the goal tags, the title and the usage.
#include "Cadro/setups/SetupRowText.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

using cadro::setups::SetupRowText;

namespace {

// Each row pairs a stored context with the exact digest expected; `what` also becomes the test's
// name, so it has to be unique in the table.
struct PreviewCase {
    const char *what;
    QString context;
    QString preview;
};

class ContextPreview : public testing::TestWithParam<PreviewCase> {};

TEST_P(ContextPreview, KeepsTheTextLinesInOrder)
{
    EXPECT_EQ(SetupRowText::contextPreview(GetParam().context), GetParam().preview);
}

// In "five lines" the headings Product and Clients drop out and the two remaining lines are joined
// with a spaced middle dot. "headings only" shows that a heading still counts as one with blanks
// around it and a colon after it, and that a question can be one too.
INSTANTIATE_TEST_SUITE_P(
    Rows, ContextPreview,
    testing::Values(PreviewCase{"five lines", "Product\nPayroll software\n\nClients\nSmall firms",
                                QStringLiteral("Payroll software \u00B7 Small firms")},
                    PreviewCase{"headings only", "Product\n\nWhat are you selling?\n  Value:  \n", ""},
                    PreviewCase{"every line break",
                                QStringLiteral("a\rb\r\nc\u000Bd\u000Ce\u0085f\u2028g\u2029h"),
                                QStringLiteral("a \u00B7 b \u00B7 c \u00B7 d \u00B7 e \u00B7 f \u00B7 g \u00B7 h")},
                    // Only spaces and tabs are trimmed; a no-break space is a space.
                    PreviewCase{"blanks", QStringLiteral("\t  one \u00A0\n \t \ntwo"),
                                QStringLiteral("one \u00B7 two")},
                    PreviewCase{"empty", "", ""}),
    [](const auto &info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name, so "five
        // lines" becomes "five_lines".
        std::string name = info.param.what;
        // The cast matters because std::isalnum is undefined for a negative char.
        for (char &c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

TEST(SetupRow, ShowsThreeGoalsAndCountsTheRest)
{
    // Five goals leave 5 - 3 = 2 for the counter; exactly three add no counter at all.
    EXPECT_EQ(SetupRowText::goalTags({"A", "B", "C", "D", "E"}), (QStringList{"A", "B", "C", "+2"}));
    EXPECT_EQ(SetupRowText::goalTags({"A", "B", "C"}), (QStringList{"A", "B", "C"}));
    EXPECT_TRUE(SetupRowText::goalTags({}).isEmpty());
}

TEST(SetupRow, TitleAndUsage)
{
    // Only an empty name gets the substitute title; two spaces are a name and stay as they are.
    EXPECT_EQ(SetupRowText::titleOf(""), "Untitled template");
    EXPECT_EQ(SetupRowText::titleOf("  "), "  ");
    EXPECT_EQ(SetupRowText::usageText(0), QStringLiteral("Used 0\u00D7"));
    EXPECT_EQ(SetupRowText::usageText(12), QStringLiteral("Used 12\u00D7"));
}

} // namespace
