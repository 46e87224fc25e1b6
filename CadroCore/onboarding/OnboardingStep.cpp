/*
 * Walks the first-run flow by place in allOnboardingSteps, not by stored number, so the gap at 10
 * is stepped over: nextStep(Potential), stored as 9, gives FeatureTour, stored as 11.
 */
#include "CadroCore/onboarding/OnboardingStep.h"

#include <algorithm>

namespace cadro::onboarding {

namespace {
std::optional<qsizetype> indexOf(OnboardingStep step)
{
    const auto it = std::find(allOnboardingSteps.begin(), allOnboardingSteps.end(), step);
    if (it == allOnboardingSteps.end())
        return std::nullopt;
    return it - allOnboardingSteps.begin();
}
} // namespace

std::optional<OnboardingStep> stepFromStored(qint64 stored)
{
    // The comparison is made in 64 bits, so a huge stored number such as 2^32 matches nothing
    // instead of being cut down to 0, Welcome.
    for (const OnboardingStep step : allOnboardingSteps)
        if (storedValue(step) == stored)
            return step;
    return std::nullopt;
}

std::optional<OnboardingStep> nextStep(OnboardingStep step)
{
    const auto index = indexOf(step);
    // The last of the 14 steps has index 13, and 13 + 1 >= 14 ends the flow before the array is
    // read past its end.
    if (!index || *index + 1 >= qsizetype(allOnboardingSteps.size()))
        return std::nullopt;
    return allOnboardingSteps[size_t(*index + 1)];
}

std::optional<OnboardingStep> previousStep(OnboardingStep step)
{
    const auto index = indexOf(step);
    if (!index || *index == 0)
        return std::nullopt;
    return allOnboardingSteps[size_t(*index - 1)];
}

} // namespace cadro::onboarding
