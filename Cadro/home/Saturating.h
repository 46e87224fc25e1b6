#pragma once

#include <QtGlobal>

#include <cmath>
#include <limits>

// Arithmetic on the server's numbers that a hostile value cannot overflow.
namespace cadro::home {

// a + b, held at the ends of the 64-bit range instead of wrapping.
inline qint64 saturatingAdd(qint64 a, qint64 b)
{
    qint64 sum = 0;
    if (!__builtin_add_overflow(a, b, &sum))
        return sum;
    return b > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
}

// |v| as an unsigned number: the most negative value keeps its true size.
inline quint64 magnitude(qint64 v)
{
    return v < 0 ? quint64(0) - quint64(v) : quint64(v);
}

// The nearest whole number, halves away from zero, held within the 64-bit range.
inline qint64 roundHalfAway(double v)
{
    if (std::isnan(v))
        return 0;
    const double r = std::round(v);
    if (r >= 9.2e18)
        return std::numeric_limits<qint64>::max();
    if (r <= -9.2e18)
        return std::numeric_limits<qint64>::min();
    return qint64(r);
}

} // namespace cadro::home
