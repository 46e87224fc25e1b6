/*
 * Turns nominal text measures into the ones applied, using nothing but the arguments.
 */
#include "Cadro/toolkit/PanelTextModifier.h"

#include <algorithm>
#include <cmath>

namespace cadro::toolkit {

double PanelTextModifier::effectiveSize(double size, const PanelMetrics &metrics)
{
    // At a text scale of 1.1, size 13 gives 14.3, doubled to 28.6, rounded to 29 and halved to
    // 14.5.
    if (size > metrics.textScaleCeiling || metrics.textScale == 1)
        return size;
    // std::round rounds halves away from zero.
    return std::round(metrics.textScale * size * 2) / 2;
}

double PanelTextModifier::lineSpacing(std::optional<double> lineHeight, double effectiveSize)
{
    if (!lineHeight)
        return 0;
    return std::max(0.0, (*lineHeight - 1.21) * effectiveSize);
}

double PanelTextModifier::effectiveTracking(double tracking, bool usesSystemFont)
{
    return usesSystemFont ? tracking / 2 : tracking;
}

} // namespace cadro::toolkit
