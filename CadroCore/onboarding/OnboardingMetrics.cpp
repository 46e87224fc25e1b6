#include "CadroCore/onboarding/OnboardingMetrics.h"

#include <cmath>
#include <limits>

namespace cadro::onboarding {

namespace {

constexpr qint64 maxInt = std::numeric_limits<qint64>::max();
constexpr qint64 minInt = std::numeric_limits<qint64>::min();

qint64 saturatingMultiply(qint64 a, qint64 b)
{
    qint64 product = 0;
    if (!__builtin_mul_overflow(a, b, &product))
        return product;
    return (a < 0) == (b < 0) ? maxInt : minInt;
}

qint64 saturatingAdd(qint64 a, qint64 b)
{
    qint64 sum = 0;
    if (!__builtin_add_overflow(a, b, &sum))
        return sum;
    return b > 0 ? maxInt : minInt;
}

// Nearest integer, halves away from zero; reals beyond the 64-bit range take its
// limits (2^63 itself is already out of range).
qint64 roundToInteger(double x)
{
    const double rounded = std::round(x);
    if (std::isnan(rounded))
        return 0;
    if (rounded >= 9223372036854775808.0)
        return maxInt;
    if (rounded < -9223372036854775808.0)
        return minInt;
    return static_cast<qint64>(rounded);
}

qint64 monthly(const OnboardingAnswers &answers, qint64 closeRate)
{
    const qint64 p = saturatingMultiply(answers.callsPerMonth, closeRate);
    const double q = double(p) / 100.0;
    return roundToInteger(double(answers.dealValue) * q);
}

} // namespace

qint64 OnboardingMetrics::baselineMonthly() const
{
    return monthly(answers, answers.closeRate);
}

qint64 OnboardingMetrics::boostedMonthly() const
{
    return monthly(answers, std::min(saturatingAdd(answers.closeRate, closeRateUplift), qint64(100)));
}

} // namespace cadro::onboarding
