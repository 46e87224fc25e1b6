/*
 * Turns a section and its stack of pushed routes into a page value: the last route decides the
 * title, and without one the section does.
 */
#include "Cadro/shell/PanelPage.h"

namespace cadro::shell {

PanelPage PanelPage::of(panel::AppSection section, const QList<panel::AppRoute> &path, QString key)
{
    PanelPage page;
    page.key = std::move(key);
    page.section = section;
    page.hasRoute = !path.isEmpty();
    // With an empty path, `route` stays default-constructed, so readers check `hasRoute` first.
    if (page.hasRoute)
        page.route = path.last();
    page.title = page.hasRoute ? routeTitle(page.route.kind) : panel::appSectionTitle(section);
    return page;
}

QString PanelPage::routeTitle(panel::AppRoute::Kind kind)
{
    using Kind = panel::AppRoute::Kind;
    switch (kind) {
    case Kind::SessionDetail:
        return QStringLiteral("Meeting");
    case Kind::SetupEditor:
        return QStringLiteral("Meeting template");
    case Kind::PracticeVoices:
        return QStringLiteral("Voices");
    case Kind::PracticeScenarioEditor:
        return QStringLiteral("Scenario");
    case Kind::PracticePersonalityEditor:
        return QStringLiteral("Buyer personality");
    }
    return {};
}

} // namespace cadro::shell
