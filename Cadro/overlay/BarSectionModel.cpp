/*
 * Serves the bar's section buttons to QML as a flat list and updates it by small steps.
 * `setEntries` compares the new list with the held one and announces row removals, insertions and
 * active-flag changes separately, so views keep the rows that stay. `data` derives titles, symbols
 * and tooltips from the section on each read, which leaves the section and its flag as the only
 * stored values.
 */
#include "Cadro/overlay/BarSectionModel.h"

#include <algorithm>

namespace cadro::overlay {

using panel::AppSection;

int BarSectionModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant BarSectionModel::data(const QModelIndex &index, int role) const
{
    // Turns away invalid, nested and out-of-range indexes, so the lookup below stays within the
    // list.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Entry &entry = m_entries.at(index.row());
    switch (role) {
    case SectionRole: return QVariant::fromValue(entry.section);
    case TitleRole: return titleFor(entry.section);
    case SymbolRole: return panel::appSectionOutlineIcon(entry.section);
    case ActiveSymbolRole: return panel::appSectionIcon(entry.section);
    case ToolTipRole: return m_sectionButtons ? sectionToolTipFor(entry.section) : titleFor(entry.section);
    case ActiveRole: return entry.active;
    default: return {};
    }
}

QHash<int, QByteArray> BarSectionModel::roleNames() const
{
    return {{SectionRole, "section"},   {TitleRole, "title"},     {SymbolRole, "symbol"},
            {ActiveSymbolRole, "activeSymbol"}, {ToolTipRole, "toolTip"}, {ActiveRole, "active"}};
}

// From Home, Practice (active) to Practice, Settings (active): Home is removed, Settings is
// inserted already active, then Practice reports its flag turned off. Sections must be unique and
// in a constant order; swapping Home and Practice would insert a second Practice and leave three
// rows.
void BarSectionModel::setEntries(const QList<Entry> &entries)
{
    const auto contains = [](const QList<Entry> &list, AppSection section) {
        return std::any_of(list.cbegin(), list.cend(), [section](const Entry &e) { return e.section == section; });
    };
    // Runs backwards so that a removal doesn't shift the rows still to be checked.
    for (qsizetype row = m_entries.size() - 1; row >= 0; --row) {
        if (contains(entries, m_entries.at(row).section))
            continue;
        beginRemoveRows({}, int(row), int(row));
        m_entries.removeAt(row);
        endRemoveRows();
    }
    for (qsizetype row = 0; row < entries.size(); ++row) {
        if (row < m_entries.size() && m_entries.at(row).section == entries.at(row).section)
            continue;
        beginInsertRows({}, int(row), int(row));
        m_entries.insert(row, entries.at(row));
        endInsertRows();
    }
    // Relies on the passes above having lined both lists up row by row.
    for (qsizetype row = 0; row < entries.size(); ++row) {
        if (m_entries.at(row).active == entries.at(row).active)
            continue;
        m_entries[row].active = entries.at(row).active;
        const QModelIndex changed = index(int(row));
        emit dataChanged(changed, changed, {ActiveRole});
    }
}

QString BarSectionModel::titleFor(AppSection section)
{
    // The bar names the templates section in full, unlike the panel's own tab.
    if (section == AppSection::Setups)
        return QStringLiteral("Meeting templates");
    return panel::appSectionTitle(section);
}

// Sections other than Practice get the meetings text, so a further section button would need its
// own branch.
QString BarSectionModel::sectionToolTipFor(AppSection section)
{
    if (section == AppSection::Practice)
        return QStringLiteral("Rehearse a call with an AI buyer");
    return QStringLiteral("Your past meetings and their summaries");
}

} // namespace cadro::overlay
