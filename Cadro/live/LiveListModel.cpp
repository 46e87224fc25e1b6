/*
 * Swaps the session behind a list model: the old session's connections are cut first, the rows
 * reload inside a model reset, and then the new session's notices are followed.
 */
#include "Cadro/live/LiveListModel.h"

namespace cadro {

void LiveListModel::setSession(LiveSession *session)
{
    if (session == m_session)
        return;
    if (m_session)
        disconnect(m_session, nullptr, this, nullptr);
    reset(session);
    if (session) {
        follow(session);
        // A released session leaves no rows behind that nothing would update.
        connect(session, &QObject::destroyed, this, [this] {
            reset(nullptr);
            emit sessionChanged();
        });
    }
    emit sessionChanged();
}

void LiveListModel::reset(LiveSession *session)
{
    beginResetModel();
    m_session = session;
    load(session);
    endResetModel();
}

void LiveListModel::relabel(int role)
{
    // An empty model has no valid first or last index to report.
    if (rowCount() > 0)
        emit dataChanged(index(0), index(rowCount() - 1), {role});
}

} // namespace cadro
