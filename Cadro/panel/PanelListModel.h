#pragma once

#include "Cadro/panel/AppPanelModel.h"

#include <QAbstractListModel>
#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace cadro::panel {

// The common part of the list models over a list of records (gadgets) that the panel
// model caches: the `panel` a page sets, and roles named after the record's properties
// plus one role handing over the whole record. When the list changes, rows removed in
// place (a deletion) leave as row removals; any other change (a new answer from the
// server) resets the model. Main thread only.
class PanelListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(cadro::panel::AppPanelModel *panel READ panel WRITE setPanel NOTIFY panelChanged FINAL)

public:
    AppPanelModel *panel() const { return m_panel; }
    void setPanel(AppPanelModel *panel);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void panelChanged();

protected:
    // `record` is the gadget of the rows; `wholeRole` names the role of the whole record.
    PanelListModel(const QMetaObject &record, QByteArray wholeRole, QObject *parent);

    // The rows the model shows of `panel`.
    virtual QList<QVariant> rowsOf(const AppPanelModel &panel) const = 0;
    // Connects the panel's notice of a change to the list to `reload`, with this as context.
    virtual void follow(AppPanelModel *panel) = 0;
    // Takes the rows again: removals when the new list is the current one less some rows,
    // nothing when equal, else the rows between the unchanged ends changed, inserted or
    // removed. Never a reset: a view keeps its place through a refresh.
    void reload();

private:
    void replaceMiddle(QList<QVariant> rows);

    static constexpr int WholeRole = Qt::UserRole + 1;

    const QMetaObject &m_record;
    QByteArray m_wholeRole;
    QPointer<AppPanelModel> m_panel;
    QList<QVariant> m_rows;
};

} // namespace cadro::panel
