#include "CadroCore/format/DayLabel.h"
#include "CadroCore/format/NumberFormat.h"

#include <gtest/gtest.h>

using namespace cadro::format;

// A locale's script reaches ICU: Serbian in Latin letters formats in Latin letters,
// while a locale in its usual script keeps its territory's own data.
TEST(LocaleScript, TheScriptReachesICU)
{
    const QLocale srLatn(QLocale::Serbian, QLocale::LatinScript, QLocale::Serbia);
    const QLocale srCyrl(QLocale::Serbian, QLocale::CyrillicScript, QLocale::Serbia);
    const QLocale enGB(QLocale::English, QLocale::UnitedKingdom);

    const QString nbsp(QChar(0x00A0));
    EXPECT_EQ(compactCurrency(2500000, "RSD", srLatn, 1), "2,5" + nbsp + "mil." + nbsp + "RSD");
    EXPECT_NE(compactCurrency(2500000, "RSD", srLatn, 1), compactCurrency(2500000, "RSD", srCyrl, 1));
    EXPECT_EQ(localeCurrencyCode(srLatn), QString("RSD"));

    const QTimeZone utc = QTimeZone::utc();
    const QDateTime now(QDate(2026, 12, 16), QTime(12, 0), utc);
    const QDateTime march3(QDate(2026, 3, 3), QTime(12, 0), utc);
    EXPECT_EQ(dayLabel(march3, true, now, utc, srLatn), "utorak, 3. mart");
    EXPECT_EQ(dayLabel(march3, true, now, utc, enGB), "Tuesday, 3 March");
}
