#pragma once

#include "Cadro/toolkit/CadroWeight.h"

#include <QFont>
#include <QStringList>

namespace cadro::toolkit {

// The font of the panels: the desktop's general font, or Inter when the application is
// started with -CadroInterFont. Sizes are in the panels' logical pixels and keep their
// half points.
namespace PanelFont {

inline constexpr auto interArgument = "-CadroInterFont";

// Whether these launch arguments leave the panels on the system font (the flag must
// match exactly, letter case included).
bool argumentsUseSystemFont(const QStringList &arguments);

// Decided once per process from the application's arguments.
bool usesSystemFont();

// Qt sizes fonts in points; the panels size them in logical pixels, like everything else.
double pointSizeForPixels(double pixels, double logicalDpi);

QFont font(double size, CadroWeight::Value weight, bool systemFont, double logicalDpi);

// font() for this process: its font choice and the primary screen's logical DPI.
QFont panelFont(double size, CadroWeight::Value weight);

} // namespace PanelFont

} // namespace cadro::toolkit
