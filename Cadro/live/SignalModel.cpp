/*
 * Keeps its own copy of a session's suggestions and serves it to a view by role. load() replaces
 * the copy without announcing any rows itself, and follow() connects the handlers that keep it in
 * step with the session. Each handler changes the copy between a begin and an end call, which a
 * view needs to keep its rows right.
 */
#include "Cadro/live/SignalModel.h"

#include <algorithm>

namespace cadro {

SignalModel::SignalModel(QObject *parent) : LiveListModel(parent) {}

int SignalModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_signals.size());
}

QVariant SignalModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const LiveSignal &signal = m_signals.at(index.row());
    switch (role) {
    case LiveSignalRole: return QVariant::fromValue(signal);
    case SignalIDRole: return signal.id;
    case SuggestionRole: return signal.suggestion;
    case DisplayVariantRole: return QVariant::fromValue(signal.displayVariant);
    case AnchorRole: return signal.anchor;
    case OffsetMsRole: return signal.offsetMs;
    default: return {};
    }
}

QHash<int, QByteArray> SignalModel::roleNames() const
{
    return {{LiveSignalRole, "liveSignal"},         {SignalIDRole, "signalID"}, {SuggestionRole, "suggestion"},
            {DisplayVariantRole, "displayVariant"}, {AnchorRole, "anchor"},     {OffsetMsRole, "offsetMs"}};
}

void SignalModel::load(const LiveSession *session)
{
    m_signals = session ? session->liveSignals() : QList<LiveSignal>();
}

void SignalModel::follow(LiveSession *session)
{
    connect(session, &LiveSession::liveSignalInserted, this, [this](int row, const LiveSignal &signal) {
        // An insertion place runs from 0 to the size: with three rows, 7 becomes 3 and -1 becomes
        // 0. The view and the list must get the same clamped value.
        row = std::clamp(row, 0, int(m_signals.size()));
        beginInsertRows({}, row, row);
        m_signals.insert(row, signal);
        endInsertRows();
    });
    connect(session, &LiveSession::contentCleared, this, [this] {
        // Without rows the last index would be -1, which is no valid range to remove.
        if (m_signals.isEmpty())
            return;
        beginRemoveRows({}, 0, int(m_signals.size()) - 1);
        m_signals.clear();
        endRemoveRows();
    });
}

} // namespace cadro
