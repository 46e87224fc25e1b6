#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <array>
#include <optional>

// The potential page's projection chart as geometry: two fixed series in a 320 x 210
// design space (y grows downward), smoothed into cubic curves, the band between them,
// four month bars, and the places of the dots and labels. A frame of W x H scales a
// design point by (W/320, H/210) from its own top-left corner. Only the amounts shown
// come from the answers; the shapes never change.
namespace cadro::onboarding::projection {

inline constexpr double designWidth = 320;
inline constexpr double designHeight = 210;

// x = 14 is now, x = 268 four months on.
inline constexpr std::array<QPointF, 7> boostedSeries{
    {{14, 172}, {68, 120}, {118, 98}, {158, 92}, {205, 66}, {245, 46}, {268, 30}}};
inline constexpr std::array<QPointF, 7> baselineSeries{
    {{14, 172}, {62, 150}, {100, 144}, {142, 168}, {182, 160}, {224, 132}, {268, 108}}};

struct Scale {
    double sx = 1;
    double sy = 1;
    static Scale forFrame(double width, double height) { return {width / designWidth, height / designHeight}; }
    QPointF operator()(QPointF p) const { return {p.x() * sx, p.y() * sy}; }
};

struct CubicSegment {
    QPointF control1;
    QPointF control2;
    QPointF end;
    bool operator==(const CubicSegment &) const = default;
};

// A curve through the points: a Catmull-Rom spline as cubic segments with tension 1/6
// and clamped ends (segment i runs from A = point i to B = point i+1 with controls
// A + (B - P)/6 and B - (N - A)/6, P and N the neighbours, the ends repeated). Computed
// in design units, then scaled. None for fewer than two points.
struct SmoothCurve {
    QPointF start;
    QList<CubicSegment> segments;
    bool operator==(const SmoothCurve &) const = default;
};
std::optional<SmoothCurve> smoothCurve(const QList<QPointF> &points, Scale scale);

// The curve as a polyline: each segment cut into `steps` pieces of equal parameter.
QList<QPointF> flatten(const SmoothCurve &curve, int steps = 24);
double polylineLength(const QList<QPointF> &points);
// The part of the polyline from its start to `t` (0 to 1) of its length, ending on the
// exact point at that length; empty at 0 and the whole line from 1 on.
QList<QPointF> cutPolyline(const QList<QPointF> &points, double t);

// SVG path texts for Qt Quick Shapes (PathSvg).
QString svgCurve(const SmoothCurve &curve);
QString svgPolyline(const QList<QPointF> &points);
// The band: the upper series smoothed, then straight lines back through the lower
// series from its last point to its first, closed.
QString svgBand(const QList<QPointF> &upper, const QList<QPointF> &lower, Scale scale);

// The four month bars: bar i at x = 14 + i x 522/7, y 24, 424/7 wide, 154 high, scaled.
QList<QRectF> monthBars(Scale scale);

// Places in the frame (centres unless said otherwise).
struct ChartLayout {
    QPointF boostedDot;     // (268, 30) scaled; the dots keep their unscaled size
    QPointF baselineDot;    // (268, 108) scaled
    QPointF boostedAmount;  // (230, 13) scaled
    QPointF baselineAmount; // (230, 125) scaled
    double amountBoxWidth;  // 64 x sx
    QPointF badge;          // (W/2, 101 x sy)
    QPointF nowLabel;       // (26 x sx, H - 10)
    QPointF fourMonthsLabel; // (268 x sx - 40, H - 10): its 80-wide box ends on x = 268 x sx
};
ChartLayout chartLayout(double width, double height);

} // namespace cadro::onboarding::projection
