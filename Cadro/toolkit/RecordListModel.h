#pragma once

#include "CadroCore/common/RowListModel.h"

#include <QList>
#include <QMetaObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace cadro::toolkit {

// The common part of the list models whose rows are records (gadgets): roles named after
// the record's properties plus one role handing over the whole record. A subclass hands
// over the whole list each time it changes (RowListModel::setRows), and the views hear only
// of the rows that changed, never a reset, so that a view keeps its place and its rows.
// Main thread only.
class RecordListModel : public RowListModel<QVariant> {
    Q_OBJECT
    QML_ANONYMOUS

public:
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

protected:
    // `record` is the gadget of the rows; `wholeRole` names the role of the whole record.
    RecordListModel(const QMetaObject &record, QByteArray wholeRole, QObject *parent);

private:
    static constexpr int WholeRole = Qt::UserRole + 1;

    const QMetaObject &m_record;
    QByteArray m_wholeRole;
};

} // namespace cadro::toolkit
