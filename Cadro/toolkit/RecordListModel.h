#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QMetaObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace cadro::toolkit {

// The common part of the list models whose rows are records (gadgets): roles named after
// the record's properties plus one role handing over the whole record. A subclass hands
// over the whole list each time it changes (`setRows`), and the model turns the change into
// the fewest row changes it can find, never a reset, so that a view keeps its place and
// its rows. Main thread only.
class RecordListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS

public:
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

protected:
    // `record` is the gadget of the rows; `wholeRole` names the role of the whole record.
    RecordListModel(const QMetaObject &record, QByteArray wholeRole, QObject *parent);

    // Takes the rows again: removals when the new list is the current one less some rows,
    // nothing when equal, else the rows between the unchanged ends changed, inserted or
    // removed.
    void setRows(QList<QVariant> rows);

private:
    void replaceMiddle(QList<QVariant> rows);

    static constexpr int WholeRole = Qt::UserRole + 1;

    const QMetaObject &m_record;
    QByteArray m_wholeRole;
    QList<QVariant> m_rows;
};

} // namespace cadro::toolkit
