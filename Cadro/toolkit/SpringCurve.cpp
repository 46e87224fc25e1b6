#include "Cadro/toolkit/SpringCurve.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace cadro::toolkit {

double SpringCurve::displacement(double t) const
{
    if (t <= 0)
        return 0;
    const double w0 = 2 * std::numbers::pi / std::max(response, 1e-6);
    const double zeta = std::max(damping, 0.0);
    if (std::abs(zeta - 1.0) < 1e-9)
        return 1 - std::exp(-w0 * t) * (1 + w0 * t);
    if (zeta < 1) {
        const double wd = w0 * std::sqrt(1 - zeta * zeta);
        return 1 - std::exp(-zeta * w0 * t) * (std::cos(wd * t) + zeta * w0 / wd * std::sin(wd * t));
    }
    // Overdamped: two real decay rates, chosen so that the spring starts at rest.
    const double s = w0 * std::sqrt(zeta * zeta - 1);
    const double r1 = -zeta * w0 + s;
    const double r2 = -zeta * w0 - s;
    const double c1 = r2 / (r1 - r2);
    const double c2 = -r1 / (r1 - r2);
    return 1 + c1 * std::exp(r1 * t) + c2 * std::exp(r2 * t);
}

double SpringCurve::settleTime() const
{
    // Scan for the last moment the spring is outside the tolerance; an analytic envelope
    // would overestimate underdamped springs that cross the target near their peak.
    const double step = std::max(response, 1e-3) / 2000;
    const double horizon = std::max(response, 1e-3) * 40;
    double lastOutside = 0;
    for (double t = 0; t <= horizon; t += step) {
        if (std::abs(displacement(t) - 1) > settleTolerance)
            lastOutside = t;
    }
    return lastOutside + step;
}

double SpringCurve::easedProgress(double progress, double settleSeconds) const
{
    if (progress <= 0)
        return 0;
    if (progress >= 1)
        return 1;
    return displacement(progress * settleSeconds);
}

} // namespace cadro::toolkit
