#pragma once

#include <optional>

namespace cadro::onboarding {

// The steps of the first-run flow, in their order. The numbers are stored in the user
// defaults and are not contiguous (10 names no step).
enum class OnboardingStep : int {
    Welcome = 0,
    Role = 1,
    SellWhat = 2,
    Challenges = 3,
    Confidence = 4,
    ValueRealtime = 5,
    CallsPerMonth = 6,
    CloseRate = 7,
    DealValue = 8,
    Potential = 9,
    FeatureTour = 11,
    Notifications = 12,
    Personalizing = 13,
    CreateAccount = 14,
};

// "Before" and "after" follow the flow's order, which is the order of the numbers.
inline bool isBefore(OnboardingStep a, OnboardingStep b) { return int(a) < int(b); }

// The step a stored number names, or none.
inline std::optional<OnboardingStep> onboardingStepFromStored(qint64 stored)
{
    if (stored < 0 || stored > 14 || stored == 10)
        return std::nullopt;
    return OnboardingStep(int(stored));
}

} // namespace cadro::onboarding
