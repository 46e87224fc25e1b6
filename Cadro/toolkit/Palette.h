#pragma once

#include "Cadro/toolkit/InkRole.h"

#include <QColor>

namespace cadro::toolkit {

// The seven colours of the panels. Ink, paper and positive follow the light or dark
// appearance of the window they are drawn in; accent and violet are fixed; the two
// disabled colours are the ink of that appearance at a fixed opacity.
namespace Palette {

QColor ink(bool dark);
QColor paper(bool dark);
QColor positive(bool dark);
QColor accent();
QColor violet();
QColor disabledFill(bool dark); // ink at 0.07
QColor disabledInk(bool dark);  // ink at 0.64
// The ink of the appearance at one of its levels, and the accent at one of its tints.
QColor ink(InkRole::Value role, bool dark);
QColor accent(AccentRole::Value role);

// `color` with its opacity multiplied by `opacity` (clamped to 0..1).
QColor withOpacity(const QColor &color, double opacity);

// Adds `delta` to each of red, green and blue (clamped), keeping the opacity: the
// press styles darken a pressed control by 0.04 this way.
QColor adjustBrightness(const QColor &color, double delta);

// The colour `t` of the way from `from` to `to` (t clamped to 0..1, opacity included):
// controls animate a number and mix their colours by it, so a spring that overshoots
// never leaves the two colours.
QColor mix(const QColor &from, const QColor &to, double t);

// Whether the desktop's own palette is a dark one; the appearance of a window that sets none.
bool systemPrefersDark();

} // namespace Palette

} // namespace cadro::toolkit
