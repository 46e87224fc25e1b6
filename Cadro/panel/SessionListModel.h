#pragma once

#include "Cadro/panel/PanelListModel.h"

#include <QtQml/qqmlregistration.h>

namespace cadro::panel {

// The cached meetings of the panel model as a list: a page creates it inline and sets
// `panel`. Roles: `sessionSummary` (the whole record) and each of its fields (`id`,
// `mode`, `title`, ...). `limit` above 0 keeps only that many first meetings (5 for the
// recent meetings).
class SessionListModel : public PanelListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int limit READ limit WRITE setLimit NOTIFY limitChanged FINAL)

public:
    explicit SessionListModel(QObject *parent = nullptr);

    int limit() const { return m_limit; }
    void setLimit(int limit);

signals:
    void limitChanged();

protected:
    QList<QVariant> rowsOf(const AppPanelModel &panel) const override;
    void follow(AppPanelModel *panel) override;

private:
    int m_limit = 0;
};

} // namespace cadro::panel
