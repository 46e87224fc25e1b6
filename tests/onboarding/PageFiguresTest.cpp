/*
 * Checks the figures and texts shown on the onboarding pages: slider rounding, deal amounts,
 * projected totals and tour labels. The functions under test take plain values and return plain
 * values, so the tests are mostly tables of input and expected result, with the input printed on
 * failure. Where formatting depends on a locale, the locale is passed in.
 */
#include "CadroCore/onboarding/DealAmount.h"
#include "CadroCore/onboarding/Money.h"
#include "CadroCore/onboarding/PotentialFigures.h"
#include "CadroCore/onboarding/SliderAnswers.h"
#include "CadroCore/onboarding/TourPages.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace cadro::onboarding;

namespace {
// Fixed locales keep the expected separators independent of the machine that runs the tests.
const QLocale usEnglish(QLocale::English, QLocale::UnitedStates);
const QLocale german(QLocale::German, QLocale::Germany);
} // namespace

TEST(SliderAnswers, PositionsStoreTheNearestWholeNumberHalvesAwayFromZero)
{
    // The pair 0.5 and -0.5 pins the rule for halves: they become 1 and -1. Rounding up would give
    // 0 for the second, and rounding to even would give 0 for both.
    const struct {
        double position;
        qint64 stored;
    } cases[] = {{49.5, 50}, {49.49, 49}, {0.5, 1}, {0.49, 0}, {1, 1}, {99.5, 100}, {100, 100}, {-0.5, -1}};
    for (const auto &c : cases)
        EXPECT_EQ(sliderStoredValue(c.position), c.stored) << c.position;
}

TEST(SliderAnswers, ConfidenceBandsAndCallsFigure)
{
    // Both sides of each border are listed: a new band starts at exactly 25, 50 and 75.
    const struct {
        qint64 confidence;
        const char *key;
    } bands[] = {{0, "confidenceLow"},          {24, "confidenceLow"},    {25, "confidenceGettingThere"},
                 {49, "confidenceGettingThere"}, {50, "confidencePretty"}, {74, "confidencePretty"},
                 {75, "confidenceHigh"},          {100, "confidenceHigh"}};
    for (const auto &c : bands)
        EXPECT_EQ(confidenceBandKey(c.confidence), c.key) << c.confidence;

    EXPECT_EQ(callsDisplay(1), "1");
    EXPECT_EQ(callsDisplay(99), "99");
    // 100 is the top of the slider and stands for that many or more, hence the plus sign.
    EXPECT_EQ(callsDisplay(100), "100+");
}

TEST(SliderAnswers, ClosedDealsLineRoundsAndAgrees)
{
    // The count is calls times rate over 100, rounded: 15 at 20 percent is 3, and 1 at 1 percent
    // is 0.01 and so 0. The noun follows the rounded count, with the singular for 1 and the plural
    // for 0.
    const struct {
        qint64 calls;
        qint64 rate;
        qint64 count;
        const char *line;
    } cases[] = {
        {15, 20, 3, "That is about 3 closed deals a month."},
        {5, 20, 1, "That is about 1 closed deal a month."},
        {15, 10, 2, "That is about 2 closed deals a month."}, // 1.5 rounds up
        {1, 1, 0, "That is about 0 closed deals a month."},
        {100, 100, 100, "That is about 100 closed deals a month."},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(closedDealsCount(c.calls, c.rate), c.count) << c.calls << " at " << c.rate;
        EXPECT_EQ(closedDealsLine(c.calls, c.rate), c.line) << c.calls << " at " << c.rate;
    }
    // Stored answers far outside the sliders saturate instead of overflowing.
    EXPECT_GT(closedDealsCount(std::numeric_limits<qint64>::max(), 100), qint64(9e16));
    // A product held at the qint64 limit, about 9.22e18, and divided by 100 is about 9.22e16, just
    // beyond the bound of 9e16. A wrapped product would miss it or have the wrong sign.
    EXPECT_LT(closedDealsCount(std::numeric_limits<qint64>::min(), 100), qint64(-9e16));
}

TEST(DealAmount, TypedTextStoresItsFirstTenDigitsUpToTheCap)
{
    // Digits are picked out first, then cut to ten, then capped. Ten digits always fit a qint64,
    // so the cap is applied to a correct number. A minus sign is dropped like other characters, so
    // a typed amount can't be negative.
    const struct {
        const char *text;
        qint64 stored;
    } cases[] = {
        {"12345", 12345},
        {"12,500.75", 1250075},           // a decimal mark is dropped like any other character
        {"123456789012", maxDealValue},   // twelve digits: the first ten read 1234567890, capped
        {"1000000000", 1000000000},       // exactly the cap
        {"999999999", 999999999},
        {"9999999999", maxDealValue},
        {"", 0},
        {"abc", 0},
        {"-25 000 €", 25000},
        {"0005", 5},
    };
    for (const auto &c : cases)
        EXPECT_EQ(parseDealAmount(QString::fromUtf8(c.text)), c.stored) << c.text;
}

