/*
 * Checks the texts and amounts that onboarding puts on screen: lookup and placeholder filling, the
 * trimming and splitting of copy, and money in the manner of a locale. Text lookup does not format
 * amounts, so a caller passes in an amount that is already formatted. A missing key comes back as
 * its own prefixed name, and the table test uses that to find keys without a text. Money joins a
 * currency code with a locale and must give something readable even when the code is unknown or
 * empty.
 */
#include "CadroCore/onboarding/Money.h"
#include "CadroCore/onboarding/OnboardingJourney.h"
#include "CadroCore/onboarding/OnboardingOptions.h"
#include "CadroCore/onboarding/OnboardingText.h"
#include "tests/support/QtPrinters.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <span>

using namespace cadro::onboarding;

namespace {
// Fixed locales keep the expected strings independent of the machine's settings.
const QLocale enUS(QLocale::English, QLocale::UnitedStates);
const QLocale deDE(QLocale::German, QLocale::Germany);
const QLocale cLocale = QLocale::c();
// Locale data puts a no-break space between number and sign. It looks like an ordinary space in a
// failure message, so the expected strings name it.
const QString nbsp = QString(QChar(0x00A0));
} // namespace

TEST(OnboardingText, MissingKeyShowsTheLookedUpKey)
{
    EXPECT_EQ(onboardingText("noSuchKey"), "onboarding.noSuchKey");
    // Values passed along make no difference when there is no text to put them into.
    EXPECT_EQ(onboardingText("noSuchKey", {{"count", 3}}), "onboarding.noSuchKey");
}

TEST(OnboardingText, PlaceholdersInBothFormsAndIntegersUngrouped)
{
    // The table's closedDeals text carries both names; a made-up text shows the rules.
    EXPECT_EQ(onboardingText("closedDeals", {{"count", 1}, {"deals", onboardingText("deal")}}),
              "That is about 1 closed deal a month.");
    // An integer goes in bare, 1200 and not 1,200. The next case shows the other way: an amount
    // passed as text keeps the grouping it came with.
    EXPECT_EQ(onboardingText("closedDeals", {{"count", 1200}, {"deals", "deals"}}),
              "That is about 1200 closed deals a month.");
    EXPECT_EQ(onboardingText("perMonthApprox", {{"amount", "$1,125"}}), "about $1,125 more every month");
    // Names are case-sensitive and must match whole: {Count} and {counts} stay.
    EXPECT_EQ(onboardingText("closedDeals", {{"Count", 2}}), "That is about {count} closed {deals} a month.");
}

TEST(OnboardingText, ButtonTitlesLoseTheirArrowsAndListsSplitAtBars)
{
    EXPECT_EQ(withoutArrows(QStringLiteral("Continue \u2192")), "Continue");
    // An arrow takes the space before it along but not the one after. The leading arrow leaves "
    // Next", " →" goes from the middle and leaves " step", and the last arrow goes alone, which
    // gives " Next step".
    EXPECT_EQ(withoutArrows(QStringLiteral("\u2192 Next \u2192 step\u2192")), " Next step");
    EXPECT_EQ(withoutArrows("Done"), "Done");
    EXPECT_EQ(withoutArrows(onboardingText("getStarted")), "Get started");

    EXPECT_EQ(copyPieces("one"), QStringList({"one"}));
    // Empty pieces are kept so that positions stay stable: three bars give four pieces. By the
    // same rule an empty text gives one empty piece, not an empty list.
    EXPECT_EQ(copyPieces("a||b|"), QStringList({"a", "", "b", ""}));
    EXPECT_EQ(copyPieces(" a | b"), QStringList({" a ", " b"}));
    EXPECT_EQ(copyPieces(""), QStringList({""}));
}

