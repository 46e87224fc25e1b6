/*
 * Keeps the fixed buyer personalities in one shared constant list and hands out references into
 * it, so callers get the same objects on each call.
 */
#include "CadroCore/practice/PracticePersonality.h"

namespace cadro {

const QList<PracticePersonality> &PracticePersonality::builtIns()
{
    // A function-local static: built exactly once, also when first used from several threads.
    static const QList<PracticePersonality> list{
        {QStringLiteral("friendly"), QStringLiteral("Friendly"),
         QStringLiteral("Warm, cooperative buyer who still asks realistic questions."), QString(), true},
        {QStringLiteral("assertive"), QStringLiteral("Assertive"),
         QStringLiteral("Direct buyer who pushes for specifics and clear value."), QString(), true},
        {QStringLiteral("roast"), QStringLiteral("Roast"),
         QStringLiteral("Skeptical buyer who challenges weak claims and vague answers."), QString(), true},
    };
    return list;
}

const PracticePersonality &PracticePersonality::defaultPersonality()
{
    // The order of the list decides the default, so a new entry placed first would replace
    // "friendly"; front() also needs the list to stay non-empty.
    return builtIns().front();
}

} // namespace cadro
