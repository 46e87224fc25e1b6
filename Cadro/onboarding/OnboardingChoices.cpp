/*
 * Serves a question's options as list rows, with a cached selected flag for each. The constructor
 * and refreshSelection fill the cache through m_isSelected, while data and selectedCount read only
 * the cache, so a change of selection shows once refreshSelection has run.
 */
#include "Cadro/onboarding/OnboardingChoices.h"

namespace cadro::onboarding {

// The span doesn't own the options, so their storage must outlive this object. isSelected is
// called before the constructor returns, so what it reads must be ready by then.
OnboardingChoices::OnboardingChoices(std::span<const OnboardingOption> options, Label label, IsSelected isSelected,
                                     QObject *parent)
    : QAbstractListModel(parent), m_options(options), m_label(label), m_isSelected(std::move(isSelected))
{
    for (const OnboardingOption &option : m_options)
        m_selected.append(m_isSelected(option.storedValue()));
}

int OnboardingChoices::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_options.size());
}

QVariant OnboardingChoices::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const OnboardingOption &option = m_options[size_t(index.row())];
    switch (role) {
    case NumberRole:
        return index.row() + 1;
    case ValueRole:
        return option.storedValue();
    case LabelRole:
    case Qt::DisplayRole:
        return m_label(option.storedValue());
    case SelectedRole:
        return m_selected.at(index.row());
    default:
        return {};
    }
}

QHash<int, QByteArray> OnboardingChoices::roleNames() const
{
    return {{NumberRole, "number"}, {ValueRole, "value"}, {LabelRole, "label"}, {SelectedRole, "selected"}};
}

int OnboardingChoices::selectedCount() const
{
    return int(m_selected.count(true));
}

void OnboardingChoices::refreshSelection()
{
    for (qsizetype row = 0; row < m_selected.size(); ++row) {
        const bool selected = m_isSelected(m_options[size_t(row)].storedValue());
        if (selected == m_selected[row])
            continue;
        // Rows update one by one: if the selection moves from row 2 to row 0, a slot calling
        // selectedCount gets 2 at the first signal and 1 at the second.
        m_selected[row] = selected;
        const QModelIndex at = index(int(row));
        emit dataChanged(at, at, {SelectedRole});
    }
}

} // namespace cadro::onboarding
