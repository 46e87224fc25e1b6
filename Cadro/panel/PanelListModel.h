#pragma once

#include "Cadro/panel/AppPanelModel.h"
#include "Cadro/toolkit/RecordListModel.h"

#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace cadro::panel {

// The common part of the list models over a list of records (gadgets) that the panel
// model caches: the `panel` a page sets, whose list the model follows; a deletion leaves
// as that row's removal and a new answer changes only the rows it changes
// (toolkit::RecordListModel). Main thread only.
class PanelListModel : public toolkit::RecordListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(cadro::panel::AppPanelModel *panel READ panel WRITE setPanel NOTIFY panelChanged FINAL)

public:
    AppPanelModel *panel() const { return m_panel; }
    void setPanel(AppPanelModel *panel);

signals:
    void panelChanged();

protected:
    // `record` is the gadget of the rows; `wholeRole` names the role of the whole record.
    PanelListModel(const QMetaObject &record, QByteArray wholeRole, QObject *parent);

    // The rows the model shows of `panel`.
    virtual QList<QVariant> rowsOf(const AppPanelModel &panel) const = 0;
    // Connects the panel's notice of a change to the list to `reload`, with this as context.
    virtual void follow(AppPanelModel *panel) = 0;
    // Takes the panel's rows again (setRows).
    void reload();

private:
    QPointer<AppPanelModel> m_panel;
};

} // namespace cadro::panel
