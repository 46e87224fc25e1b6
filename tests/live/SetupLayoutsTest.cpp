/*
 * Fixes the rules for trimming text and for two plain-text layouts that each pack four fields into
 * one string and read them back. One layout puts each field under a heading line, the other uses
 * label lines followed by free notes. Both leave out blank fields and trim the rest, so parsing
 * gives back trimmed values. Field text that looks like a heading or a label changes place on the
 * way back, and the tests record that as expected behaviour.
 */
#include "CadroCore/live/SetupBrief.h"
#include "CadroCore/live/SetupContext.h"
#include "CadroCore/live/TextTrim.h"

#include <gtest/gtest.h>

using namespace cadro;

namespace {

TEST(TextTrim, UsesExactlyItsCharacterSets)
{
    // U+00A0, U+2003 and U+3000 are space separators; U+2028 and U+2029 are line and
    // paragraph separators; U+0085 is next line; U+200B and U+FEFF are formats, not space.
    const QString spaces = QString::fromUtf8("\t \u00A0\u2003\u3000");
    const QString breaks = QString::fromUtf8("\n\r\u000B\u000C\u0085\u2028\u2029");
    // The format characters at both ends must survive, so they count as part of the word.
    const QString word = QString::fromUtf8("\u200Bmot\uFEFF");

    EXPECT_EQ(trimWhiteSpace(spaces + word + spaces), word);
    // The narrower trim stops at a line break: the breaks in front stay, while the spaces at the
    // end go.
    EXPECT_EQ(trimWhiteSpace(breaks + word + spaces), breaks + word);
    EXPECT_EQ(trimWhiteSpaceAndLineBreaks(spaces + breaks + word + breaks + spaces), word);
    EXPECT_EQ(trimWhiteSpaceAndLineBreaks(spaces + breaks), QString());
    // Inner characters stay.
    EXPECT_EQ(trimWhiteSpaceAndLineBreaks(QStringLiteral(" a \n b ")), QStringLiteral("a \n b"));
}

TEST(SetupBrief, ComposesAndParsesBack)
{
    // The empty second field loses its heading too, and the wide space around "V" is trimmed. The
    // remaining sections are joined by one blank line.
    const SetupBrief::Parts parts{"P", "", QString::fromUtf8("\u3000V "), "C"};
    const QString text = SetupBrief::compose(parts);
    EXPECT_EQ(text, QStringLiteral("Product\nP\n\nValue\nV\n\nContext\nC"));
    EXPECT_EQ(SetupBrief::parse(text), (SetupBrief::Parts{"P", "", "V", "C"}));

    EXPECT_EQ(SetupBrief::compose({" ", "\n", "", "\t"}), QString());
    EXPECT_EQ(SetupBrief::section(SetupBrief::Field::Clients, {"", " who \n", "", ""}),
              QStringLiteral("Clients\nwho"));
    EXPECT_EQ(SetupBrief::section(SetupBrief::Field::Product, {"  ", "x", "", ""}), std::nullopt);

    // A heading-like line inside a part starts that section on the way back.
    const QString composed = SetupBrief::compose({"P\nValue\nmore", "", "", ""});
    EXPECT_EQ(SetupBrief::parse(composed), (SetupBrief::Parts{"P", "", "more", ""}));
}

TEST(SetupBrief, RecognisesHeadings)
{
    using F = SetupBrief::Field;
    // Case and outer blanks do not matter, and one final colon is dropped, so "Product::" keeps a
    // colon and fails. A question mark may be missing but not set apart by a space. The carriage
    // return in "Product\r" counts as a line break, not as a blank, so it is not trimmed.
    const std::vector<std::pair<QString, std::optional<F>>> cases = {
        {"  PRODUCT:", F::Product},
        {"\tWhat are you selling?", F::Product},
        {"What are you selling?:", F::Product},
        {"what are you selling", F::Product},
        {"Client", F::Clients},
        {"Who are you selling to?", F::Clients},
        {"What problem(s) are you solving?", F::Value},
        {"what problems are you solving:", F::Value},
        {"ADDITIONAL CONTEXT:", F::Context},
        {QString::fromUtf8("\u3000Context\u00A0"), F::Context},
        {"Product::", std::nullopt},
        {"Products", std::nullopt},
        {"Product name", std::nullopt},
        {"What are you selling ?", std::nullopt},
        {"Product\r", std::nullopt},
        // Full lower-case mapping: a dotted capital I becomes "i" and a combining dot.
        {QString::fromUtf8("CL\u0130ENT"), std::nullopt},
        {"", std::nullopt},
    };
    for (const auto &[line, field] : cases)
        EXPECT_EQ(SetupBrief::fieldForHeading(line), field) << line.toStdString();
}

TEST(SetupBrief, ParsesHandWrittenText)
{
    using Parts = SetupBrief::Parts;
    // Text before any heading belongs to the context, and a section named again is continued on a
    // new line. In the second case "L1" comes before any heading and "L2" under the context
    // heading, which gives "L1\nL2". Blank lines are trimmed at the ends of a section but kept
    // inside it.
    const std::vector<std::pair<QString, Parts>> cases = {
        {"  just one line \n", {"", "", "", "just one line"}},
        {"L1\nWhat are you selling?\nP\nADDITIONAL CONTEXT:\nL2", {"P", "", "", "L1\nL2"}},
        {"Product\nP1\nProduct\nP2", {"P1\nP2", "", "", ""}},
        {"Product:", {"", "", "", ""}},
        {" \n\n \t\n", {"", "", "", ""}},
        {"Clients\n\n  many \n\nValue\n", {"", "many", "", ""}},
        {"Value\nline 1\n\nline 2", {"", "", "line 1\n\nline 2", ""}},
    };
    for (const auto &[text, parts] : cases)
        EXPECT_EQ(SetupBrief::parse(text), parts) << text.toStdString();
}

TEST(SetupContext, ComposesAndParsesBack)
{
    // The notes have no label and come last, so parsing takes whatever follows the label lines as
    // notes.
    const QString text = SetupContext::compose({" A ", "", "G", "N\n"});
    EXPECT_EQ(text, QStringLiteral("Prospect: A\nGoal: G\nN"));
    EXPECT_EQ(SetupContext::parse(text), (SetupContext::Parts{"A", "", "G", "N"}));
    EXPECT_EQ(SetupContext::compose({"", " ", "\n", ""}), QString());

    // Notes that look like a label line come back as that label.
    EXPECT_EQ(SetupContext::parse(SetupContext::compose({"", "", "", "Goal: close"})),
              (SetupContext::Parts{"", "", "close", ""}));
}

TEST(SetupContext, ParsesLeadingLabelLines)
{
    using Parts = SetupContext::Parts;
    // Labels are read in any order, but only until the first line that is not a usable label. A
    // label already filled ends the block, so the second "Prospect: B" becomes notes, whereas an
    // empty "Prospect:" leaves the field open for the next line. Labels must start the line and
    // match in case, and the space after the colon is optional.
    const std::vector<std::pair<QString, Parts>> cases = {
        {"", {"", "", "", ""}},
        {"Goal: G\nProspect: P\nnotes", {"P", "", "G", "notes"}},
        {"Prospect: A\nProspect: B\nrest", {"A", "", "", "Prospect: B\nrest"}},
        {"Prospect:\nProspect: B", {"B", "", "", ""}},
        {"Company:\tAcme \t\nfree\nGoal: later", {"", "Acme", "", "free\nGoal: later"}},
        {" Prospect: A", {"", "", "", "Prospect: A"}},
        {"prospect: A", {"", "", "", "prospect: A"}},
        {"Prospect:A\n\n  notes  \n", {"A", "", "", "notes"}},
    };
    for (const auto &[text, parts] : cases)
        EXPECT_EQ(SetupContext::parse(text), parts) << text.toStdString();
}

} // namespace
