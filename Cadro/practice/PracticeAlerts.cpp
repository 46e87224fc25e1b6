/*
 * Builds the alerts around deleting a practice scenario or personality: a critical question
 * beforehand and a plain notice after a failure. Both functions just assemble and return an Alert;
 * running it and acting on the answer is up to the caller.
 */
#include "Cadro/practice/PracticeAlerts.h"

namespace cadro::practice {

using toolkit::Alert;

Alert deleteQuestion(PracticeItem item, const QString &title)
{
    const QString message = item == PracticeItem::Scenario ? QStringLiteral("Delete this scenario?")
                                                           : QStringLiteral("Delete this personality?");
    return Alert::question(Alert::Style::Critical, message, u'\u201C' + title + QStringLiteral("\u201D will be removed."),
                           QStringLiteral("Delete"), QStringLiteral("Cancel"));
}

Alert deleteFailure(PracticeItem item, const QString &message)
{
    return Alert::notice(item == PracticeItem::Scenario ? QStringLiteral("Couldn't delete the scenario")
                                                        : QStringLiteral("Couldn't delete the personality"),
                         message);
}

} // namespace cadro::practice
