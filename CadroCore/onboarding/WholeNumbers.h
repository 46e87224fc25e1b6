#pragma once

#include <QtGlobal>

#include <cmath>
#include <limits>

// 64-bit whole-number arithmetic of the onboarding figures. The controls keep the answers
// small; answers far outside them (an edited defaults file) saturate at the 64-bit limits
// instead of overflowing.
namespace cadro::onboarding::whole {

inline constexpr qint64 maxInt = std::numeric_limits<qint64>::max();
inline constexpr qint64 minInt = std::numeric_limits<qint64>::min();

inline qint64 multiply(qint64 a, qint64 b)
{
    qint64 product = 0;
    if (!__builtin_mul_overflow(a, b, &product))
        return product;
    return (a < 0) == (b < 0) ? maxInt : minInt;
}

inline qint64 add(qint64 a, qint64 b)
{
    qint64 sum = 0;
    if (!__builtin_add_overflow(a, b, &sum))
        return sum;
    return b > 0 ? maxInt : minInt;
}

inline qint64 subtract(qint64 a, qint64 b)
{
    qint64 difference = 0;
    if (!__builtin_sub_overflow(a, b, &difference))
        return difference;
    return b < 0 ? maxInt : minInt;
}

// Nearest integer, halves away from zero; reals beyond the 64-bit range take its limits
// (2^63 itself is already out of range), NaN gives 0.
inline qint64 rounded(double x)
{
    const double r = std::round(x);
    if (std::isnan(r))
        return 0;
    if (r >= 9223372036854775808.0)
        return maxInt;
    if (r < -9223372036854775808.0)
        return minInt;
    return static_cast<qint64>(r);
}

} // namespace cadro::onboarding::whole
