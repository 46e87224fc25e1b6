#include "Cadro/toolkit/RecordListModel.h"

#include <QMetaProperty>

namespace cadro::toolkit {

RecordListModel::RecordListModel(const QMetaObject &record, QByteArray wholeRole, QObject *parent)
    : QAbstractListModel(parent), m_record(record), m_wholeRole(std::move(wholeRole))
{
}

int RecordListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant RecordListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const QVariant &row = m_rows.at(index.row());
    if (role == WholeRole)
        return row;
    const int property = role - WholeRole - 1;
    if (property < 0 || property >= m_record.propertyCount())
        return {};
    return m_record.property(property).readOnGadget(row.constData());
}

QHash<int, QByteArray> RecordListModel::roleNames() const
{
    QHash<int, QByteArray> names{{WholeRole, m_wholeRole}};
    for (int i = 0; i < m_record.propertyCount(); ++i)
        names.insert(WholeRole + 1 + i, m_record.property(i).name());
    return names;
}

void RecordListModel::setRows(QList<QVariant> rows)
{
    if (rows == m_rows)
        return;
    // Removed rows only (deletions): each goes on its own, wherever it was.
    QList<int> removed;
    qsizetype next = 0;
    for (qsizetype old = 0; old < m_rows.size(); ++old) {
        if (next < rows.size() && m_rows.at(old) == rows.at(next))
            ++next;
        else
            removed.append(int(old));
    }
    if (next == rows.size()) {
        // From the back, so that the rows still to remove keep their numbers.
        for (auto it = removed.crbegin(); it != removed.crend(); ++it) {
            beginRemoveRows({}, *it, *it);
            m_rows.removeAt(*it);
            endRemoveRows();
        }
        return;
    }
    replaceMiddle(std::move(rows));
}

void RecordListModel::replaceMiddle(QList<QVariant> rows)
{
    // The rows that match at either end stay as they are, and only those between change:
    // a new meeting on top or one meeting's new score touches no other row, so the view
    // keeps its rows and its place instead of starting over from the top, as a reset would.
    qsizetype head = 0;
    while (head < m_rows.size() && head < rows.size() && m_rows.at(head) == rows.at(head))
        ++head;
    qsizetype tail = 0;
    while (tail < m_rows.size() - head && tail < rows.size() - head
           && m_rows.at(m_rows.size() - 1 - tail) == rows.at(rows.size() - 1 - tail))
        ++tail;
    const qsizetype oldCount = m_rows.size() - head - tail;
    const qsizetype newCount = rows.size() - head - tail;

    // As many rows between as before: the same rows with new values.
    const qsizetype changed = std::min(oldCount, newCount);
    for (qsizetype i = head; i < head + changed; ++i)
        m_rows[i] = rows.at(i);
    if (changed > 0)
        emit dataChanged(index(int(head)), index(int(head + changed - 1)));

    const int from = int(head + changed);
    if (newCount > oldCount) {
        beginInsertRows({}, from, int(head + newCount - 1));
        m_rows.insert(from, newCount - oldCount, QVariant());
        for (qsizetype i = from; i < head + newCount; ++i)
            m_rows[i] = rows.at(i);
        endInsertRows();
    } else if (oldCount > newCount) {
        beginRemoveRows({}, from, int(head + oldCount - 1));
        m_rows.remove(from, oldCount - newCount);
        endRemoveRows();
    }
}

} // namespace cadro::toolkit
