/*
 * Walks the sizes once with a running position and row height, so each offset depends only on the
 * children before it.
 */
#include "Cadro/toolkit/FlowArrangement.h"

#include <algorithm>

namespace cadro::toolkit {

FlowArrangement FlowArrangement::arrange(const QList<QSizeF> &sizes, double maxWidth, double spacing)
{
    FlowArrangement out;
    double x = 0;
    double y = 0;
    double rowHeight = 0;
    for (const QSizeF &size : sizes) {
        // With a width of 100 and spacing 10, widths 40, 40 and 30 bring x to 100 before the
        // third, which wraps to x 0.
        if (x > 0 && x + size.width() > maxWidth) {
            y += rowHeight + spacing;
            x = 0;
            rowHeight = 0;
        }
        out.offsets.append(QPointF(x, y));
        rowHeight = std::max(rowHeight, size.height());
        x += size.width() + spacing;
        out.width = std::max(out.width, x - spacing);
    }
    out.height = sizes.isEmpty() ? 0 : y + rowHeight;
    return out;
}

} // namespace cadro::toolkit
