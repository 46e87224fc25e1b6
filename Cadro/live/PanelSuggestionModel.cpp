#include "Cadro/live/PanelSuggestionModel.h"

#include "Cadro/live/LiveController.h"

namespace cadro::live {
namespace {

// Where `after` is `before` with one row added, that row's index; else -1.
qsizetype insertedAt(const QList<PanelSuggestionModel::Row> &before, const QList<PanelSuggestionModel::Row> &after)
{
    if (after.size() != before.size() + 1)
        return -1;
    qsizetype i = 0;
    while (i < before.size() && before[i] == after[i])
        ++i;
    for (qsizetype j = i; j < before.size(); ++j)
        if (!(before[j] == after[j + 1]))
            return -1;
    return i;
}

} // namespace

void PanelSuggestionModel::setController(LiveController *controller)
{
    if (controller == m_controller)
        return;
    m_followed.clear();
    m_controller = controller;
    if (controller) {
        m_followed.follow(&controller->session(), {&LiveSession::liveSignalsChanged}, this,
                          &PanelSuggestionModel::update);
        m_followed.follow(controller, {&LiveController::pinnedIDsChanged}, this, &PanelSuggestionModel::update);
    }
    beginResetModel();
    m_rows = controller ? order(controller->session().liveSignals(), controller->pinnedIDs()) : QList<Row>();
    endResetModel();
    emit controllerChanged();
}

QList<PanelSuggestionModel::Row> PanelSuggestionModel::order(const QList<LiveSignal> &signalList,
                                                             const QStringList &pinnedIDs)
{
    QList<Row> rows;
    for (const QString &id : pinnedIDs) {
        for (const LiveSignal &signal : signalList) {
            if (signal.id == id) {
                rows.append(Row{signal, true});
                break;
            }
        }
    }
    for (auto it = signalList.crbegin(); it != signalList.crend(); ++it)
        if (!pinnedIDs.contains(it->id))
            rows.append(Row{*it, false});
    return rows;
}

void PanelSuggestionModel::update()
{
    if (!m_controller)
        return;
    QList<Row> next = order(m_controller->session().liveSignals(), m_controller->pinnedIDs());
    if (next == m_rows)
        return;
    if (const qsizetype row = insertedAt(m_rows, next); row >= 0) {
        beginInsertRows({}, int(row), int(row));
        m_rows = std::move(next);
        endInsertRows();
        return;
    }
    beginResetModel();
    m_rows = std::move(next);
    endResetModel();
}

int PanelSuggestionModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant PanelSuggestionModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = m_rows[index.row()];
    switch (role) {
    case LiveSignalRole:
        return QVariant::fromValue(row.signal);
    case SignalIDRole:
        return row.signal.id;
    case PinnedRole:
        return row.pinned;
    default:
        return {};
    }
}

QHash<int, QByteArray> PanelSuggestionModel::roleNames() const
{
    return {{LiveSignalRole, "liveSignal"}, {SignalIDRole, "signalID"}, {PinnedRole, "isPinned"}};
}

} // namespace cadro::live
