/*
 * Matches a number to a weight without rounding: 600 gives Semibold, 650 gives none.
 */
#include "Cadro/toolkit/CadroWeight.h"

namespace cadro::toolkit::CadroWeight {

std::optional<Value> fromRaw(double raw)
{
    for (Value weight : {Regular, Medium, Semibold, Bold, Black}) {
        if (raw == rawValue(weight))
            return weight;
    }
    return std::nullopt;
}

} // namespace cadro::toolkit::CadroWeight
