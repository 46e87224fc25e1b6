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
    double settle;
};

enum SpringIndex { Page, Quick, Press, Gentle, Appear };

const std::array<SharedSpring, 5> &springs()
{
    static const std::array<SharedSpring, 5> table = [] {
        std::array<SpringCurve, 5> curves{{{0.32, 1.0}, {0.2, 0.85}, {0.22, 0.7}, {0.45, 0.85}, {0.38, 1.0}}};
        std::array<SharedSpring, 5> out;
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
    static constexpr qreal (*functions[])(qreal) = {
        &springEasing<Page>, &springEasing<Quick>, &springEasing<Press>, &springEasing<Gentle>,
        &springEasing<Appear>};
    QEasingCurve curve;
    curve.setCustomType(functions[index]);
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

Motion *Motion::hoverFade()
{
    static Motion *m = [] {
        QEasingCurve easeOut(QEasingCurve::BezierSpline);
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

} // namespace cadro::toolkit
