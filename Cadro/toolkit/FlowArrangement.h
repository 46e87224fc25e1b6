#pragma once

#include <QList>
#include <QPointF>
#include <QSizeF>

namespace cadro::toolkit {

// Left-to-right placement that wraps into a new row when the next child would pass the
// width. A child wider than the width on its own is not wrapped: it starts a row and
// overflows. Rows are left-aligned, children top-aligned, nothing is stretched.
struct FlowArrangement {
    QList<QPointF> offsets; // top-left of each child, in the order given
    double width = 0;       // of the widest row, without a trailing gap
    double height = 0;

    // `maxWidth` may be infinity: everything then lies in one row.
    static FlowArrangement arrange(const QList<QSizeF> &sizes, double maxWidth, double spacing);
};

} // namespace cadro::toolkit
