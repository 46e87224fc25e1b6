#pragma once

#include "CadroCore/common/ConnectionSet.h"
#include "CadroCore/common/RowListModel.h"

#include "CadroCore/live/LiveSignal.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace cadro::live {

class LiveController;

// The suggestion list of the expanded live panel: the pinned suggestions in pin order,
// then the others from the newest to the oldest. It follows the controller and tells the
// view only the rows that changed (RowListModel): a new suggestion is one inserted row, a
// pin or an unpin changes the rows from the old place to the new one, so the view keeps
// its place. A new controller starts the list over.
struct PanelSuggestionRow {
    LiveSignal signal;
    bool pinned = false;
    bool operator==(const PanelSuggestionRow &) const = default;
};

class PanelSuggestionModel : public RowListModel<PanelSuggestionRow> {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("Cadro/live/LiveController.h")
    Q_PROPERTY(cadro::live::LiveController *controller READ controller WRITE setController NOTIFY controllerChanged FINAL)

public:
    enum Role { LiveSignalRole = Qt::UserRole + 1, SignalIDRole, PinnedRole };

    using RowListModel::RowListModel;

    LiveController *controller() const { return m_controller; }
    void setController(LiveController *controller);

    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    using Row = PanelSuggestionRow;
    // The rows for a session's suggestions and the pinned ids.
    static QList<Row> order(const QList<LiveSignal> &signalList, const QStringList &pinnedIDs);

signals:
    void controllerChanged();

private:
    void update();

    QPointer<LiveController> m_controller;
    ConnectionSet m_followed;
};

} // namespace cadro::live
