/*
 * Exposes the properties of a record as model roles by walking its meta-object, so data() and
 * roleNames() have to number the roles alike.
 */
#include "Cadro/toolkit/RecordListModel.h"

#include <QMetaProperty>

namespace cadro::toolkit {

// Only a reference to `record` is kept, so the meta-object must outlive the model.
RecordListModel::RecordListModel(const QMetaObject &record, QByteArray wholeRole, QObject *parent)
    : RowListModel(parent), m_record(record), m_wholeRole(std::move(wholeRole))
{
}

QVariant RecordListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const QVariant &row = rows().at(index.row());
    if (role == WholeRole)
        return row;
    // Property 0 has role WholeRole + 1, so that role gives 0 here; a lower role goes negative and
    // is refused.
    const int property = role - WholeRole - 1;
    if (property < 0 || property >= m_record.propertyCount())
        return {};
    return m_record.property(property).readOnGadget(row.constData());
}

QHash<int, QByteArray> RecordListModel::roleNames() const
{
    QHash<int, QByteArray> names{{WholeRole, m_wholeRole}};
    for (int i = 0; i < m_record.propertyCount(); ++i)
        names.insert(WholeRole + 1 + i, m_record.property(i).name());
    return names;
}

} // namespace cadro::toolkit
