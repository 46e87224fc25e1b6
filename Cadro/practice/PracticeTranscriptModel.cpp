/*
 * Keeps its own copy of a session's transcript lines and presents them as list rows. A new session
 * or limit copies the lines afresh in a model reset; after that the session's signals drive append
 * and clear, which report single row changes. The lines change only between the matching begin and
 * end calls, which keeps attached views in step.
 */
#include "Cadro/practice/PracticeTranscriptModel.h"

#include <algorithm>

namespace cadro::practice {

PracticeTranscriptModel::PracticeTranscriptModel(QObject *parent) : QAbstractListModel(parent) {}

void PracticeTranscriptModel::setSession(PracticeSession *session)
{
    if (m_session == session)
        return;
    // Otherwise the old session would go on adding its lines to the new one's rows.
    if (m_session)
        disconnect(m_session, nullptr, this, nullptr);
    m_session = session;
    reload();
    if (session) {
        connect(session, &PracticeSession::transcriptLineAdded, this, &PracticeTranscriptModel::append);
        connect(session, &PracticeSession::transcriptCleared, this, &PracticeTranscriptModel::clear);
    }
    emit sessionChanged();
}

void PracticeTranscriptModel::setLimit(int limit)
{
    limit = std::max(limit, 0);
    if (m_limit == limit)
        return;
    m_limit = limit;
    // Cutting the present rows is not enough: a higher limit needs older lines that were already
    // dropped, and only the session has them.
    reload();
    emit limitChanged();
}

void PracticeTranscriptModel::reload()
{
    beginResetModel();
    m_lines = m_session ? m_session->transcript() : QList<PracticeTranscriptLine>();
    // With 5 lines and a limit of 3, mid(2) keeps the last three.
    if (m_limit > 0 && m_lines.size() > m_limit)
        m_lines = m_lines.mid(m_lines.size() - m_limit);
    endResetModel();
}

void PracticeTranscriptModel::append(const PracticeTranscriptLine &line)
{
    const int row = int(m_lines.size());
    beginInsertRows({}, row, row);
    m_lines.append(line);
    endInsertRows();
    // At most one row is over the limit, since reload and earlier appends kept to it.
    if (m_limit > 0 && m_lines.size() > m_limit) {
        beginRemoveRows({}, 0, 0);
        m_lines.removeFirst();
        endRemoveRows();
    }
}

void PracticeTranscriptModel::clear()
{
    // An empty list would give a last row of -1, which is no valid range to remove.
    if (m_lines.isEmpty())
        return;
    beginRemoveRows({}, 0, int(m_lines.size()) - 1);
    m_lines.clear();
    endRemoveRows();
}

int PracticeTranscriptModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_lines.size());
}

QVariant PracticeTranscriptModel::data(const QModelIndex &index, int role) const
{
    // Rejects rows out of range, so at() below gets a valid one.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const PracticeTranscriptLine &line = m_lines.at(index.row());
    switch (role) {
    case LineIDRole:
        return line.id;
    case FromBuyerRole:
        return line.fromBuyer();
    case TextRole:
    case Qt::DisplayRole:
        return line.text;
    }
    return {};
}

QHash<int, QByteArray> PracticeTranscriptModel::roleNames() const
{
    return {{LineIDRole, "lineID"}, {FromBuyerRole, "fromBuyer"}, {TextRole, "text"}};
}

} // namespace cadro::practice
