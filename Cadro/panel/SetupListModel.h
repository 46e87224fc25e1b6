#pragma once

#include "Cadro/panel/PanelListModel.h"

#include <QtQml/qqmlregistration.h>

namespace cadro::panel {

// The cached meeting templates of the panel model as a list: a page creates it inline
// and sets `panel`. Roles: `savedSetup` (the whole record) and each of its fields (`id`,
// `name`, `mode`, `goals`, ...).
class SetupListModel : public PanelListModel {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit SetupListModel(QObject *parent = nullptr);

protected:
    QList<QVariant> rowsOf(const AppPanelModel &panel) const override;
    void follow(AppPanelModel *panel) override;
};

} // namespace cadro::panel
