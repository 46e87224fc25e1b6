/*
 * Estimates monthly revenue from the answers, once at the stated close rate and once at the raised
 * one. Both go through the same formula, so they differ only in the rate.
 */
#include "CadroCore/onboarding/OnboardingMetrics.h"

#include "CadroCore/onboarding/WholeNumbers.h"

#include <algorithm>

namespace cadro::onboarding {

namespace {

qint64 monthly(const OnboardingAnswers &answers, qint64 closeRate)
{
    // With 15 calls, 20 percent and a deal value of 5000: 300, then 3.0, then 15000. The boosted
    // rate of 38 gives 570, 5.7 and 28500.
    const qint64 p = whole::multiply(answers.callsPerMonth, closeRate);
    const double q = double(p) / 100.0;
    return whole::rounded(double(answers.dealValue) * q);
}

} // namespace

qint64 OnboardingMetrics::baselineMonthly() const
{
    return monthly(answers, answers.closeRate);
}

qint64 OnboardingMetrics::boostedMonthly() const
{
    return monthly(answers, std::min(whole::add(answers.closeRate, closeRateUplift), qint64(100)));
}

} // namespace cadro::onboarding
