/*
 * Normalises a summary once its fields are read, and picks out its filled lists for display.
 */
#include "CadroCore/live/LiveSummary.h"

#include "CadroCore/live/TextTrim.h"

namespace cadro {

bool LiveSummary::jsonFinishReading(LiveSummary &summary)
{
    if (summary.overview) {
        // A blank overview has to become none, not an empty text, because isEmpty() only tests
        // whether the optional is set.
        QString trimmed = trimWhiteSpaceAndLineBreaks(*summary.overview);
        if (trimmed.isEmpty())
            summary.overview.reset();
        else
            summary.overview = std::move(trimmed);
    }
    return true;
}

QList<SummarySection> LiveSummary::sections() const
{
    // The order here is the order of the result. The pointers refer to this summary's own lists
    // and are used only during this call.
    const std::pair<QString, const QList<QString> *> all[] = {{QStringLiteral("Key points"), &keyPoints},
                                                             {QStringLiteral("Decisions"), &decisions},
                                                             {QStringLiteral("Open questions"), &openQuestions},
                                                             {QStringLiteral("Next steps"), &nextSteps}};
    QList<SummarySection> kept;
    for (const auto &[title, items] : all)
        if (!items->isEmpty())
            kept.append(SummarySection{title, *items});
    return kept;
}

} // namespace cadro
