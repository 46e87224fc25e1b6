#pragma once

#include "Cadro/toolkit/CadroWeight.h"
#include "Cadro/toolkit/PanelMetrics.h"

#include <optional>

namespace cadro::toolkit {

// The one text style of the panels: what a text of a nominal size, weight, optional line
// height (a multiple of the size) and tracking comes out as under some metrics. PanelText
// in QML applies it; the maths lives here.
struct PanelTextModifier {
    double size = 13;
    CadroWeight::Value weight = CadroWeight::Regular;
    std::optional<double> lineHeight;
    double tracking = 0;

    // Sizes up to the ceiling are scaled and land on a half point; larger ones never scale.
    static double effectiveSize(double size, const PanelMetrics &metrics);
    // Extra space between lines; a line height below 1.21 adds nothing.
    static double lineSpacing(std::optional<double> lineHeight, double effectiveSize);
    // The system font is set tighter than Inter, so its tracking is halved.
    static double effectiveTracking(double tracking, bool usesSystemFont);

    double effectiveSize(const PanelMetrics &metrics) const { return effectiveSize(size, metrics); }
};

} // namespace cadro::toolkit
