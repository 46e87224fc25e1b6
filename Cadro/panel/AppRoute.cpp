/*
 * Builds the text that tells one panel page from another, from the kind and its identifying
 * payload; a setup's mode takes no part.
 */
#include "Cadro/panel/AppRoute.h"

namespace cadro::panel {

QString AppRoute::key() const
{
    const QString idOrNew = id.value_or(QStringLiteral("new"));
    switch (kind) {
    case Kind::SessionDetail:
        // Session "42" opened for review gives "detail-42-true", a different screen from
        // "detail-42-false".
        return QStringLiteral("detail-%1-%2").arg(sessionID, review ? QStringLiteral("true") : QStringLiteral("false"));
    case Kind::SetupEditor:
        return QStringLiteral("setup-") + idOrNew;
    case Kind::PracticeVoices:
        return QStringLiteral("practice-voices");
    case Kind::PracticeScenarioEditor:
        return QStringLiteral("practice-scenario-") + idOrNew;
    case Kind::PracticePersonalityEditor:
        return QStringLiteral("practice-personality-") + idOrNew;
    }
    return {};
}

} // namespace cadro::panel
