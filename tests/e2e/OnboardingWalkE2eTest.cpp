#include "Cadro/onboarding/OnboardingModel.h"
#include "CadroCore/onboarding/OnboardingAnswers.h"
#include "tests/e2e/DesktopE2eFixture.h"
#include "tests/support/Wait.h"

#include <QQuickItem>
#include <gtest/gtest.h>

namespace cadro::test {
namespace {

using onboarding::OnboardingAnswers;
using onboarding::OnboardingModel;
using onboarding::OnboardingStep;

// The item of that name among the visual descendants of `item`.
const QQuickItem *itemNamed(const QQuickItem *item, const QString &name)
{
    if (item->objectName() == name)
        return item;
    for (const QQuickItem *child : item->childItems())
        if (const QQuickItem *found = itemNamed(child, name))
            return found;
    return nullptr;
}

// A first run as a new user makes it: the application started with the onboarding reset
// and no session, walked from the welcome page to the tour with the keyboard alone, every
// move checked in the stored step and answers; then back with Esc.
class OnboardingWalkE2eTest : public DesktopE2eFixture {
protected:
    std::optional<qint64> storedStep() const { return defaults->integer(OnboardingModel::kStepKey); }
    OnboardingAnswers storedAnswers() const
    {
        const auto bytes = defaults->bytes(OnboardingModel::kAnswersKey);
        return bytes ? onboarding::decodeAnswers(*bytes).value_or(OnboardingAnswers{}) : OnboardingAnswers{};
    }

    // Keys, then the step they lead to, stored; the move settles on the manual clock.
    ::testing::AssertionResult reaches(const QStringList &keys, OnboardingStep step)
    {
        if (auto pressed = presses(keys); !pressed)
            return pressed;
        if (!waitUntil([&] { return desktop->onboarding().step() == step; }, 10000))
            return ::testing::AssertionFailure() << "stayed on step " << int(desktop->onboarding().step()) << " after "
                                                 << keys.join(u' ').toStdString();
        if (storedStep() != qint64(onboarding::storedValue(step)))
            return ::testing::AssertionFailure() << "stored step " << storedStep().value_or(-1);
        clock->advance(OnboardingModel::stepSettleTime());
        return ::testing::AssertionSuccess();
    }
};

TEST_F(OnboardingWalkE2eTest, FromWelcomeToTheTourWithKeysAndBackWithEsc)
{
    defaults->setInteger(OnboardingModel::kStepKey, onboarding::storedValue(OnboardingStep::DealValue));
    startApplication({.signedIn = false, .arguments = {QString(OnboardingModel::kResetArgument)}});
    ASSERT_TRUE(waitUntil([&] { return desktop->mode() == shell::DesktopMode::Panel; }, 10000));
    // The reset forgot the stored step: the welcome page shows.
    EXPECT_EQ(desktop->onboarding().step(), OnboardingStep::Welcome);
    ASSERT_TRUE(does(QStringLiteral("wait Get started")));
    ASSERT_TRUE(waitUntil([&] { return window->isActive(); }, 10000)) << "the onboarding window takes the keyboard";

    ASSERT_TRUE(reaches({"Escape", "Return"}, OnboardingStep::Role));
    // A role by its digit; the flow moves on by itself 0.18 s later.
    ASSERT_TRUE(presses({"3"}));
    ASSERT_TRUE(waitUntil([&] { return storedAnswers().role == u"Account Executive"; }));
    clock->advance(OnboardingModel::kRoleAdvanceDelay);
    ASSERT_TRUE(waitUntil([&] { return desktop->onboarding().step() == OnboardingStep::SellWhat; }));
    clock->advance(OnboardingModel::stepSettleTime());

    ASSERT_TRUE(reaches({"Return", "1", "4", "Return"}, OnboardingStep::Challenges));
    EXPECT_EQ(storedAnswers().sellWhat, (QStringList{"Software / SaaS", "Products"}));
    ASSERT_TRUE(reaches({"Escape"}, OnboardingStep::SellWhat));
    ASSERT_TRUE(reaches({"Return"}, OnboardingStep::Challenges));
    ASSERT_TRUE(reaches({"5", "Return"}, OnboardingStep::Confidence));
    EXPECT_EQ(storedAnswers().challenges, QStringList{"Closing the deal"});

    ASSERT_TRUE(reaches({"Right", "Right", "Return"}, OnboardingStep::ValueRealtime));
    EXPECT_EQ(storedAnswers().confidence, 52);
    ASSERT_TRUE(reaches({"Return"}, OnboardingStep::CallsPerMonth));
    ASSERT_TRUE(reaches({"Left", "Return"}, OnboardingStep::CloseRate));
    EXPECT_EQ(storedAnswers().callsPerMonth, 14);
    ASSERT_TRUE(reaches({"Right", "Return"}, OnboardingStep::DealValue));
    EXPECT_EQ(storedAnswers().closeRate, 21);

    // The amount field has the keyboard: digits go into it, not to the panel.
    ASSERT_TRUE(does(QStringLiteral("wait What's an average closed deal worth?")));
    ASSERT_TRUE(presses({"ctrl+a", "2", "5", "0", "0", "0"}));
    ASSERT_TRUE(waitUntil([&] { return storedAnswers().dealValue == 25000; }));
    EXPECT_EQ(storedAnswers().sellWhat, (QStringList{"Software / SaaS", "Products"}));
    ASSERT_TRUE(reaches({"Return"}, OnboardingStep::Potential));
    ASSERT_TRUE(does(QStringLiteral("wait Let's do this")));
    ASSERT_TRUE(reaches({"Return"}, OnboardingStep::FeatureTour));
    ASSERT_TRUE(does(QStringLiteral("wait Suggestions while you talk")));
    // The panel widens to the tour's 900.
    const QQuickItem *panel = itemNamed(window->contentItem(), QStringLiteral("onboardingPanel"));
    ASSERT_TRUE(panel);
    EXPECT_TRUE(waitUntil([&] { return qFuzzyCompare(panel->width(), 900.0); }));
    snapshot(QStringLiteral("onboarding-tour"));

    // Back with Esc: the tour to the potential page, where Esc does nothing more.
    ASSERT_TRUE(reaches({"Escape"}, OnboardingStep::Potential));
    ASSERT_TRUE(presses({"Escape"}));
    EXPECT_FALSE(waitUntil([&] { return desktop->onboarding().step() != OnboardingStep::Potential; }, 500));
    EXPECT_EQ(storedStep(), onboarding::storedValue(OnboardingStep::Potential));
}

} // namespace
} // namespace cadro::test
