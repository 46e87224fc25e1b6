#pragma once

#include <QSizeF>

namespace cadro::toolkit {

// The panel's layout metrics. Every toolkit component reads its sizes from these (in
// QML through the attached PanelMetrics) instead of repeating the numbers. The spacing
// and radius steps are read only: they are the scale the components are drawn on.
struct PanelMetrics {
    double textScale = 1;          // applied by the text style to sizes up to textScaleCeiling
    double textScaleCeiling = 14;
    double controlHeight = 30;     // desk buttons, value rows, setup chips
    double tabHeight = 28;         // section tabs, segments, mode tabs; least width of a compact tab
    double fieldHeight = 34;       // text fields
    double gutter = 24;            // left and right inset of a page
    double footerHeight = 56;
    QSizeF backButtonSize{30, 26}; // the header's back button
    double tabPadding = 14;        // horizontal inset of section and mode tabs
    bool showsKeyHints = true;
    double cardPadding = 14;
    bool capsPageHeight = true;    // a page's scroll area is at most 500 high
    bool compactTabs = false;
    double spaceScale = 1;
    // The floating bar: the capsule's height and the height of the buttons and menus in it.
    double barHeight = 44;
    double barControlHeight = 28;
    // Pages with an illustration: the fixed text column beside it, and a card mocked up
    // inside the illustration.
    double pageColumnWidth = 300;
    double illustrationCardWidth = 330;
    // The dots of a page indicator.
    double pageDot = 7;

    // Spacing steps, smallest first: the gaps and insets of the components. Pages take
    // their spacing from these too (scaled by `spaceScale` where their layout says so).
    double spacingHair = 2;
    double spacingXs = 4;
    double spacingS = 6;
    double spacingM = 8;
    double spacingL = 10;
    double spacingXl = 12;
    double spacingXxl = 14;
    double spacingWide = 16;
    double spacingWindow = 20;
    // Corner radius steps, smallest first.
    double radiusXs = 2;
    double radiusS = 4;
    double radiusM = 6;
    double radiusL = 8;
    double radiusXl = 10;
    double radiusXxl = 12;
    double radiusXxxl = 16;
    double radiusFloating = 14; // small cards floating over the desktop: hints, notices
    double radiusPanel = 22;

    // Small pill controls: the live panel's tabs and buttons, the opacity capsule.
    double pillHeight = 26;
    // A separator line's thickness, and the dot beside a status line.
    double hairline = 1;
    double statusDotSize = 7;
    // A thin track filled in the accent up to a point: a slider's, a row of steps' progress.
    double trackHeight = 3;
    // A symbol beside a small control's text; one leading a line of footnote or control
    // text (a note, an error).
    double smallSymbolSize = 11;
    double inlineSymbolSize = 12;
    // The rest of the symbol sizes, smallest first: one in a dense row or caption; one on a
    // small icon control; a status beside bar or card text (and its spinner); one leading a
    // prompt or a load failure.
    double tinySymbolSize = 10;
    double controlSymbolSize = 13;
    double statusSymbolSize = 14;
    double leadSymbolSize = 16;
    // Running text read line by line (a transcript): its line height, as a multiple of the
    // text's size.
    double readingLineHeight = 1.35;
    // Other line heights, as multiples of the text's size: a card's short text; a
    // paragraph of a page.
    double cardLineHeight = 1.3;
    double proseLineHeight = 1.4;

    bool operator==(const PanelMetrics &) const = default;

    static PanelMetrics defaults() { return {}; }
};

} // namespace cadro::toolkit
