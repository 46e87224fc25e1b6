#pragma once

#include "CadroCore/common/ConnectionSet.h"

#include "CadroCore/live/LiveSignal.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace cadro::live {

class LiveController;

// The suggestion list of the expanded live panel: the pinned suggestions in pin order,
// then the others from the newest to the oldest. It follows the controller: a new
// suggestion is one inserted row; anything else (a pin or an unpin, a new session) resets
// the list.
class PanelSuggestionModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("Cadro/live/LiveController.h")
    Q_PROPERTY(cadro::live::LiveController *controller READ controller WRITE setController NOTIFY controllerChanged FINAL)

public:
    enum Role { LiveSignalRole = Qt::UserRole + 1, SignalIDRole, PinnedRole };

    using QAbstractListModel::QAbstractListModel;

    LiveController *controller() const { return m_controller; }
    void setController(LiveController *controller);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    struct Row {
        LiveSignal signal;
        bool pinned = false;
        bool operator==(const Row &) const = default;
    };
    // The rows for a session's suggestions and the pinned ids.
    static QList<Row> order(const QList<LiveSignal> &signalList, const QStringList &pinnedIDs);

signals:
    void controllerChanged();

private:
    void update();

    QPointer<LiveController> m_controller;
    ConnectionSet m_followed;
    QList<Row> m_rows;
};

} // namespace cadro::live
