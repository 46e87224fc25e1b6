/*
 * Checks how a key press on a given onboarding step turns into a command, or into nothing. Each
 * test builds a press with key() or typed(), sends it through route() or straight to
 * routeOnboardingKey, and compares the optional result with a command() or with emptiness. No
 * model, clock or storage takes part: the outcome depends on the press, the step, the answers and
 * whether a route is set. The tests therefore share no state and can run in any order.
 */
#include "CadroCore/onboarding/OnboardingKeys.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

#include <limits>

using namespace cadro::onboarding;
using Step = OnboardingStep;
using Action = OnboardingKeyAction;

namespace {

OnboardingKeyPress key(int k, Qt::KeyboardModifiers modifiers = {}) { return {k, modifiers, {}, false}; }
// Builds the press for a typed character. The key code is set for a single digit, so "3" gives
// Key_3, while "+2" or "10" gives Key_unknown. Since "+2" is still expected to pick the second
// role, the text and not the key code has to decide.
OnboardingKeyPress typed(const QString &text, Qt::KeyboardModifiers modifiers = {})
{
    return {text.size() == 1 && text[0].isDigit() ? Qt::Key_0 + text[0].digitValue() : Qt::Key_unknown, modifiers,
            text, false};
}

std::optional<OnboardingKeyCommand> route(const OnboardingKeyPress &press, Step step, bool hasRoute = false,
                                          OnboardingAnswers answers = {})
{
    // The helper takes its last two arguments in the other order from routeOnboardingKey, so that
    // a test can pass a route flag without spelling out the answers.
    return routeOnboardingKey(press, step, answers, hasRoute);
}

OnboardingKeyCommand command(Action action, QString option = {}, qint64 value = 0) { return {action, option, value}; }

} // namespace

TEST(OnboardingKeys, ReturnPerStep)
{
    OnboardingAnswers empty;
    OnboardingAnswers chosen;
    chosen.sellWhat = {"Products"};
    chosen.challenges = {"Following up"};
    OnboardingAnswers noDeal;
    // A deal value of zero blocks Return on the DealValue step, while the default answers let it
    // through. Both cases are in the table below.
    noDeal.dealValue = 0;

    const struct {
        Step step;
        OnboardingAnswers answers;
        std::optional<Action> action;
    } cases[] = {
        {Step::Welcome, empty, Action::Advance},           {Step::Role, chosen, std::nullopt},
        {Step::SellWhat, empty, std::nullopt},             {Step::SellWhat, chosen, Action::Advance},
        {Step::Challenges, empty, std::nullopt},           {Step::Challenges, chosen, Action::Advance},
        {Step::Confidence, empty, Action::Advance},        {Step::ValueRealtime, empty, Action::Advance},
        {Step::CallsPerMonth, empty, Action::Advance},     {Step::CloseRate, empty, Action::Advance},
        {Step::DealValue, empty, Action::Advance},         {Step::DealValue, noDeal, std::nullopt},
        {Step::Potential, empty, Action::Advance},         {Step::FeatureTour, empty, Action::NextTourPage},
        {Step::Notifications, empty, Action::Advance},     {Step::Personalizing, empty, std::nullopt},
        {Step::CreateAccount, empty, std::nullopt},
    };
    // Each case is checked twice: first as the plain rule from returnAction, then as real presses
    // through the router, so the two can't drift apart.
    for (const auto &c : cases) {
        EXPECT_EQ(returnAction(c.step, c.answers), c.action) << int(c.step);
        for (const int k : {Qt::Key_Return, Qt::Key_Enter}) {
            // Qt reports the keypad's Enter with KeypadModifier set, so that modifier must not
            // count among the ones that cancel a shortcut.
            const auto routed = route(key(k, k == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier), c.step, false,
                                      c.answers);
            EXPECT_EQ(routed.has_value(), c.action.has_value()) << int(c.step);
            // A mismatch in presence is already reported above. The guard keeps an empty optional
            // from being dereferenced.
            if (routed && c.action) {
                EXPECT_EQ(routed->action, *c.action);
            }
        }
    }
}

TEST(OnboardingKeys, EscapeGoesBackWhereThereIsABackOrARoute)
{
    for (const Step step : allOnboardingSteps) {
        // Without a route, these four steps offer no way back, so Escape is left unhandled there.
        // With a route set, Escape gives Back on every step, these four included.
        const bool withoutRoute = step != Step::Welcome && step != Step::Potential && step != Step::Notifications &&
                                  step != Step::Personalizing;
        EXPECT_EQ(route(key(Qt::Key_Escape), step).has_value(), withoutRoute) << int(step);
        EXPECT_EQ(route(key(Qt::Key_Escape), step, true), command(Action::Back)) << int(step);
    }
}

