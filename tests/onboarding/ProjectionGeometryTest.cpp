/*
 * Checks the geometry of the projection chart, from the smooth curve through the data points to
 * the finished path strings. Points are given in a design frame of 320 x 210 and scaled to the
 * real one. For the growing line, the curve is flattened to a polyline and cut at a share of its
 * length; the chart object at the end joins these steps and redraws when the line value changes.
 */
#include "Cadro/onboarding/ProjectionChartGeometry.h"
#include "Cadro/onboarding/ProjectionGeometry.h"
#include "tests/support/QtPrinters.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace cadro::onboarding;
using namespace cadro::onboarding::projection;

namespace {
QList<QPointF> series(const std::array<QPointF, 7> &points) { return {points.begin(), points.end()}; }

// Compares with a small tolerance, because divisions by six and the scaling leave rounding errors
// in the doubles.
void expectNear(QPointF actual, QPointF expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9);
}
} // namespace

TEST(ProjectionGeometry, SmoothCurveNeedsTwoPointsAndClampsItsEnds)
{
    // A curve needs at least one segment, so none or one point gives no result.
    EXPECT_FALSE(smoothCurve({}, {}));
    EXPECT_FALSE(smoothCurve({{3, 4}}, {}));

    // Two points: one segment with controls a sixth of the way in from each end.
    const auto two = smoothCurve({{0, 0}, {60, 30}}, {});
    ASSERT_TRUE(two);
    ASSERT_EQ(two->segments.size(), 1);
    expectNear(two->segments[0].control1, {10, 5});
    expectNear(two->segments[0].control2, {50, 25});
    expectNear(two->segments[0].end, {60, 30});

    // Inner points take their neighbours; the arithmetic is in design units, then scaled.
    const auto three = smoothCurve({{0, 0}, {60, 30}, {120, 0}}, {2, 0.5});
    ASSERT_TRUE(three);
    ASSERT_EQ(three->segments.size(), 2);
    expectNear(three->start, {0, 0});
    expectNear(three->segments[0].control1, {20, 2.5});  // (0,0) + ((60,30) - (0,0))/6, scaled
    expectNear(three->segments[0].control2, {80, 15});   // (60,30) - ((120,0) - (0,0))/6 = (40,30)
    expectNear(three->segments[1].control1, {160, 15});  // (60,30) + ((120,0) - (0,0))/6 = (80,30)
    expectNear(three->segments[1].control2, {220, 2.5}); // (120,0) - ((120,0) - (60,30))/6 = (110,5)
}

TEST(ProjectionGeometry, BandGoesAlongTheUpperCurveAndBackThroughTheLowerPoints)
{
    // The x factor of 2 turns the first point's 14 into 28 while y stays at 172. Seven points give
    // the six curve segments counted below.
    const QString band = svgBand(series(boostedSeries), series(baselineSeries), Scale{2, 1});
    EXPECT_TRUE(band.startsWith("M 28.000 172.000 C ")) << band.toStdString();
    EXPECT_EQ(band.count(" C "), 6);
    // Straight lines back from the lower series' last point to its first, then closed.
    EXPECT_TRUE(band.endsWith(" L 536.000 108.000 L 448.000 132.000 L 364.000 160.000 L 284.000 168.000"
                              " L 200.000 144.000 L 124.000 150.000 L 28.000 172.000 Z"))
        << band.toStdString();
    // With a single upper point there is no curve to follow, so the whole band is empty.
    EXPECT_EQ(svgBand({{1, 1}}, series(baselineSeries), {}), "");
}

