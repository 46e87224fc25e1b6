/*
 * Looks up a mode's feedback outcomes with constFind, which tells a stored empty list from a
 * missing key.
 */
#include "CadroCore/live/SetupOptions.h"

namespace cadro {

QList<SetupOption> SetupOptions::feedbackOutcomesForMode(const QString &mode) const
{
    if (auto it = feedbackOutcomesByMode.constFind(mode); it != feedbackOutcomesByMode.cend())
        return *it;
    return feedbackOutcomesByMode.value(QStringLiteral("default"));
}

} // namespace cadro
