#pragma once

#include <QAbstractListModel>
#include <QList>

#include <algorithm>
#include <utility>

namespace cadro {

// A list model over a list of values that is handed a whole new list at a time (a new
// answer from the server, a pin) and tells its views only what changed, never resetting:
// a view keeps its rows, its place and its focus through an update. Rows that are equal
// at both ends of the old and new lists stay as they are; those between become changed,
// inserted or removed rows. When the new list is the old one less some rows (deletions),
// each leaves on its own, wherever it was. `Row` needs `operator==`. Main thread only.
template <typename Row>
class RowListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }

protected:
    const QList<Row> &rows() const { return m_rows; }

    // Takes `next` as rows of a new subject (another session, another account's list):
    // the views start over.
    void resetRows(QList<Row> next)
    {
        beginResetModel();
        m_rows = std::move(next);
        endResetModel();
    }

    // Takes `next` as the rows, telling the views as above.
    void setRows(QList<Row> next)
    {
        if (next == m_rows)
            return;
        if (!removeMissing(next))
            replaceMiddle(std::move(next));
    }

private:
    // Where `next` is the current rows less some, removes those, from the back so that the
    // rows still to remove keep their numbers, and says so.
    bool removeMissing(const QList<Row> &next)
    {
        QList<int> removed;
        qsizetype kept = 0;
        for (qsizetype old = 0; old < m_rows.size(); ++old) {
            if (kept < next.size() && m_rows.at(old) == next.at(kept))
                ++kept;
            else
                removed.append(int(old));
        }
        if (kept != next.size())
            return false;
        for (auto it = removed.crbegin(); it != removed.crend(); ++it) {
            beginRemoveRows({}, *it, *it);
            m_rows.removeAt(*it);
            endRemoveRows();
        }
        return true;
    }

    void replaceMiddle(QList<Row> next)
    {
        qsizetype head = 0;
        while (head < m_rows.size() && head < next.size() && m_rows.at(head) == next.at(head))
            ++head;
        qsizetype tail = 0;
        while (tail < m_rows.size() - head && tail < next.size() - head
               && m_rows.at(m_rows.size() - 1 - tail) == next.at(next.size() - 1 - tail))
            ++tail;
        const qsizetype oldCount = m_rows.size() - head - tail;
        const qsizetype newCount = next.size() - head - tail;

        // As many rows between as before: the same rows with new values.
        const qsizetype changed = std::min(oldCount, newCount);
        for (qsizetype i = head; i < head + changed; ++i)
            m_rows[i] = next.at(i);
        if (changed > 0)
            emit dataChanged(index(int(head)), index(int(head + changed - 1)));

        const int from = int(head + changed);
        if (newCount > oldCount) {
            beginInsertRows({}, from, int(head + newCount - 1));
            m_rows.insert(from, newCount - oldCount, Row());
            for (qsizetype i = from; i < head + newCount; ++i)
                m_rows[i] = next.at(i);
            endInsertRows();
        } else if (oldCount > newCount) {
            beginRemoveRows({}, from, int(head + oldCount - 1));
            m_rows.remove(from, oldCount - newCount);
            endRemoveRows();
        }
    }

    QList<Row> m_rows;
};

} // namespace cadro
