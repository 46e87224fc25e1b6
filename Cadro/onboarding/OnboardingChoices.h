#pragma once

#include "CadroCore/onboarding/OnboardingOptions.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <span>

namespace cadro::onboarding {

// The options of one choice question as the tiles show them, in order: the number on
// the tile's key cap (the digit that picks it), the stored value, the label and whether
// it is selected. The selection is the model's; it calls refreshSelection after a change
// and only the rows whose state moved report it.
class OnboardingChoices : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the onboarding model")

public:
    enum Role { NumberRole = Qt::UserRole + 1, ValueRole, LabelRole, SelectedRole };

    using Label = QString (*)(const QString &value);
    using IsSelected = std::function<bool(const QString &value)>;

    OnboardingChoices(std::span<const OnboardingOption> options, Label label, IsSelected isSelected,
                      QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The number of selected options.
    Q_INVOKABLE int selectedCount() const;

public slots:
    void refreshSelection();

private:
    std::span<const OnboardingOption> m_options;
    Label m_label;
    IsSelected m_isSelected;
    QList<bool> m_selected;
};

} // namespace cadro::onboarding
