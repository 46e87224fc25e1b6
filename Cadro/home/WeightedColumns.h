#pragma once

#include <QList>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace cadro::home {

// A row that shares its width among its visible children in proportion to `weights`,
// `spacing` apart, and stands them on its bottom edge. Each child gets exactly its
// column's width and its own implicit height for that width; the row is as high as the
// tallest. Without a width of its own it is as wide as its children's implicit widths and
// the gaps.
//
//     WeightedColumns { weights: [30, 16, 16]; spacing: 12; Tile {} Tile {} Tile {} }
class WeightedColumns : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<double> weights READ weights WRITE setWeights NOTIFY weightsChanged FINAL)
    Q_PROPERTY(double spacing READ spacing WRITE setSpacing NOTIFY spacingChanged FINAL)

public:
    explicit WeightedColumns(QQuickItem *parent = nullptr);

    const QList<double> &weights() const { return m_weights; }
    void setWeights(const QList<double> &weights);
    double spacing() const { return m_spacing; }
    void setSpacing(double spacing);

    // The widths of `count` columns in `width`: the first `count` weights, 1 for each one
    // missing; the width less the gaps (never below 0) shared in proportion.
    static QList<double> columnWidths(const QList<double> &weights, double spacing, qsizetype count, double width);

signals:
    void weightsChanged();
    void spacingChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &data) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void updatePolish() override;

private:
    QList<QQuickItem *> columns() const;

    QList<double> m_weights;
    double m_spacing = 0;
};

} // namespace cadro::home