TEST(ProjectionGeometry, BarsAndPlacesScaleWhileTheDotsKeepTheirCentres)
{
    // A frame twice the design size.
    const Scale scale = Scale::forFrame(640, 420);
    const QList<QRectF> bars = monthBars(scale);
    ASSERT_EQ(bars.size(), 4);
    for (int i = 0; i < 4; ++i) {
        // Bars start 522/7 apart and are 424/7 wide, which leaves a gap of 14 in design units, or
        // 28 here.
        EXPECT_NEAR(bars[i].x(), 2 * (14 + i * 522.0 / 7), 1e-9);
        EXPECT_NEAR(bars[i].y(), 48, 1e-9);
        EXPECT_NEAR(bars[i].width(), 2 * 424.0 / 7, 1e-9);
        EXPECT_NEAR(bars[i].height(), 308, 1e-9);
    }
    const ChartLayout layout = chartLayout(640, 420);
    // The dots sit on the last points of the two series: (268, 30) doubled is (536, 60).
    expectNear(layout.boostedDot, {536, 60});
    expectNear(layout.baselineDot, {536, 216});
    expectNear(layout.boostedAmount, {460, 26});
    expectNear(layout.baselineAmount, {460, 250});
    EXPECT_DOUBLE_EQ(layout.amountBoxWidth, 128);
    expectNear(layout.badge, {320, 202});
    expectNear(layout.nowLabel, {52, 410});
    // The 80-wide box of "4 months" ends on the last point's x.
    expectNear(layout.fourMonthsLabel, {496, 410});
}

TEST(ProjectionGeometry, TheCutLineHasTheShareOfTheLengthAsked)
{
    const QList<QPointF> line = flatten(*smoothCurve(series(boostedSeries), Scale::forFrame(320, 210)));
    const double length = polylineLength(line);
    ASSERT_GT(length, 254); // longer than the straight distance from x 14 to x 268
    // The ends are compared exactly: flattening must keep the first and last data points, or the
    // line would miss its dot.
    EXPECT_EQ(line.first(), QPointF(14, 172));
    EXPECT_EQ(line.last(), QPointF(268, 30));

    EXPECT_TRUE(cutPolyline(line, 0).isEmpty());
    EXPECT_TRUE(cutPolyline(line, -1).isEmpty());
    EXPECT_EQ(cutPolyline(line, 1), line);
    EXPECT_EQ(cutPolyline(line, 1.2), line);
    // The values near 0 and 1 cover cuts close to either end, where a wrong choice of segment
    // would show first.
    for (double t : {0.001, 0.25, 0.5, 0.9, 0.999}) {
        const QList<QPointF> cut = cutPolyline(line, t);
        EXPECT_NEAR(polylineLength(cut), t * length, 1e-6) << t;
        EXPECT_EQ(cut.first(), line.first());
    }
    // A straight line cut in half ends in its middle.
    EXPECT_EQ(cutPolyline({{0, 0}, {10, 0}, {20, 0}}, 0.25), (QList<QPointF>{{0, 0}, {5, 0}}));
}

TEST(ProjectionGeometry, TheChartObjectRedrawsItsCurvesAsTheLineGrows)
{
    ProjectionChartGeometry chart;
    QSignalSpy lines(&chart, &ProjectionChartGeometry::lineChanged);
    // At the design size the scale is 1, so the paths below carry the design coordinates
    // unchanged.
    chart.setWidth(320);
    chart.setHeight(210);
    EXPECT_EQ(chart.boostedPath(), ""); // nothing drawn at 0
    EXPECT_EQ(chart.bars().size(), 4);
    chart.setLine(0.5);
    // After the start comes L and not C: the growing line is drawn from the cut polyline, not from
    // the curve's segments.
    EXPECT_TRUE(chart.baselinePath().startsWith("M 14.000 172.000 L "));
    const QString half = chart.boostedPath();
    chart.setLine(1);
    EXPECT_TRUE(chart.boostedPath().endsWith("L 268.000 30.000"));
    EXPECT_GT(chart.boostedPath().size(), half.size());
    const qsizetype before = lines.size();
    // Setting the same value again must not signal, or bindings would redraw for nothing.
    chart.setLine(1);
    EXPECT_EQ(lines.size(), before);
}
