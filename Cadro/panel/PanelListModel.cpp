/*
 * Keeps a list model's rows in step with the panel it follows. Setting a panel connects the
 * subclass's change signal through follow, then reload pulls the rows through rowsOf; each later
 * signal repeats only the pull.
 */
#include "Cadro/panel/PanelListModel.h"

namespace cadro::panel {

PanelListModel::PanelListModel(const QMetaObject &record, QByteArray wholeRole, QObject *parent)
    : RecordListModel(record, std::move(wholeRole), parent)
{
}

void PanelListModel::setPanel(AppPanelModel *panel)
{
    if (m_panel == panel)
        return;
    // Without this the previous panel's signals would go on triggering reloads here.
    if (m_panel)
        disconnect(m_panel, nullptr, this, nullptr);
    m_panel = panel;
    if (panel)
        follow(panel);
    // Runs after m_panel is set, because reload reads it; a null panel empties the list.
    reload();
    emit panelChanged();
}

void PanelListModel::reload()
{
    setRows(m_panel ? rowsOf(*m_panel) : QList<QVariant>());
}

} // namespace cadro::panel
