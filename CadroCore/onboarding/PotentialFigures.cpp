/*
 * Scales the monthly revenues of OnboardingMetrics to four months with saturating arithmetic, and
 * words the gain and the uplift through the caller's Money.
 */
#include "CadroCore/onboarding/PotentialFigures.h"

#include "CadroCore/onboarding/OnboardingMetrics.h"
#include "CadroCore/onboarding/WholeNumbers.h"

namespace cadro::onboarding {

PotentialFigures PotentialFigures::from(const OnboardingAnswers &answers)
{
    const OnboardingMetrics metrics{answers};
    PotentialFigures figures;
    figures.fourMonthBaseline = whole::multiply(4, metrics.baselineMonthly());
    figures.fourMonthBoosted = whole::multiply(4, metrics.boostedMonthly());
    // Taken from the two totals as stored, so it always belongs to the figures shown beside it; if
    // both totals saturate at the same limit it is 0.
    figures.difference = whole::subtract(figures.fourMonthBoosted, figures.fourMonthBaseline);
    return figures;
}

QString PotentialFigures::gainCaption(const Money &money) const
{
    return QLatin1Char('+') + money.format(difference);
}

QString PotentialFigures::upliftBadge(const Money &money)
{
    return QLatin1Char('+') + money.percent(OnboardingMetrics::closeRateUplift);
}

} // namespace cadro::onboarding
