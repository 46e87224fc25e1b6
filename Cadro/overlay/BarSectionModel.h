#pragma once

#include "Cadro/panel/AppSection.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

namespace cadro::overlay {

// A row of section buttons of the idle bar: the two section buttons, or the shortcut
// icons. Rows are keyed by their section, so a section that joins or leaves the row is one
// inserted or removed row (the view animates it in or out) and a change of the lit
// section is a data change of the rows it touches, never a reset.
//
// Roles: section (an AppSection), title, symbol (the outline symbol), activeSymbol
// (the symbol drawn while active), toolTip, active.
class BarSectionModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the idle bar's presenter")

public:
    enum Role { SectionRole = Qt::UserRole + 1, TitleRole, SymbolRole, ActiveSymbolRole, ToolTipRole, ActiveRole };

    struct Entry {
        panel::AppSection section;
        bool active = false;
        bool operator==(const Entry &) const = default;
    };

    // Section buttons have tooltips of their own; shortcut icons show their title.
    explicit BarSectionModel(bool sectionButtons = false, QObject *parent = nullptr)
        : QAbstractListModel(parent), m_sectionButtons(sectionButtons)
    {
    }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<Entry> &entries() const { return m_entries; }
    // Moves to `entries`: removes the sections that left, inserts the ones that joined at
    // their place, and reports changed active flags. Both lists keep one order of
    // sections, so a removal or insertion never reorders the others.
    void setEntries(const QList<Entry> &entries);

    // The title of a section on the bar (its label and tooltip).
    static QString titleFor(panel::AppSection section);
    // The section button's tooltip.
    static QString sectionToolTipFor(panel::AppSection section);

private:
    bool m_sectionButtons;
    QList<Entry> m_entries;
};

} // namespace cadro::overlay
