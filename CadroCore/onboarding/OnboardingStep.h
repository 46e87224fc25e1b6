#pragma once

#include <QObject>

#include <array>
#include <optional>

namespace cadro::onboarding {

// The steps of the first-run flow in their normal order. The values are stored in the
// user defaults and used in arithmetic (progress, journey position), so they are fixed
// and not contiguous: 10 names no step. The enumeration sits in a gadget so that QML
// can take it whole (its values are capitalised: QML reaches only enumerators that
// start with a capital).
struct OnboardingSteps {
    Q_GADGET

public:
    enum class Step {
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
    Q_ENUM(Step)
};

using OnboardingStep = OnboardingSteps::Step;

inline constexpr std::array allOnboardingSteps{
    OnboardingStep::Welcome,       OnboardingStep::Role,          OnboardingStep::SellWhat,
    OnboardingStep::Challenges,    OnboardingStep::Confidence,    OnboardingStep::ValueRealtime,
    OnboardingStep::CallsPerMonth, OnboardingStep::CloseRate,     OnboardingStep::DealValue,
    OnboardingStep::Potential,     OnboardingStep::FeatureTour,   OnboardingStep::Notifications,
    OnboardingStep::Personalizing, OnboardingStep::CreateAccount,
};

// The feature tour has pages 0 to lastTourPage.
inline constexpr int lastTourPage = 4;

constexpr int storedValue(OnboardingStep step) { return static_cast<int>(step); }

// "Before" and "after" follow the flow's order, which is the order of the stored values.
constexpr bool isBefore(OnboardingStep a, OnboardingStep b) { return storedValue(a) < storedValue(b); }

// The step a stored integer names, or none (10, negative, out of range).
std::optional<OnboardingStep> stepFromStored(qint64 stored);

// Neighbours in the normal order; none before the first and after the last step.
std::optional<OnboardingStep> nextStep(OnboardingStep step);
std::optional<OnboardingStep> previousStep(OnboardingStep step);

} // namespace cadro::onboarding
