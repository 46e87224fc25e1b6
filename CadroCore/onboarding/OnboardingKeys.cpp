/*
 * Translates a key press into a command without changing the answers. routeOnboardingKey filters
 * out held keys and shortcuts, then passes Return to returnAction, the arrows to arrow and
 * whatever is left to digit, each of which decides by the current step. An empty result means the
 * press is not consumed; a slider command carries the finished new value, not a difference.
 */
#include "CadroCore/onboarding/OnboardingKeys.h"

#include "CadroCore/onboarding/OnboardingOptions.h"

namespace cadro::onboarding {

namespace {

using Action = OnboardingKeyAction;

// Holds only while no custom route is installed; with one, routeOnboardingKey sends Back without
// asking here.
bool escGoesBack(OnboardingStep step)
{
    switch (step) {
    case OnboardingStep::Welcome:
    case OnboardingStep::Potential:
    case OnboardingStep::Notifications:
    case OnboardingStep::Personalizing:
        return false;
    default:
        return true;
    }
}

// value + delta within [low, high], without overflowing for values far outside it.
qint64 stepWithin(qint64 value, int delta, qint64 low, qint64 high)
{
    // Settled before any addition, so a value near the 64-bit limit is never pushed past it. At
    // confidence 100, the right arrow returns 100 here.
    if (delta > 0 && value >= high)
        return high;
    if (delta < 0 && value <= low)
        return low;
    // The value still has room in the direction of the step, so the sum cannot overflow. A value
    // far below the range jumps to the low bound: -5 stepped by +1 in 1 to 100 gives 1.
    return std::clamp(value + delta, low, high);
}

std::optional<OnboardingKeyCommand> arrow(OnboardingStep step, int delta, const OnboardingAnswers &answers)
{
    switch (step) {
    case OnboardingStep::Confidence:
        // Confidence may go down to 0, while calls per month and close rate stop at 1.
        return OnboardingKeyCommand{Action::SetConfidence, {}, stepWithin(answers.confidence, delta, 0, 100)};
    case OnboardingStep::CallsPerMonth:
        return OnboardingKeyCommand{Action::SetCallsPerMonth, {}, stepWithin(answers.callsPerMonth, delta, 1, 100)};
    case OnboardingStep::CloseRate:
        return OnboardingKeyCommand{Action::SetCloseRate, {}, stepWithin(answers.closeRate, delta, 1, 100)};
    case OnboardingStep::FeatureTour:
        // Right does the same as Return on the tour; left asks for the general Back action.
        return OnboardingKeyCommand{delta < 0 ? Action::Back : Action::NextTourPage, {}, 0};
    default:
        return std::nullopt;
    }
}

// The typed characters as a whole decimal number with an optional sign; none for
// anything else (empty, letters, "1a").
std::optional<qint64> wholeNumber(const QString &text)
{
    QStringView digits(text);
    if (!digits.isEmpty() && (digits.front() == u'+' || digits.front() == u'-'))
        digits = digits.mid(1);
    // Eighteen digits stay below 2^63, so the conversion further down cannot fail for size.
    if (digits.isEmpty() || digits.size() > 18)
        return std::nullopt;
    for (const QChar c : digits)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    const qint64 magnitude = digits.toLongLong();
    return text.front() == u'-' ? -magnitude : magnitude;
}

template <size_t N>
std::optional<OnboardingKeyCommand> pick(const std::array<OnboardingOption, N> &options, qint64 n, Action action)
{
    // Relies on n being at least 1, which digit has checked, since n - 1 is the index. With six
    // roles, 7 yields no command.
    if (n > qint64(N))
        return std::nullopt;
    return OnboardingKeyCommand{action, options[size_t(n - 1)].storedValue(), 0};
}

std::optional<OnboardingKeyCommand> digit(OnboardingStep step, const QString &text)
{
    const auto n = wholeNumber(text);
    // The range applies to the number, not the character count, so "03" or "+3" would pick option
    // 3.
    if (!n || *n < 1 || *n > 9)
        return std::nullopt;
    switch (step) {
    case OnboardingStep::Role:
        return pick(roleOptions, *n, Action::ChooseRole);
    case OnboardingStep::SellWhat:
        return pick(sellOptions, *n, Action::ToggleSellWhat);
    case OnboardingStep::Challenges:
        return pick(challengeOptions, *n, Action::ToggleChallenge);
    default:
        return std::nullopt;
    }
}

} // namespace

// Steps that return none here leave Return unconsumed. The choice steps stay put until something
// is selected, and the deal value step until the amount is above 0.
std::optional<OnboardingKeyAction> returnAction(OnboardingStep step, const OnboardingAnswers &answers)
{
    switch (step) {
    case OnboardingStep::Role:
    case OnboardingStep::Personalizing:
    case OnboardingStep::CreateAccount:
        return std::nullopt;
    case OnboardingStep::SellWhat:
        return answers.sellWhat.isEmpty() ? std::nullopt : std::optional(Action::Advance);
    case OnboardingStep::Challenges:
        return answers.challenges.isEmpty() ? std::nullopt : std::optional(Action::Advance);
    case OnboardingStep::DealValue:
        return answers.dealValue > 0 ? std::optional(Action::Advance) : std::nullopt;
    case OnboardingStep::FeatureTour:
        return Action::NextTourPage;
    default:
        return Action::Advance;
    }
}

std::optional<OnboardingKeyCommand> routeOnboardingKey(const OnboardingKeyPress &press, OnboardingStep step,
                                                       const OnboardingAnswers &answers, bool hasRoute)
{
    // Without this, holding Return would run through several steps in one go.
    if (press.autoRepeat)
        return std::nullopt;
    if (press.modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return std::nullopt;
    switch (press.key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (const auto action = returnAction(step, answers))
            return OnboardingKeyCommand{*action, {}, 0};
        return std::nullopt;
    case Qt::Key_Escape:
        if (hasRoute || escGoesBack(step))
            return OnboardingKeyCommand{Action::Back, {}, 0};
        return std::nullopt;
    case Qt::Key_Left:
        return arrow(step, -1, answers);
    case Qt::Key_Right:
        return arrow(step, +1, answers);
    default:
        // Digits are taken from the typed text rather than the key code, so the keypad and layouts
        // that need Shift for digits work too.
        return digit(step, press.text);
    }
}

} // namespace cadro::onboarding
