/*
 * Holds the size, weight and tracking of every text style in one switch, from which Theme answers
 * its style queries.
 */
#include "Cadro/toolkit/TextStyle.h"

namespace cadro::toolkit {

TextStyle::Spec TextStyle::spec(Value style)
{
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // out a style added without a case.
    switch (style) {
    case Badge: return {10, CadroWeight::Bold, 0.6};
    case Tag: return {10.5, CadroWeight::Semibold, 0};
    case Caption: return {11, CadroWeight::Regular, 0};
    case Heading: return {11, CadroWeight::Bold, 0.6};
    case Footnote: return {12, CadroWeight::Regular, 0};
    case Control: return {12.5, CadroWeight::Medium, 0};
    case Body: return {13, CadroWeight::Regular, 0};
    case Headline: return {13.5, CadroWeight::Bold, 0};
    case Callout: return {14, CadroWeight::Semibold, 0};
    case Subtitle: return {15, CadroWeight::Medium, 0};
    case Lead: return {16, CadroWeight::Regular, 0};
    case Title: return {24, CadroWeight::Semibold, 0};
    case Mark: return {30, CadroWeight::Black, -1.0};
    case Hero: return {32, CadroWeight::Bold, -0.3};
    case Amount: return {34, CadroWeight::Bold, -0.6};
    case Figure: return {40, CadroWeight::Bold, -1.2};
    case Display: return {46, CadroWeight::Bold, -1.2};
    }
    // Reached only by a value outside the enumeration, and equal to Body.
    return {13, CadroWeight::Regular, 0};
}

} // namespace cadro::toolkit