// Every key the code names has a text, and the texts that take values carry their
// placeholders: a renamed key would otherwise show "onboarding.<key>" on screen.
TEST(OnboardingText, TheTableHoldsEveryKeyTheCodeUses)
{
    QStringList keys;
    // Spans give the three option arrays a common type, so one loop can read them whatever their
    // lengths.
    for (const auto &options : {std::span<const OnboardingOption>(roleOptions),
                                std::span<const OnboardingOption>(sellOptions),
                                std::span<const OnboardingOption>(challengeOptions)})
        for (const OnboardingOption &option : options)
            keys << QString::fromLatin1(option.copyKey);
    for (const JourneyPhase &phase : journeyPhases)
        keys << QString::fromLatin1(phase.key);
    // A missing key is returned as "onboarding." plus the key, so getting exactly that back means
    // the table has no text for it.
    for (const QString &key : keys)
        EXPECT_NE(onboardingText(key), "onboarding." + key);

    EXPECT_TRUE(onboardingText("closedDeals").contains("{count}"));
    EXPECT_TRUE(onboardingText("closedDeals").contains("{deals}"));
    EXPECT_TRUE(onboardingText("perMonthApprox").contains("{amount}"));
}

TEST(Money, FormatsInTheLocalesWay)
{
    // Amounts are whole units and show no fraction digits. The minus goes before the sign or
    // number, as in "-$1,234", and an empty currency leaves the number alone without a stray
    // space.
    const struct {
        QLocale locale;
        QString currency;
        qint64 amount;
        QString formatted;
    } cases[] = {
        {enUS, "EUR", 5000, "€5,000"},
        {enUS, "USD", -1234, "-$1,234"},
        {enUS, "USD", 0, "$0"},
        {deDE, "EUR", 5000, "5.000" + nbsp + "€"},
        {deDE, "USD", -1234, "-1.234" + nbsp + "$"},
        {cLocale, "EUR", 5000, "€" + nbsp + "5000"},
        // Not a currency code: the amount still shows, after the code as stored.
        {enUS, "euro", 5000, "euro" + nbsp + "5,000"},
        {enUS, "", 5000, "5,000"},
    };
    for (const auto &c : cases)
        EXPECT_EQ((Money{c.currency, c.locale}.format(c.amount)), c.formatted) << c.locale.name().toStdString();
}

TEST(Money, PercentSymbolAndCompact)
{
    // The value is already a percentage: 20 gives "20%" and is not to be multiplied by 100.
    const struct {
        QLocale locale;
        qint64 value;
        QString percent;
    } percents[] = {
        {enUS, 0, "0%"}, {enUS, 20, "20%"}, {enUS, 100, "100%"}, {deDE, 0, "0" + nbsp + "%"},
        {deDE, 20, "20" + nbsp + "%"}, {deDE, 100, "100" + nbsp + "%"}, {cLocale, 20, "20%"},
    };
    for (const auto &c : percents)
        EXPECT_EQ((Money{"EUR", c.locale}.percent(c.value)), c.percent) << c.locale.name().toStdString();

    EXPECT_EQ((Money{"USD", enUS}.symbol()), "$");
    EXPECT_EQ((Money{"EUR", deDE}.symbol()), "€");
    EXPECT_EQ((Money{"JPY", enUS}.symbol()), "¥");
    // A code without a known symbol comes back as it is, and so does a text that is no code.
    EXPECT_EQ((Money{"XYZ", enUS}.symbol()), "XYZ");
    EXPECT_EQ((Money{"not a code", enUS}.symbol()), "not a code");

    // Below a thousand the amount stays whole. 12000 becomes "$12K" with no ".0", 1250000 is the
    // tie 1.25 and goes to the even 1.2, and 1350000 goes to 1.4. German uses a decimal comma and
    // its own abbreviation, with a no-break space on both sides of it.
    const struct {
        QLocale locale;
        qint64 amount;
        QString compact;
    } compacts[] = {
        {enUS, 950, "$950"},
        {enUS, 12000, "$12K"},
        {enUS, 1250000, "$1.2M"}, // half to even, one fraction digit at most
        {enUS, 1350000, "$1.4M"},
        {deDE, 1250000, "1,2" + nbsp + "Mio." + nbsp + "$"},
    };
    for (const auto &c : compacts)
        EXPECT_EQ((Money{"USD", c.locale}.compact(c.amount)), c.compact) << c.amount;
}
