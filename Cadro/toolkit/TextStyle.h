#pragma once

#include "Cadro/toolkit/CadroWeight.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace cadro::toolkit {

// The text sizes of the panels, named by what they are for. A style carries its size,
// weight and tracking; a view may still set a heavier weight for emphasis, never a size.
//
//     PanelText { textStyle: TextStyle.Caption; text: ... }
namespace TextStyle {
Q_NAMESPACE
QML_ELEMENT

enum Value {
    Badge,    // 10 bold capitals: badges and the headings of small cards
    Tag,      // 10.5 semibold: tags and key caps
    Caption,  // 11: counts, notes, tooltips
    Heading,  // 11 bold capitals: the heading of a card or a section
    Footnote, // 12: secondary lines, menu and bar labels
    Control,  // 12.5 medium: tabs, chips, segments, status lines
    Body,     // 13: the body text and the buttons
    Headline, // 13.5 bold: the title of an alert
    Callout,  // 14 semibold: the words of a suggestion card
    Subtitle, // 15 medium: the lines under a window's title
    Lead,     // 16: a window's introductory text
    Title,    // 24 semibold: a window's title
    Mark,     // 30 black: a large badge drawn over a chart
    Hero,     // 32 bold: the title of a first page
    Amount,   // 34 bold: the amount on a figure card
    Figure,   // 40 bold: a page's one large amount
    Display,  // 46 bold: a percentage counting up on its own page
};
Q_ENUM_NS(Value)

struct Spec {
    double size;
    CadroWeight::Value weight;
    double tracking;
};

Spec spec(Value style);

} // namespace TextStyle

} // namespace cadro::toolkit
