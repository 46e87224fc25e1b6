/*
 * Turns a session's suggestions and the controller's pinned ids into one ordered list of rows. A
 * change of either leads to update(), which works out the whole order afresh and passes it to
 * setRows(); a change of controller goes through resetRows() instead. order() is static and
 * depends on its arguments alone.
 */
#include "Cadro/live/PanelSuggestionModel.h"

#include "Cadro/live/LiveController.h"

namespace cadro::live {

void PanelSuggestionModel::setController(LiveController *controller)
{
    if (controller == m_controller)
        return;
    // The connections to the old controller go before the new ones are made, so that it no longer
    // drives update().
    m_followed.clear();
    m_controller = controller;
    if (controller) {
        m_followed.follow(&controller->session(), {&LiveSession::liveSignalsChanged}, this,
                          &PanelSuggestionModel::update);
        m_followed.follow(controller, {&LiveController::pinnedIDsChanged}, this, &PanelSuggestionModel::update);
    }
    resetRows(controller ? order(controller->session().liveSignals(), controller->pinnedIDs()) : QList<Row>());
    emit controllerChanged();
}

QList<PanelSuggestionModel::Row> PanelSuggestionModel::order(const QList<LiveSignal> &signalList,
                                                             const QStringList &pinnedIDs)
{
    QList<Row> ordered;
    // With signals a, b, c and pins c, x: c comes first, x matches nothing and adds no row, then
    // the backward walk adds b and a.
    for (const QString &id : pinnedIDs) {
        for (const LiveSignal &signal : signalList) {
            if (signal.id == id) {
                ordered.append(Row{signal, true});
                break;
            }
        }
    }
    for (auto it = signalList.crbegin(); it != signalList.crend(); ++it)
        if (!pinnedIDs.contains(it->id))
            ordered.append(Row{*it, false});
    return ordered;
}

void PanelSuggestionModel::update()
{
    // The QPointer reads null once the controller is destroyed; the rows then stay as they are.
    if (m_controller)
        setRows(order(m_controller->session().liveSignals(), m_controller->pinnedIDs()));
}

QVariant PanelSuggestionModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &row = rows().at(index.row());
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
