/*
 * Lays out the visible children side by side in one pass, updatePolish. The setters, child changes
 * and size changes only ask for that pass through polish(), so several changes before a frame cost
 * one layout. The pass takes the children from columns() and their widths from columnWidths, then
 * sizes and places them.
 */
#include "Cadro/home/WeightedColumns.h"

#include <algorithm>

namespace cadro::home {

WeightedColumns::WeightedColumns(QQuickItem *parent) : QQuickItem(parent) {}

void WeightedColumns::setWeights(const QList<double> &weights)
{
    if (weights == m_weights)
        return;
    m_weights = weights;
    polish();
    emit weightsChanged();
}

void WeightedColumns::setSpacing(double spacing)
{
    if (spacing == m_spacing)
        return;
    m_spacing = spacing;
    polish();
    emit spacingChanged();
}

QList<double> WeightedColumns::columnWidths(const QList<double> &weights, double spacing, qsizetype count,
                                            double width)
{
    QList<double> effective;
    double sum = 0;
    for (qsizetype i = 0; i < count; ++i) {
        effective.append(i < weights.size() ? weights[i] : 1.0);
        sum += effective.last();
    }
    // With weights 30, 16 and 16, spacing 12 and width 272, the gaps take 24 and leave 248; the
    // sum is 62, so the columns get 120, 64 and 64.
    const double free = std::max(0.0, width - spacing * double(std::max<qsizetype>(count - 1, 0)));
    QList<double> widths;
    for (double w : effective)
        widths.append(sum > 0 ? w * free / sum : 0.0);
    return widths;
}

// Weights go by place among the visible children: with the second of three hidden, the third takes
// the second weight.
QList<QQuickItem *> WeightedColumns::columns() const
{
    QList<QQuickItem *> shown;
    for (QQuickItem *child : childItems())
        if (child->isVisible())
            shown.append(child);
    return shown;
}

void WeightedColumns::itemChange(ItemChange change, const ItemChangeData &data)
{
    if (change == ItemChildAddedChange) {
        // A child's own size or visibility changes the row.
        connect(data.item, &QQuickItem::implicitWidthChanged, this, &QQuickItem::polish);
        connect(data.item, &QQuickItem::implicitHeightChanged, this, &QQuickItem::polish);
        connect(data.item, &QQuickItem::visibleChanged, this, &QQuickItem::polish);
        polish();
    } else if (change == ItemChildRemovedChange) {
        // Without this, a child moved to another parent would go on scheduling layouts here.
        disconnect(data.item, nullptr, this, nullptr);
        polish();
    }
    QQuickItem::itemChange(change, data);
}

void WeightedColumns::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        polish();
}

void WeightedColumns::updatePolish()
{
    const QList<QQuickItem *> items = columns();
    double naturalWidth = 0;
    for (QQuickItem *item : items)
        naturalWidth += item->implicitWidth();
    naturalWidth += m_spacing * double(std::max<qsizetype>(items.size() - 1, 0));
    // Must come before width() is read below, because an item without an explicit width takes its
    // implicit one.
    setImplicitWidth(naturalWidth);

    // Widths first: a child's height may follow its width (wrapped text).
    const QList<double> widths = columnWidths(m_weights, m_spacing, items.size(), width());
    double tallest = 0;
    for (qsizetype i = 0; i < items.size(); ++i) {
        items[i]->setWidth(widths[i]);
        tallest = std::max(tallest, items[i]->implicitHeight());
    }
    setImplicitHeight(tallest);
    double x = 0;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const double h = items[i]->implicitHeight();
        items[i]->setHeight(h);
        // height() is the row's actual height: in a row of 100, a child of 60 sits at y 40.
        items[i]->setPosition({x, height() - h});
        x += widths[i] + m_spacing;
    }
}

} // namespace cadro::home