TEST(DealAmount, DisplayGroupsInTheLocaleAndHidesNothingButZero)
{
    EXPECT_EQ(dealAmountText(25000, usEnglish), "25,000");
    EXPECT_EQ(dealAmountText(25000, german), "25.000");
    EXPECT_EQ(dealAmountText(5000, usEnglish), "5,000");
    EXPECT_EQ(dealAmountText(999, usEnglish), "999");
    EXPECT_EQ(dealAmountText(0, usEnglish), "");
    // A negative amount shows as empty, just like zero, since the field could not read a minus
    // sign back.
    EXPECT_EQ(dealAmountText(-5, usEnglish), "");
    // Whatever the field shows reads back as the same amount.
    for (qint64 amount : {qint64(1), qint64(12345), maxDealValue})
        for (const QLocale &locale : {usEnglish, german})
            EXPECT_EQ(parseDealAmount(dealAmountText(amount, locale)), amount);
    EXPECT_EQ(dealValueCurrencies().size(), 11);
    EXPECT_EQ(dealValueCurrencies().first(), "EUR");
    EXPECT_EQ(dealValueCurrencies().last(), "JPY");
}

TEST(PotentialFigures, FourMonthTotalsAndCaptions)
{
    const auto answers = [](qint64 calls, qint64 rate, qint64 deal) {
        OnboardingAnswers a;
        a.callsPerMonth = calls;
        a.closeRate = rate;
        a.dealValue = deal;
        return a;
    };
    // The figures are the current total, the raised total and the gain. 15 calls at 20 percent and
    // 5000 make 15000 a month, or 60000 in four; at 38 percent it is 28500 a month, or 114000, a
    // gain of 54000. From 82 the raise of 18 points lands exactly on 100, and from 100 there is
    // nothing to gain.
    const struct {
        OnboardingAnswers answers;
        PotentialFigures figures;
    } cases[] = {
        {answers(15, 20, 5000), {60000, 114000, 54000}},
        {answers(15, 82, 5000), {246000, 300000, 54000}}, // the raise caps at 100
        {answers(15, 100, 5000), {300000, 300000, 0}},
        {answers(15, 0, 5000), {0, 54000, 54000}},
        {answers(15, 20, 0), {0, 0, 0}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PotentialFigures::from(c.answers), c.figures) << c.answers.closeRate;

    const Money dollars{"USD", usEnglish};
    EXPECT_EQ(PotentialFigures::from(answers(15, 20, 5000)).gainCaption(dollars), "+$54,000");
    // A gain of zero keeps its plus sign, so the caption has the same form at every rate.
    EXPECT_EQ(PotentialFigures::from(answers(15, 100, 5000)).gainCaption(dollars), "+$0");
    EXPECT_EQ(PotentialFigures::upliftBadge(dollars), "+18%");
}

TEST(TourPages, CountersDotsAndButtonTitles)
{
    // Pages are numbered from 0 in code and from 1 on screen.
    EXPECT_EQ(tourCounter(0), "1 OF 5");
    EXPECT_EQ(tourCounter(3), "4 OF 5");
    EXPECT_TRUE(isTourTextPage(3));
    EXPECT_FALSE(isTourTextPage(4));

    // On page 2: two dots passed, the third current, two ahead.
    const TourDot onPage2[] = {TourDot::Passed, TourDot::Passed, TourDot::Current, TourDot::Ahead, TourDot::Ahead};
    for (int dot = 0; dot < tourPageCount; ++dot)
        EXPECT_EQ(tourDot(dot, 2), onPage2[dot]) << dot;
    EXPECT_EQ(tourDot(0, 0), TourDot::Current);
    // On the last page the dot just before it is already passed.
    EXPECT_EQ(tourDot(3, 4), TourDot::Passed);

    // The route matters on the last page alone: page 3 reads "Next" even with a route, while page
    // 4 reads "Done" with one and "Finish setup" without.
    const struct {
        int page;
        bool hasRoute;
        const char *title;
    } titles[] = {
        {0, false, "Next"}, {3, true, "Next"}, {4, false, "Finish setup"}, {4, true, "Done"},
    };
    for (const auto &t : titles)
        EXPECT_EQ(tourButtonTitle(t.page, t.hasRoute), t.title) << t.page << t.hasRoute;
}
