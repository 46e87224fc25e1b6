/*
 * Turns changes to the children, spacing or width into requests for one layout pass. Setters and
 * item hooks only call polish(), which Qt Quick answers with updatePolish() before the next frame,
 * so many changes cost one pass. That pass measures the visible children, arranges them twice, and
 * publishes the implicit size along with their positions.
 */
#include "Cadro/toolkit/FlowLayout.h"

#include "Cadro/toolkit/FlowArrangement.h"

#include <limits>

namespace cadro::toolkit {

FlowLayout::FlowLayout(QQuickItem *parent)
    : QQuickItem(parent)
{
}

void FlowLayout::setSpacing(double spacing)
{
    if (m_spacing == spacing)
        return;
    m_spacing = spacing;
    emit spacingChanged();
    polish();
}

void FlowLayout::componentComplete()
{
    QQuickItem::componentComplete();
    polish();
}

void FlowLayout::itemChange(ItemChange change, const ItemChangeData &data)
{
    if (change == ItemChildAddedChange)
        watch(data.item);
    if (change == ItemChildAddedChange || change == ItemChildRemovedChange)
        polish();
    QQuickItem::itemChange(change, data);
}

void FlowLayout::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // Height has no part in wrapping, and updatePolish() itself can change it through the implicit
    // height, so only a new width asks for another pass.
    if (newGeometry.width() != oldGeometry.width())
        polish();
}

void FlowLayout::watch(QQuickItem *child)
{
    connect(child, &QQuickItem::widthChanged, this, &QQuickItem::polish);
    connect(child, &QQuickItem::heightChanged, this, &QQuickItem::polish);
    connect(child, &QQuickItem::visibleChanged, this, &QQuickItem::polish);
}

QList<QQuickItem *> FlowLayout::placedChildren() const
{
    QList<QQuickItem *> out;
    const auto children = childItems();
    for (QQuickItem *child : children) {
        // A Repeater is an item of its own that only makes the real children.
        if (!child->isVisible() || child->inherits("QQuickRepeater"))
            continue;
        out.append(child);
    }
    return out;
}

void FlowLayout::updatePolish()
{
    const QList<QQuickItem *> children = placedChildren();
    QList<QSizeF> sizes;
    sizes.reserve(children.size());
    for (QQuickItem *child : children)
        sizes.append(child->size());

    const double unbounded = std::numeric_limits<double>::infinity();
    const FlowArrangement oneRow = FlowArrangement::arrange(sizes, unbounded, m_spacing);
    // This does not depend on the current width, so it settles: if it resizes the item and queues
    // another pass, that pass sets the same value.
    setImplicitWidth(oneRow.width);

    // Until someone gives the layout a width of its own, it is as wide as one row.
    const double available = widthValid() ? width() : unbounded;
    const FlowArrangement placed = FlowArrangement::arrange(sizes, available, m_spacing);
    // The offsets come in the order of the sizes, which were taken from this same list, so one
    // index serves both.
    for (qsizetype i = 0; i < children.size(); ++i)
        children[i]->setPosition(placed.offsets[i]);
    setImplicitHeight(placed.height);
}

} // namespace cadro::toolkit
