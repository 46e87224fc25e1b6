/*
 * Turns a frame size and a drawing progress into the rectangles, points and SVG texts that QML
 * binds to. A size change flattens both curves anew and stores them, while a progress change only
 * signals, and the stored curves are cut when a path is read. Bars, band and label places are not
 * stored but computed from the current size on each read.
 */
#include "Cadro/onboarding/ProjectionChartGeometry.h"

#include "Cadro/onboarding/ProjectionGeometry.h"

namespace cadro::onboarding {

using namespace projection;

namespace {
QList<QPointF> series(const std::array<QPointF, 7> &points) { return {points.begin(), points.end()}; }
} // namespace

// Until a size is set both stored curves are empty, so their paths are empty texts.
ProjectionChartGeometry::ProjectionChartGeometry(QObject *parent) : QObject(parent) {}

void ProjectionChartGeometry::setWidth(double width)
{
    if (width == m_width)
        return;
    m_width = width;
    reshape();
}

void ProjectionChartGeometry::setHeight(double height)
{
    if (height == m_height)
        return;
    m_height = height;
    reshape();
}

void ProjectionChartGeometry::setLine(double line)
{
    if (line == m_line)
        return;
    m_line = line;
    emit lineChanged();
}

void ProjectionChartGeometry::reshape()
{
    const Scale scale = Scale::forFrame(m_width, m_height);
    // Dereferencing needs a curve to exist: smoothCurve gives none only below two points, and each
    // series has seven. Six segments of 24 steps make 145 points per curve.
    m_baseline = flatten(*smoothCurve(series(baselineSeries), scale));
    m_boosted = flatten(*smoothCurve(series(boostedSeries), scale));
    emit shapeChanged();
    // The curve paths notify through lineChanged but depend on the size too; without this signal
    // they would keep the old frame's shape.
    emit lineChanged();
}

QList<QRectF> ProjectionChartGeometry::bars() const { return monthBars(Scale::forFrame(m_width, m_height)); }

QString ProjectionChartGeometry::bandPath() const
{
    return svgBand(series(boostedSeries), series(baselineSeries), Scale::forFrame(m_width, m_height));
}

QString ProjectionChartGeometry::baselinePath() const { return svgPolyline(cutPolyline(m_baseline, m_line)); }
QString ProjectionChartGeometry::boostedPath() const { return svgPolyline(cutPolyline(m_boosted, m_line)); }

QPointF ProjectionChartGeometry::boostedDot() const { return chartLayout(m_width, m_height).boostedDot; }
QPointF ProjectionChartGeometry::baselineDot() const { return chartLayout(m_width, m_height).baselineDot; }
QPointF ProjectionChartGeometry::boostedAmount() const { return chartLayout(m_width, m_height).boostedAmount; }
QPointF ProjectionChartGeometry::baselineAmount() const { return chartLayout(m_width, m_height).baselineAmount; }
double ProjectionChartGeometry::amountBoxWidth() const { return chartLayout(m_width, m_height).amountBoxWidth; }
QPointF ProjectionChartGeometry::badge() const { return chartLayout(m_width, m_height).badge; }
QPointF ProjectionChartGeometry::nowLabel() const { return chartLayout(m_width, m_height).nowLabel; }
QPointF ProjectionChartGeometry::fourMonthsLabel() const { return chartLayout(m_width, m_height).fourMonthsLabel; }

} // namespace cadro::onboarding
