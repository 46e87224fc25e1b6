#include "CadroCore/live/LiveSummary.h"

#include "CadroCore/live/TextTrim.h"

namespace cadro {

bool LiveSummary::jsonFinishReading(LiveSummary &summary)
{
    if (summary.overview) {
        QString trimmed = trimWhiteSpaceAndLineBreaks(*summary.overview);
        if (trimmed.isEmpty())
            summary.overview.reset();
        else
            summary.overview = std::move(trimmed);
    }
    return true;
}

} // namespace cadro
