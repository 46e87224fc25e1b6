/*
 * Checks the uplift arithmetic: calls times close rate times deal value, the same at a rate raised
 * by 18 points, and the gain per month and per year. The table's answers go through
 * UpliftFigures::from, and the four figures are compared as one value. The second test passes the
 * results on to Money, to see that large amounts keep their digits.
 */
#include "CadroCore/onboarding/Money.h"
#include "CadroCore/onboarding/UpliftFigures.h"
#include "CadroCore/onboarding/WholeNumbers.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace cadro::onboarding;

namespace {

OnboardingAnswers answers(qint64 calls, qint64 closeRate, qint64 dealValue)
{
    OnboardingAnswers a;
    a.callsPerMonth = calls;
    a.closeRate = closeRate;
    a.dealValue = dealValue;
    return a;
}

} // namespace

TEST(UpliftFigures, MonthlyAndYearlyExtras)
{
    // A month's extra that fits, twelve of which do not.
    const qint64 boostedHalf = whole::rounded(double(whole::maxInt / 2) * 0.18);
    // Figures run from the present month to the raised month, the monthly extra and the yearly
    // extra. For 15 calls at 20% of 1,000,000,000: 3,000,000,000, then 5,700,000,000 at 38%, a
    // gain of 2,700,000,000, and twelve times that.
    const struct {
        const char *name;
        OnboardingAnswers answers;
        UpliftFigures figures;
    } cases[] = {
        {"defaults", OnboardingAnswers{}, {15000, 28500, 13500, 162000}},
        // The raised rate stops at 100, not 108.
        {"close rate 90", answers(15, 90, 5000), {67500, 75000, 7500, 90000}},
        {"close rate 100", answers(15, 100, 5000), {75000, 75000, 0, 0}},
        {"the largest deal value", answers(15, 20, 1'000'000'000), {3'000'000'000, 5'700'000'000, 2'700'000'000, 32'400'000'000}},
        {"deal value 0", answers(15, 20, 0), {0, 0, 0, 0}},
        // 0.5 and 0.68 both round to 1: nothing extra.
        {"one small call", answers(1, 50, 1), {1, 1, 0, 0}},
        // Answers far outside the controls (an edited defaults file) saturate.
        {"saturated", answers(whole::maxInt, 20, whole::maxInt), {whole::maxInt, whole::maxInt, 0, 0}},
        {"negative deal", answers(15, 20, -whole::maxInt), {whole::minInt, whole::minInt, 0, 0}},
        {"yearly beyond the range", answers(1, 0, whole::maxInt / 2), {0, boostedHalf, boostedHalf, whole::maxInt}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(UpliftFigures::from(c.answers), c.figures) << c.name;
}

TEST(UpliftFigures, TheLargestYearlyFigureFormatsWhole)
{
    const Money dollars{QStringLiteral("USD"), QLocale(QLocale::English, QLocale::UnitedStates)};
    // This amount does not fit 32 bits, so a narrowing before the text would show here.
    EXPECT_EQ(dollars.format(UpliftFigures::from(answers(15, 20, 1'000'000'000)).yearlyExtra), "$32,400,000,000");
    EXPECT_EQ(dollars.format(UpliftFigures::from(OnboardingAnswers{}).monthlyExtra), "$13,500");
}
