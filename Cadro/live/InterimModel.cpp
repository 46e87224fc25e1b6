/*
 * Keeps a sorted copy of the session's interim words as list rows. load fills the rows from the
 * session as it stands, and follow connects the signals that change them one at a time through set
 * and remove. Both find their row with rowOf, a binary search that needs ascending keys.
 */
#include "Cadro/live/InterimModel.h"

#include <algorithm>

namespace cadro {

namespace {

std::optional<qint64> speakerOf(qint64 key)
{
    return key == -1 ? std::nullopt : std::optional<qint64>(key);
}

} // namespace

InterimModel::InterimModel(QObject *parent) : LiveListModel(parent) {}

int InterimModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant InterimModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const auto &[key, text] = m_rows.at(index.row());
    switch (role) {
    case SpeakerRole: return key == -1 ? QVariant() : QVariant(key);
    // The label is asked of the session at each read, not stored, so a change of names only needs
    // relabel.
    case SpeakerLabelRole: return session() ? session()->speakerLabel(speakerOf(key)) : QVariant();
    case TextRole: return text;
    default: return {};
    }
}

QHash<int, QByteArray> InterimModel::roleNames() const
{
    return {{SpeakerRole, "speaker"}, {SpeakerLabelRole, "speakerLabel"}, {TextRole, "text"}};
}

void InterimModel::load(const LiveSession *session)
{
    // No model signal is sent here, so the caller must announce the change. Rows keep the order in
    // which interim() is walked, which has to be ascending for rowOf.
    m_rows.clear();
    if (!session)
        return;
    const auto &interim = session->interim();
    for (auto it = interim.cbegin(); it != interim.cend(); ++it)
        m_rows.append({it.key(), it.value()});
}

void InterimModel::follow(LiveSession *session)
{
    connect(session, &LiveSession::interimTextSet, this, &InterimModel::set);
    connect(session, &LiveSession::interimTextRemoved, this, &InterimModel::remove);
    connect(session, &LiveSession::contentCleared, this, [this] {
        // With no rows the range would be 0 to -1, which beginRemoveRows does not accept.
        if (m_rows.isEmpty())
            return;
        beginRemoveRows({}, 0, int(m_rows.size()) - 1);
        m_rows.clear();
        endRemoveRows();
    });
    connect(session, &LiveSession::speakerNamesChanged, this, [this] { relabel(SpeakerLabelRole); });
}

qsizetype InterimModel::rowOf(qint64 speaker) const
{
    const auto at = std::lower_bound(m_rows.cbegin(), m_rows.cend(), speaker,
                                     [](const auto &row, qint64 key) { return row.first < key; });
    return at - m_rows.cbegin();
}

void InterimModel::set(qint64 speaker, const QString &text)
{
    // With keys -1, 2 and 5, speaker 2 is changed in place at row 1, while speaker 3 gets row 2
    // and goes in before 5.
    const int row = int(rowOf(speaker));
    if (row < m_rows.size() && m_rows.at(row).first == speaker) {
        m_rows[row].second = text;
        emit dataChanged(index(row), index(row), {TextRole});
        return;
    }
    beginInsertRows({}, row, row);
    m_rows.insert(row, {speaker, text});
    endInsertRows();
}

void InterimModel::remove(qint64 speaker)
{
    const int row = int(rowOf(speaker));
    // rowOf gives the row count for a key above all others, so the bound is tested before the row
    // is read.
    if (row >= m_rows.size() || m_rows.at(row).first != speaker)
        return;
    beginRemoveRows({}, row, row);
    m_rows.remove(row);
    endRemoveRows();
}

} // namespace cadro
