#include "Cadro/panel/AppPanelModel.h"

namespace cadro::panel {

AppPanelModel::AppPanelModel(APIClient &api, QObject *parent) : QObject(parent), m_api(api) {}

void AppPanelModel::open(AppSection section, std::optional<AppRoute> route)
{
    setDirection(1);
    setSection(section);
    m_path.clear();
    if (route)
        m_path.append(*route);
    emit pathChanged();
}

void AppPanelModel::select(AppSection section)
{
    if (section == m_section && m_path.isEmpty())
        return;
    setDirection(int(section) < int(m_section) ? -1 : 1);
    setSection(section);
    m_path.clear();
    emit pathChanged();
}

bool AppPanelModel::pop()
{
    if (m_path.isEmpty())
        return false;
    setDirection(-1);
    m_path.removeLast();
    emit pathChanged();
    return true;
}

QCoro::Task<> AppPanelModel::loadSessions(bool)
{
    // The meetings list arrives with the panel's cached loads; until then it stays idle.
    co_return;
}

QList<SessionSummary> AppPanelModel::recentSessions() const
{
    return m_sessions ? m_sessions->mid(0, 5) : QList<SessionSummary>{};
}

void AppPanelModel::setSection(AppSection section)
{
    if (section == m_section)
        return;
    m_section = section;
    emit sectionChanged();
}

void AppPanelModel::setDirection(int direction)
{
    if (direction == m_direction)
        return;
    m_direction = direction;
    emit directionChanged();
}

} // namespace cadro::panel
