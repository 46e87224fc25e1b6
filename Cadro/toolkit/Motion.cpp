/*
 * Builds the motions that the whole process shares: each accessor creates its object on the first
 * call and returns the same pointer afterwards. A spring's index selects both its row in a table
 * of curves and settle times and the easing function that reads that row, so duration and curve
 * rest on one settle time. The other motions pair a fixed duration with a Bezier or built-in Qt
 * curve.
 */
#include "Cadro/toolkit/Motion.h"

#include "Cadro/toolkit/SpringCurve.h"

#include <QJSEngine>
#include <QPointF>

#include <array>
#include <cmath>

namespace cadro::toolkit {

namespace {

struct SharedSpring {
    SpringCurve curve;
    // In seconds; Motion::spring() converts it to milliseconds.
    double settle;
};

// The order is shared with the rows in springs() and the function array in Motion::spring(). A new
// spring goes before SpringCount and takes the same position in all three.
enum SpringIndex { Page, Quick, Press, Gentle, Appear, Card, Grow, Count, Tick, SpringCount };

const std::array<SharedSpring, SpringCount> &springs()
{
    // Filled on first use, so settleTime() runs once per spring and not at each easing step.
    static const std::array<SharedSpring, SpringCount> table = [] {
        std::array<SpringCurve, SpringCount> curves{{{0.32, 1.0}, {0.2, 0.85}, {0.22, 0.7}, {0.45, 0.85}, {0.38, 1.0},
                                                     {0.45, 0.8}, {0.5, 0.7}, {0.8, 1.0}, {0.28, 0.6}}};
        std::array<SharedSpring, SpringCount> out;
        for (size_t i = 0; i < curves.size(); ++i)
            out[i] = {curves[i], curves[i].settleTime()};
        return out;
    }();
    return table;
}

// QEasingCurve takes a plain function pointer, so each spring gets its own function.
template<SpringIndex I>
qreal springEasing(qreal progress)
{
    const SharedSpring &s = springs()[I];
    return s.curve.easedProgress(progress, s.settle);
}

} // namespace

Motion::Motion(int durationMs, QEasingCurve easing)
    : m_duration(durationMs)
    , m_easing(std::move(easing))
{
    // Handed to QML by many views; never collected by the engine.
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
}

Motion *Motion::spring(int index)
{
    // Must follow the order of SpringIndex; `index` has to be below SpringCount, as neither lookup
    // checks it.
    static constexpr qreal (*functions[])(qreal) = {
        &springEasing<Page>, &springEasing<Quick>, &springEasing<Press>, &springEasing<Gentle>,
        &springEasing<Appear>, &springEasing<Card>, &springEasing<Grow>, &springEasing<Count>,
        &springEasing<Tick>};
    QEasingCurve curve;
    curve.setCustomType(functions[index]);
    // Rounds to the nearest millisecond: 0.4567 s gives 457, where truncation would give 456.
    return new Motion(int(std::lround(springs()[size_t(index)].settle * 1000)), curve);
}

// The motions live for the whole process, like the palette.
Motion *Motion::pageSpring()
{
    static Motion *m = spring(Page);
    return m;
}

Motion *Motion::quickSpring()
{
    static Motion *m = spring(Quick);
    return m;
}

Motion *Motion::pressSpring()
{
    static Motion *m = spring(Press);
    return m;
}

Motion *Motion::gentleSpring()
{
    static Motion *m = spring(Gentle);
    return m;
}

Motion *Motion::appearSpring()
{
    static Motion *m = spring(Appear);
    return m;
}

Motion *Motion::cardSpring()
{
    static Motion *m = spring(Card);
    return m;
}

Motion *Motion::growSpring()
{
    static Motion *m = spring(Grow);
    return m;
}

Motion *Motion::countSpring()
{
    static Motion *m = spring(Count);
    return m;
}

Motion *Motion::tickSpring()
{
    static Motion *m = spring(Tick);
    return m;
}

Motion *Motion::draw()
{
    static Motion *m = [] {
        QEasingCurve easeOut(QEasingCurve::BezierSpline);
        // The curve starts at (0, 0) implicitly; these are its two control points and its end.
        // With both control points at height 1 it rises early: about 343 ms in, it is already at
        // 0.875.
        easeOut.addCubicBezierSegment(QPointF(0.22, 1.0), QPointF(0.36, 1.0), QPointF(1, 1));
        return new Motion(1000, easeOut);
    }();
    return m;
}

Motion *Motion::dissolve()
{
    static Motion *m = new Motion(500, QEasingCurve(QEasingCurve::InQuad));
    return m;
}

Motion *Motion::leave()
{
    static Motion *m = new Motion(400, QEasingCurve(QEasingCurve::InCubic));
    return m;
}

Motion *Motion::hoverFade()
{
    static Motion *m = [] {
        QEasingCurve easeOut(QEasingCurve::BezierSpline);
        // The first control point lies on the start, so the rise is gentler than in draw(): half
        // the change is reached after about 41 of the 120 ms.
        easeOut.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
        return new Motion(120, easeOut);
    }();
    return m;
}

Motion *Motion::fade()
{
    static Motion *m = new Motion(200, QEasingCurve(QEasingCurve::OutCubic));
    return m;
}

Motion *Motion::breathe()
{
    static Motion *m = new Motion(900, QEasingCurve(QEasingCurve::InOutQuad));
    return m;
}

Motion *Motion::swell()
{
    static Motion *m = new Motion(1400, QEasingCurve(QEasingCurve::OutCubic));
    return m;
}

} // namespace cadro::toolkit
