/*
 * Parses by stripping one sign, then folding the digits into a negative total that is negated last
 * unless a minus was given.
 */
#include "CadroCore/common/DecimalInteger.h"

#include <limits>

namespace cadro {

std::optional<qint64> parseDecimalInteger(QStringView text)
{
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'+' || text.front() == u'-')) {
        negative = text.front() == u'-';
        text = text.sliced(1);
    }
    if (text.isEmpty())
        return std::nullopt;
    // Accumulate as a negative number so that the most negative value fits.
    constexpr qint64 min = std::numeric_limits<qint64>::min();
    qint64 value = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const int digit = c.unicode() - u'0';
        // Tested before multiplying: with -922337203685477580 so far, digit 8 gives exactly min,
        // while 9 is refused.
        if (value < (min + digit) / 10)
            return std::nullopt;
        value = value * 10 - digit;
    }
    if (negative)
        return value;
    // 2^63 without a minus has no positive qint64.
    if (value == min)
        return std::nullopt;
    return -value;
}

} // namespace cadro
