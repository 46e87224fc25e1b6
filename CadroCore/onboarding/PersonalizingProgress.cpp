/*
 * Pure functions that turn elapsed seconds into eased progress, and that progress into the ticked
 * items and the percentage shown.
 */
#include "CadroCore/onboarding/PersonalizingProgress.h"

#include <algorithm>
#include <cmath>

namespace cadro::onboarding {

double personalizingProgress(double seconds, double duration)
{
    // Written as a negation so that a NaN duration also counts as finished.
    if (!(duration > 0))
        return 1;
    const double f = std::clamp(seconds / duration, 0.0, 1.0);
    // Half way through, f = 0.5 gives 1 - 0.125 = 0.875, shown as 88 %.
    return 1 - std::pow(1 - f, 3);
}

int personalizingTicked(double progress, int itemCount)
{
    int ticked = 0;
    // With four items the first is ticked from 0.24 and the last from 0.99, just before the run
    // ends.
    for (int i = 0; i < itemCount; ++i)
        if (progress >= double(i + 1) / itemCount - 0.01)
            ticked = i + 1;
    return ticked;
}

int personalizingPercent(double progress)
{
    return int(std::round(100 * progress));
}

} // namespace cadro::onboarding
