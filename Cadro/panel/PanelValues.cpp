/*
 * Forwards QML calls to the route factories and section lookups of the panel. The one conversion
 * made on the way is for the optional ids of the editor routes, which go through idOrNone.
 */
#include "Cadro/panel/PanelValues.h"

namespace cadro::panel {

namespace {

// QML has no "none": the empty text stands for it.
std::optional<QString> idOrNone(const QString &id)
{
    return id.isEmpty() ? std::nullopt : std::optional(id);
}

} // namespace

AppRoute PanelValues::sessionDetail(const QString &sessionID, bool review)
{
    // The id goes on unchanged, even when empty, because a detail route does not take an optional
    // one.
    return AppRoute::sessionDetail(sessionID, review);
}

AppRoute PanelValues::setupEditor(const QString &id, const QString &mode)
{
    // Only the id is converted; an empty mode stays an empty string.
    return AppRoute::setupEditor(idOrNone(id), mode);
}

AppRoute PanelValues::practiceVoices()
{
    return AppRoute::practiceVoices();
}

AppRoute PanelValues::practiceScenarioEditor(const QString &id)
{
    return AppRoute::practiceScenarioEditor(idOrNone(id));
}

AppRoute PanelValues::practicePersonalityEditor(const QString &id)
{
    return AppRoute::practicePersonalityEditor(idOrNone(id));
}

QString PanelValues::sectionTitle(AppSection section)
{
    return appSectionTitle(section);
}

QString PanelValues::sectionIcon(AppSection section)
{
    return appSectionIcon(section);
}

QString PanelValues::sectionOutlineIcon(AppSection section)
{
    return appSectionOutlineIcon(section);
}

} // namespace cadro::panel
