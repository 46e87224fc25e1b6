/*
 * Turns a stored template into the texts of one list row: a title, a few goal tags, a one-line
 * context preview and a usage count. Each text comes from its own helper, and of() puts them
 * together.
 */
#include "Cadro/setups/SetupRowText.h"

#include "CadroCore/live/SetupBrief.h"
#include "CadroCore/live/TextTrim.h"

namespace cadro::setups {
namespace {

// Line feed, vertical tab, form feed, carriage return, next line, line and paragraph
// separators.
bool isLineBreak(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x000A && u <= 0x000D) || u == 0x0085 || u == 0x2028 || u == 0x2029;
}

} // namespace

SetupRowText SetupRowText::of(const SavedSetup &setup)
{
    return {setup, titleOf(setup.name), goalTags(setup.goals), contextPreview(setup.context), usageText(setup.usageCount)};
}

QString SetupRowText::titleOf(const QString &name)
{
    return name.isEmpty() ? QStringLiteral("Untitled template") : name;
}

QStringList SetupRowText::goalTags(const QStringList &goals)
{
    // Five goals give three tags and "+2"; three goals give no extra tag.
    QStringList tags = goals.mid(0, 3);
    if (goals.size() > 3)
        tags.append(QStringLiteral("+%1").arg(goals.size() - 3));
    return tags;
}

QString SetupRowText::contextPreview(QStringView context)
{
    QStringList kept;
    qsizetype start = 0;
    // Runs one step past the end, so the last line is kept without a closing break; the size test
    // must precede context[i]. "A\r\nB" yields A, an empty piece that is dropped, and B.
    for (qsizetype i = 0; i <= context.size(); ++i) {
        if (i < context.size() && !isLineBreak(context[i]))
            continue;
        const QString piece = trimWhiteSpace(context.mid(start, i - start));
        if (!piece.isEmpty() && !SetupBrief::fieldForHeading(piece))
            kept.append(piece);
        start = i + 1;
    }
    return kept.join(QStringLiteral(" \u00B7 "));
}

QString SetupRowText::usageText(qint64 count) { return QStringLiteral("Used %1\u00D7").arg(count); }

} // namespace cadro::setups
