#pragma once

#include "CadroCore/onboarding/OnboardingAnswers.h"
#include "CadroCore/onboarding/OnboardingStep.h"

#include <QString>
#include <Qt>

#include <optional>

// The onboarding panel's keyboard: which model operation a key press asks for on each
// step. Pure, so that every rule is tested without a window; the model runs the result.
namespace cadro::onboarding {

struct OnboardingKeyPress {
    int key = 0; // a Qt::Key
    Qt::KeyboardModifiers modifiers;
    QString text; // the characters the press types
    bool autoRepeat = false;
};

enum class OnboardingKeyAction {
    Advance,
    Back,
    NextTourPage,
    ChooseRole,       // option: the stored role value
    ToggleSellWhat,   // option: the stored product value
    ToggleChallenge,  // option: the stored challenge value
    SetConfidence,    // value: the new answer
    SetCallsPerMonth, // value: the new answer
    SetCloseRate,     // value: the new answer
};

struct OnboardingKeyCommand {
    OnboardingKeyAction action;
    QString option;
    qint64 value = 0;
    bool operator==(const OnboardingKeyCommand &) const = default;
};

// What Return does on a step, if anything: go on, or turn the tour page; the choice
// questions need an answer first, the deal value a positive amount.
std::optional<OnboardingKeyAction> returnAction(OnboardingStep step, const OnboardingAnswers &answers);

// The command a key press asks for, or none when the panel lets the press travel on.
// Ignored: presses with Control, Alt or Meta (Shift and the keypad do not matter) and
// presses repeated by holding a key. Return and keypad Enter are both Return; Esc goes
// back on the question steps, the tour and the account step, and everywhere while a
// custom route is installed; left and right move the three sliders by one within their
// ranges and turn the tour's pages; digits 1 to 9 pick the options of the choice steps
// (a digit above the option count is ignored).
std::optional<OnboardingKeyCommand> routeOnboardingKey(const OnboardingKeyPress &press, OnboardingStep step,
                                                       const OnboardingAnswers &answers, bool hasRoute);

} // namespace cadro::onboarding
