/*
 * Copies the panel's cached templates into rows, one for each and in the same order, and has the
 * base class take them again on every setupsChanged.
 */
#include "Cadro/panel/SetupListModel.h"

namespace cadro::panel {

SetupListModel::SetupListModel(QObject *parent) : PanelListModel(SavedSetup::staticMetaObject, "savedSetup", parent) {}

QList<QVariant> SetupListModel::rowsOf(const AppPanelModel &panel) const
{
    QList<QVariant> rows;
    // No cached templates yet means an empty list.
    if (!panel.setups())
        return rows;
    rows.reserve(panel.setups()->size());
    for (const SavedSetup &setup : *panel.setups())
        rows.append(QVariant::fromValue(setup));
    return rows;
}

void SetupListModel::follow(AppPanelModel *panel)
{
    connect(panel, &AppPanelModel::setupsChanged, this, &SetupListModel::reload);
}

} // namespace cadro::panel
