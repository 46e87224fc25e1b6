#pragma once

#include "Cadro/panel/AppPanelModel.h"
#include "CadroCore/common/RowListModel.h"

#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace cadro::panel {

// The common part of the list models over a list of records (gadgets) that the panel
// model caches: the `panel` a page sets, and roles named after the record's properties
// plus one role handing over the whole record. When the list changes, the views hear only
// of the rows that changed (RowListModel), so a refresh keeps their place. Main thread
// only.
class PanelListModel : public RowListModel<QVariant> {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(cadro::panel::AppPanelModel *panel READ panel WRITE setPanel NOTIFY panelChanged FINAL)

public:
    AppPanelModel *panel() const { return m_panel; }
    void setPanel(AppPanelModel *panel);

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
    // Takes the rows of the panel again, telling the views what changed.
    void reload();

private:
    static constexpr int WholeRole = Qt::UserRole + 1;

    const QMetaObject &m_record;
    QByteArray m_wholeRole;
    QPointer<AppPanelModel> m_panel;
};

} // namespace cadro::panel
