/*
 * Computes the projection chart's shapes from design-space points and a scale, as plain functions
 * without shared state. Points become a smooth curve, which is either written directly as SVG for
 * the band or flattened to a polyline, cut at a fraction of its length and then written. Bars and
 * label places come straight from the scale.
 */
#include "Cadro/onboarding/ProjectionGeometry.h"

#include <QLineF>

#include <algorithm>
#include <cmath>

namespace cadro::onboarding::projection {

namespace {

// Cubic Bezier point between a and s.end; at t = 0.5 the four points weigh 1/8, 3/8, 3/8 and 1/8.
QPointF cubicAt(QPointF a, const CubicSegment &s, double t)
{
    const double u = 1 - t;
    return u * u * u * a + 3 * u * u * t * s.control1 + 3 * u * t * t * s.control2 + t * t * t * s.end;
}

// Fixed notation keeps exponents out of the path text, and QString::number writes a dot whatever
// the locale.
QString number(double v)
{
    return QString::number(v, 'f', 3);
}

QString point(QPointF p)
{
    return number(p.x()) + QLatin1Char(' ') + number(p.y());
}

} // namespace

std::optional<SmoothCurve> smoothCurve(const QList<QPointF> &points, Scale scale)
{
    const qsizetype n = points.size();
    if (n < 2)
        return std::nullopt;
    SmoothCurve curve;
    curve.start = scale(points[0]);
    for (qsizetype i = 0; i + 1 < n; ++i) {
        // The index is clamped so an end point stands in for its missing neighbour. For the
        // boosted series' first segment, p and a are both (14, 172), which gives controls (23,
        // 163.33) and (50.67, 132.33) before scaling.
        const QPointF p = points[std::max<qsizetype>(i - 1, 0)];
        const QPointF a = points[i];
        const QPointF b = points[i + 1];
        const QPointF next = points[std::min(i + 2, n - 1)];
        curve.segments.append({scale(a + (b - p) / 6), scale(b - (next - a) / 6), scale(b)});
    }
    return curve;
}

QList<QPointF> flatten(const SmoothCurve &curve, int steps)
{
    QList<QPointF> out{curve.start};
    QPointF from = curve.start;
    for (const CubicSegment &segment : curve.segments) {
        // Starts at 1 because the segment's start is already in the list; the last step takes the
        // stored end, so no rounding creeps into the joints.
        for (int k = 1; k <= steps; ++k)
            out.append(k == steps ? segment.end : cubicAt(from, segment, double(k) / steps));
        from = segment.end;
    }
    return out;
}

double polylineLength(const QList<QPointF> &points)
{
    double length = 0;
    for (qsizetype i = 1; i < points.size(); ++i)
        length += QLineF(points[i - 1], points[i]).length();
    return length;
}

QList<QPointF> cutPolyline(const QList<QPointF> &points, double t)
{
    // Written as a negation so that NaN also yields an empty list.
    if (points.isEmpty() || !(t > 0))
        return {};
    if (t >= 1)
        return points;
    // For (0,0), (10,0), (10,10) and t = 0.75, 15 of 20 remain; the first piece uses 10, and the
    // second is cut halfway, at (10, 5).
    double remaining = t * polylineLength(points);
    QList<QPointF> out{points.first()};
    for (qsizetype i = 1; i < points.size(); ++i) {
        const QLineF piece(points[i - 1], points[i]);
        if (piece.length() >= remaining) {
            // A zero-length piece gets here only with nothing remaining; its end point is taken to
            // avoid dividing by zero.
            out.append(piece.length() > 0 ? piece.pointAt(remaining / piece.length()) : points[i]);
            return out;
        }
        remaining -= piece.length();
        out.append(points[i]);
    }
    // Reached for a lone point, or when rounding leaves a trace of length after the last piece.
    return out;
}

QString svgCurve(const SmoothCurve &curve)
{
    QString path = QStringLiteral("M ") + point(curve.start);
    for (const CubicSegment &s : curve.segments)
        path += QStringLiteral(" C ") + point(s.control1) + QLatin1Char(' ') + point(s.control2) + QLatin1Char(' ')
                + point(s.end);
    return path;
}

QString svgPolyline(const QList<QPointF> &points)
{
    // A path needs two points to draw; a lone point draws nothing.
    if (points.size() < 2)
        return {};
    QString path = QStringLiteral("M ") + point(points.first());
    for (qsizetype i = 1; i < points.size(); ++i)
        path += QStringLiteral(" L ") + point(points[i]);
    return path;
}

QString svgBand(const QList<QPointF> &upper, const QList<QPointF> &lower, Scale scale)
{
    const auto curve = smoothCurve(upper, scale);
    if (!curve)
        return {};
    QString path = svgCurve(*curve);
    // Walking the lower series backwards keeps the outline going round; forwards, it would cross
    // the band from the upper curve's end to the lower start.
    for (auto it = lower.crbegin(); it != lower.crend(); ++it)
        path += QStringLiteral(" L ") + point(scale(*it));
    return path + QStringLiteral(" Z");
}

QList<QRectF> monthBars(Scale scale)
{
    QList<QRectF> bars;
    for (int i = 0; i < 4; ++i) {
        // Bars are 60.57 wide at a pitch of 74.57, leaving gaps of 14 design units; the last ends
        // at 298.29.
        const QPointF topLeft = scale({14 + i * 522.0 / 7, 24});
        bars.append(QRectF(topLeft, QSizeF(424.0 / 7 * scale.sx, 154 * scale.sy)));
    }
    return bars;
}

ChartLayout chartLayout(double width, double height)
{
    const Scale s = Scale::forFrame(width, height);
    // Values are matched to ChartLayout's fields by position, so both orders must change together.
    // The 10 and 40 stay unscaled: a 640 x 420 frame puts fourMonthsLabel at (496, 410).
    return {
        s({268, 30}),
        s({268, 108}),
        s({230, 13}),
        s({230, 125}),
        64 * s.sx,
        {width / 2, 101 * s.sy},
        {26 * s.sx, height - 10},
        {268 * s.sx - 40, height - 10},
    };
}

} // namespace cadro::onboarding::projection
