/*
 * Turns sales-progress values into chart geometry: of() takes the vertical top from domainTop,
 * places each point as fractions of the plot, and picks the label row through labelIndices.
 */
#include "Cadro/home/HomeChart.h"

#include <algorithm>
#include <limits>

namespace cadro::home {

qint64 HomeChart::domainTop(const QList<SalesProgressPoint> &points)
{
    qint64 m = points.isEmpty() ? 0 : std::numeric_limits<qint64>::min();
    for (const SalesProgressPoint &p : points)
        m = std::max(m, p.value);
    // Anything from 81 up gives the cap and anything below -19 the floor; clamping first
    // keeps m + 19 in range.
    m = std::clamp<qint64>(m, -100, 200);
    // Integer division rounds down, so 60 gives 79 / 10 * 10 = 70 and 61 gives 80. An empty list's
    // 0 gives 10, raised to 40.
    return std::clamp<qint64>((m + 19) / 10 * 10, 40, 100);
}

QList<qsizetype> HomeChart::labelIndices(qsizetype count)
{
    if (count <= 0)
        return {};
    if (count < 3)
        return {0, count - 1};
    return {0, count / 2, count - 1};
}

HomeChart HomeChart::of(const QList<SalesProgressPoint> &points)
{
    HomeChart chart;
    chart.top = domainTop(points);
    const qsizetype n = points.size();
    for (qsizetype i = 0; i < n; ++i) {
        const double y = double(points[i].value) / double(chart.top);
        // A lone point sits in the middle, which also avoids dividing by zero. Values below 0 or
        // above the top are drawn at the edge.
        chart.points.append({n > 1 ? double(i) / double(n - 1) : 0.5, std::clamp(y, 0.0, 1.0), points[i].hitTarget()});
    }
    const QList<qsizetype> shown = labelIndices(n);
    if (shown.isEmpty())
        chart.labels = {QString(), QString()};
    for (qsizetype i : shown)
        chart.labels.append(points[i].label);
    return chart;
}

} // namespace cadro::home
