/*
 * Copies the panel's cached meetings, in their cached order, into rows for the base class. Both a
 * sessionsChanged signal and a new limit lead to reload, which calls rowsOf again.
 */
#include "Cadro/panel/SessionListModel.h"

#include <algorithm>

namespace cadro::panel {

SessionListModel::SessionListModel(QObject *parent)
    : PanelListModel(SessionSummary::staticMetaObject, "sessionSummary", parent)
{
}

void SessionListModel::setLimit(int limit)
{
    if (m_limit == limit)
        return;
    m_limit = limit;
    reload();
    emit limitChanged();
}

QList<QVariant> SessionListModel::rowsOf(const AppPanelModel &panel) const
{
    QList<QVariant> rows;
    // A panel with no cached meetings yet shows an empty list.
    if (!panel.sessions())
        return rows;
    const QList<SessionSummary> &sessions = *panel.sessions();
    // A limit of 5 over 3 meetings gives 3 rows; zero or a negative limit gives them all.
    const qsizetype count = m_limit > 0 ? std::min<qsizetype>(m_limit, sessions.size()) : sessions.size();
    rows.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        rows.append(QVariant::fromValue(sessions.at(i)));
    return rows;
}

void SessionListModel::follow(AppPanelModel *panel)
{
    connect(panel, &AppPanelModel::sessionsChanged, this, &SessionListModel::reload);
}

} // namespace cadro::panel
