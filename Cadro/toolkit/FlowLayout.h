#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace cadro::toolkit {

// Places its visible children with FlowArrangement: its implicit width is everything in
// one row, its implicit height follows the width it is given.
//
//     FlowLayout { width: parent.width; spacing: 6; Repeater { model: goals; SetupChip { ... } } }
class FlowLayout : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double spacing READ spacing WRITE setSpacing NOTIFY spacingChanged FINAL)

public:
    explicit FlowLayout(QQuickItem *parent = nullptr);

    double spacing() const { return m_spacing; }
    void setSpacing(double spacing);

signals:
    void spacingChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData &data) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void updatePolish() override;

private:
    QList<QQuickItem *> placedChildren() const;
    void watch(QQuickItem *child);

    double m_spacing = 0;
};

} // namespace cadro::toolkit
