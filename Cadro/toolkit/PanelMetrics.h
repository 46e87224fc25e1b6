#pragma once

#include <QSizeF>

namespace cadro::toolkit {

// The panel's layout metrics. Every toolkit component reads its sizes from these (in
// QML through the attached PanelMetrics) instead of repeating the numbers.
struct PanelMetrics {
    double textScale = 1;          // applied by the text style to sizes up to textScaleCeiling
    double textScaleCeiling = 14;
    double controlHeight = 30;     // desk buttons, value rows, setup chips
    double tabHeight = 28;         // section tabs, segments, mode tabs; least width of a compact tab
    double fieldHeight = 34;       // text fields
    double gutter = 24;            // left and right inset of a page
    double headerHeight = 52;
    double footerHeight = 56;
    double iconButtonSize = 28;    // the header's close button
    QSizeF backButtonSize{30, 26}; // the header's back button
    double tabPadding = 14;        // horizontal inset of section and mode tabs
    bool showsKeyHints = true;
    double cardPadding = 14;
    bool capsPageHeight = true;    // a page's scroll area is at most 500 high
    bool compactTabs = false;
    double spaceScale = 1;

    bool operator==(const PanelMetrics &) const = default;

    static PanelMetrics defaults() { return {}; }
};

} // namespace cadro::toolkit
