/*
 * Computes where the overlay window's top edge may lie and how it gets there. Placement, dragging
 * and settling share one limit, highestTop, which puts the content on the resting line.
 * OverlayDrag and OverlaySettle each hold one optional value between calls, so their callers must
 * report the end through ended or finished.
 */
#include "Cadro/platform/OverlayGeometry.h"

#include <QEasingCurve>

#include <algorithm>
#include <cmath>

namespace cadro::platform {

namespace overlay {

qreal contentTopOr(std::optional<qreal> contentTop)
{
    return contentTop.value_or(defaultContentTop);
}

QRectF placement(const std::optional<QRectF> &available)
{
    if (!available)
        return QRectF(QPointF(0, 0), initialSize);
    // The top edge reaches 12 above the free area, so that the default 18 of padding puts
    // the content exactly on the resting line.
    const qreal top = highestTop(*available, std::nullopt);
    // A free area from (0, 0) to (1920, 1080) gives left 480, top 0 + 6 - 18 = -12 and height
    // 1092.
    return QRectF(available->center().x() - panelWidth / 2, top, panelWidth, available->bottom() - top);
}

qreal highestTop(const QRectF &available, std::optional<qreal> contentTop)
{
    return available.top() + restingInset - contentTopOr(contentTop);
}

std::optional<ScreenArea> screenAt(QPointF point, const QList<ScreenArea> &screens)
{
    // QRectF::contains counts the edges, so a point on an edge shared by two screens goes to the
    // one earlier in the list.
    for (const ScreenArea &screen : screens)
        if (screen.frame.contains(point))
            return screen;
    return std::nullopt;
}

qreal settleTopAt(qreal from, qreal to, std::chrono::nanoseconds elapsed)
{
    if (elapsed >= settleDuration)
        return to;
    if (elapsed <= std::chrono::nanoseconds::zero())
        return from;
    // The platform's default timing: a cubic Bézier through (0.25, 0.1) and (0.25, 1).
    static const QEasingCurve curve = [] {
        QEasingCurve c(QEasingCurve::BezierSpline);
        c.addCubicBezierSegment(QPointF(0.25, 0.1), QPointF(0.25, 1.0), QPointF(1.0, 1.0));
        return c;
    }();
    const qreal t = std::chrono::duration<qreal>(elapsed) / std::chrono::duration<qreal>(settleDuration);
    return from + (to - from) * curve.valueForProgress(t);
}

} // namespace overlay

QPointF OverlayDrag::changed(QPointF pointer, QPointF translation, QPointF origin, const QList<ScreenArea> &screens,
                             const std::optional<ScreenArea> &ownScreen, std::optional<qreal> contentTop)
{
    // Later changes ignore `origin`: once the window has followed the pointer, adding the
    // pointer's whole move to its current position would count that movement twice.
    if (!m_start)
        m_start = Start{pointer - translation, origin};
    QPointF proposed = m_start->origin + (pointer - m_start->pointer);

    std::optional<ScreenArea> screen = overlay::screenAt(pointer, screens);
    if (!screen)
        screen = ownScreen;
    if (screen)
        proposed.setY(std::max(proposed.y(), overlay::highestTop(screen->available, contentTop)));
    return proposed;
}

std::optional<qreal> OverlaySettle::request(const QRectF &frame, std::optional<qreal> contentTop,
                                            const QList<ScreenArea> &screens, const std::optional<ScreenArea> &ownScreen,
                                            const std::optional<ScreenArea> &primaryScreen)
{
    const qreal ct = overlay::contentTopOr(contentTop);
    // The content's top decides the screen, since the window's own top edge may lie above it.
    const QPointF contentTopCentre(frame.center().x(), frame.top() + ct);
    std::optional<ScreenArea> screen = overlay::screenAt(contentTopCentre, screens);
    if (!screen)
        screen = ownScreen ? ownScreen : primaryScreen;
    if (!screen)
        return std::nullopt;

    const qreal overshoot = overlay::highestTop(screen->available, contentTop) - frame.top();
    if (overshoot <= overlay::settleThreshold)
        return std::nullopt;
    // With the free area's top at 0, content top 18 and frame top -30, overshoot is 18 and the
    // target -12, the same wherever the animation has moved the frame.
    const qreal target = frame.top() + overshoot;
    if (m_settlingTo && std::abs(*m_settlingTo - target) < overlay::settleRetargetTolerance)
        return std::nullopt;
    m_settlingTo = target;
    return target;
}

} // namespace cadro::platform
