#include "Cadro/panel/PanelListModel.h"

#include <QMetaProperty>

namespace cadro::panel {

PanelListModel::PanelListModel(const QMetaObject &record, QByteArray wholeRole, QObject *parent)
    : QAbstractListModel(parent), m_record(record), m_wholeRole(std::move(wholeRole))
{
}

void PanelListModel::setPanel(AppPanelModel *panel)
{
    if (m_panel == panel)
        return;
    if (m_panel)
        disconnect(m_panel, nullptr, this, nullptr);
    m_panel = panel;
    if (panel)
        follow(panel);
    reload();
    emit panelChanged();
}

int PanelListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant PanelListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const QVariant &row = m_rows.at(index.row());
    if (role == WholeRole)
        return row;
    const int property = role - WholeRole - 1;
    if (property < 0 || property >= m_record.propertyCount())
        return {};
    return m_record.property(property).readOnGadget(row.constData());
}

QHash<int, QByteArray> PanelListModel::roleNames() const
{
    QHash<int, QByteArray> names{{WholeRole, m_wholeRole}};
    for (int i = 0; i < m_record.propertyCount(); ++i)
        names.insert(WholeRole + 1 + i, m_record.property(i).name());
    return names;
}

void PanelListModel::reload()
{
    QList<QVariant> rows = m_panel ? rowsOf(*m_panel) : QList<QVariant>();
    if (rows == m_rows)
        return;
    // Every row of the new list must match the next kept row of the old one; anything
    // else is a new list.
    QList<int> removed;
    qsizetype next = 0;
    for (qsizetype old = 0; old < m_rows.size(); ++old) {
        if (next < rows.size() && m_rows.at(old) == rows.at(next))
            ++next;
        else
            removed.append(int(old));
    }
    if (next != rows.size()) {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
        return;
    }
    // From the back, so that the rows still to remove keep their numbers.
    for (auto it = removed.crbegin(); it != removed.crend(); ++it) {
        beginRemoveRows({}, *it, *it);
        m_rows.removeAt(*it);
        endRemoveRows();
    }
}

} // namespace cadro::panel
