/*
 * Derives the uplift page's monthly and yearly gains from the two monthly revenues of
 * OnboardingMetrics, saturating at each step.
 */
#include "CadroCore/onboarding/UpliftFigures.h"

#include "CadroCore/onboarding/OnboardingMetrics.h"
#include "CadroCore/onboarding/WholeNumbers.h"

namespace cadro::onboarding {

UpliftFigures UpliftFigures::from(const OnboardingAnswers &answers)
{
    const OnboardingMetrics metrics{answers};
    UpliftFigures figures;
    figures.baselineMonthly = metrics.baselineMonthly();
    figures.boostedMonthly = metrics.boostedMonthly();
    figures.monthlyExtra = whole::subtract(figures.boostedMonthly, figures.baselineMonthly);
    // Twelve times the monthly gain already stored, so the yearly figure agrees with the monthly
    // one unless it saturates.
    figures.yearlyExtra = whole::multiply(12, figures.monthlyExtra);
    return figures;
}

} // namespace cadro::onboarding
