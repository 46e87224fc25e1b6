/*
 * Maps each level to a fixed opacity through switches without a default, so a compiler that warns
 * about unhandled enum values can point out a level added without one.
 */
#include "Cadro/toolkit/InkRole.h"

namespace cadro::toolkit {

double InkRole::opacity(Value role)
{
    switch (role) {
    case SecondaryInk: return 0.8;
    case TertiaryInk: return 0.6;
    case QuaternaryInk: return 0.5;
    case FaintInk: return 0.4;
    case Fill: return 0.05;
    case HoverFill: return 0.08;
    case SelectedFill: return 0.14;
    case Separator: return 0.1;
    case Outline: return 0.2;
    }
    // Reached only by a value outside the enum, which is then drawn at full strength.
    return 1;
}

double AccentRole::opacity(Value role)
{
    switch (role) {
    case AccentFill: return 0.14;
    case AccentOutline: return 0.55;
    case Selection: return 0.35;
    }
    return 1;
}

} // namespace cadro::toolkit
