#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace cadro::toolkit {

// The levels of ink the panels draw with, named by what they are for. Views never fade
// the ink by a number of their own: near values would drift apart one view at a time, and
// a level that reads wrong in one appearance would have to be found in every file.
namespace InkRole {
Q_NAMESPACE
QML_ELEMENT

enum Value {
    SecondaryInk,  // labels and icons beside the primary text; body text of cards
    TertiaryInk,   // captions, hints, unselected tabs, field labels
    QuaternaryInk, // section headings, bullets, counts that recede
    FaintInk,      // placeholders, disabled labels, idle indicators
    Fill,          // the resting surface of cards, fields, key caps and tab strips
    HoverFill,     // a hovered or raised surface; tags and unselected pills
    SelectedFill,  // the selected tab or segment; an active bar button
    Separator,     // hairlines, dividers and outlines of surfaces; progress tracks
    Outline,       // edges that must read as a control: key caps, check boxes, thumbs
};
Q_ENUM_NS(Value)

// The opacity of the appearance's ink at this level.
double opacity(Value role);

} // namespace InkRole

// The accent's tints, for the same reason as the ink levels.
namespace AccentRole {
Q_NAMESPACE
QML_ELEMENT

enum Value {
    AccentFill,    // behind a selected chip or a highlighted card
    AccentOutline, // around a selected chip or a focused field
    Selection,     // selected text
};
Q_ENUM_NS(Value)

double opacity(Value role);

} // namespace AccentRole

} // namespace cadro::toolkit