TEST(OnboardingKeys, ArrowsMoveSlidersWithinTheirRangesAndTurnTourPages)
{
    OnboardingAnswers a;
    // Sets all three slider answers, so that each expectation below shows that only the value
    // belonging to the step is moved.
    const auto arrow = [](int k, Step step, qint64 confidence, qint64 calls, qint64 rate) {
        OnboardingAnswers answers;
        answers.confidence = confidence;
        answers.callsPerMonth = calls;
        answers.closeRate = rate;
        return routeOnboardingKey({k, {}, {}, false}, step, answers, false);
    };
    // Stored answers may lie far outside a slider's range. Adding one to the largest qint64 would
    // overflow, so the result has to be brought into range without that sum: right from huge gives
    // 100, left from -huge gives 1.
    constexpr qint64 huge = std::numeric_limits<qint64>::max();
    EXPECT_EQ(arrow(Qt::Key_Right, Step::Confidence, 50, 15, 20), command(Action::SetConfidence, {}, 51));
    EXPECT_EQ(arrow(Qt::Key_Right, Step::Confidence, 100, 15, 20), command(Action::SetConfidence, {}, 100));
    EXPECT_EQ(arrow(Qt::Key_Left, Step::Confidence, 0, 15, 20), command(Action::SetConfidence, {}, 0));
    EXPECT_EQ(arrow(Qt::Key_Left, Step::CallsPerMonth, 50, 1, 20), command(Action::SetCallsPerMonth, {}, 1));
    EXPECT_EQ(arrow(Qt::Key_Right, Step::CallsPerMonth, 50, 99, 20), command(Action::SetCallsPerMonth, {}, 100));
    EXPECT_EQ(arrow(Qt::Key_Left, Step::CloseRate, 50, 15, 1), command(Action::SetCloseRate, {}, 1));
    EXPECT_EQ(arrow(Qt::Key_Right, Step::CloseRate, 50, 15, huge), command(Action::SetCloseRate, {}, 100));
    EXPECT_EQ(arrow(Qt::Key_Left, Step::CloseRate, 50, 15, -huge), command(Action::SetCloseRate, {}, 1));
    // Left on the tour is the same Back command that Escape gives; the model decides whether that
    // turns a page or leaves the tour.
    EXPECT_EQ(arrow(Qt::Key_Left, Step::FeatureTour, 50, 15, 20), command(Action::Back));
    EXPECT_EQ(arrow(Qt::Key_Right, Step::FeatureTour, 50, 15, 20), command(Action::NextTourPage));
    for (const Step step : {Step::Welcome, Step::Role, Step::DealValue, Step::Potential, Step::CreateAccount})
        EXPECT_FALSE(route(key(Qt::Key_Right), step)) << int(step);
}

TEST(OnboardingKeys, DigitsPickOptionsOfTheChoiceSteps)
{
    EXPECT_EQ(route(typed("3"), Step::Role), command(Action::ChooseRole, "Account Executive"));
    EXPECT_EQ(route(typed("6"), Step::Role), command(Action::ChooseRole, "Other"));
    // Role has six options, so 7 picks nothing. The limit follows the step: 7 is still valid for
    // SellWhat and Challenges below.
    EXPECT_FALSE(route(typed("7"), Step::Role));
    EXPECT_EQ(route(typed("2"), Step::SellWhat), command(Action::ToggleSellWhat, "Professional services"));
    EXPECT_EQ(route(typed("7"), Step::SellWhat), command(Action::ToggleSellWhat, "Other"));
    EXPECT_FALSE(route(typed("8"), Step::SellWhat));
    EXPECT_EQ(route(typed("7"), Step::Challenges), command(Action::ToggleChallenge, "I'm not sure"));
    EXPECT_FALSE(route(typed("9"), Step::Challenges));
    // A keypad digit and a signed number read the same; anything else is not a number.
    EXPECT_EQ(route(typed("1", Qt::KeypadModifier), Step::Role), command(Action::ChooseRole, "Founder / CEO"));
    EXPECT_EQ(route(typed("+2"), Step::Role), command(Action::ChooseRole, "Sales Manager"));
    // The last text is an Arabic-Indic three. QChar counts it as a digit, so typed() gives it
    // Key_3, yet it must pick nothing: the number is read from the text, and only in ASCII digits.
    for (const QString text : {"0", "-1", "10", "a", "", "1a", "\u0663"})
        EXPECT_FALSE(route(typed(text), Step::Role)) << text.toStdString();
    for (const Step step : {Step::Welcome, Step::Confidence, Step::FeatureTour})
        EXPECT_FALSE(route(typed("1"), step)) << int(step);
}

TEST(OnboardingKeys, ModifiersAndAutoRepeatAreIgnored)
{
    for (const Qt::KeyboardModifier modifier : {Qt::ControlModifier, Qt::AltModifier, Qt::MetaModifier}) {
        EXPECT_FALSE(route(typed("3", modifier), Step::Role));
        EXPECT_FALSE(route(key(Qt::Key_Return, modifier), Step::Welcome));
        // Adding Shift, which is harmless by itself, does not rescue a press that also holds one
        // of the other modifiers.
        EXPECT_FALSE(route(key(Qt::Key_Escape, modifier | Qt::ShiftModifier), Step::Role));
        EXPECT_FALSE(route(key(Qt::Key_Right, modifier), Step::Confidence));
    }
    // Shift does not matter.
    EXPECT_EQ(route(key(Qt::Key_Return, Qt::ShiftModifier), Step::Welcome), command(Action::Advance));
    // Holding a key moves a slider by exactly one: only the first press counts.
    EXPECT_FALSE(route({Qt::Key_Right, {}, {}, true}, Step::Confidence));
    // Auto-repeat is dropped for Return too; otherwise holding it would run through several steps.
    EXPECT_FALSE(route({Qt::Key_Return, {}, {}, true}, Step::Welcome));
}
