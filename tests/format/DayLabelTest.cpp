#include "CadroCore/format/DayLabel.h"

#include <gtest/gtest.h>

using cadro::format::dayLabel;

namespace {

const QTimeZone berlin("Europe/Berlin");
const QLocale enUS(QLocale::English, QLocale::UnitedStates);
const QLocale deDE(QLocale::German, QLocale::Germany);

QDateTime inBerlin(int year, int month, int day, int hour, int minute)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), berlin);
}

} // namespace

// Today and yesterday are calendar days in the zone; anything older is a date without
// its year, in the locale's own order and names.
TEST(DayLabel, ByCalendarDayInTheZone)
{
    const struct {
        const char *what;
        QDateTime now;
        QDateTime instant;
        QString wideUS, narrowUS, wideDE, narrowDE;
    } cases[] = {
        {"earlier today", inBerlin(2026, 12, 16, 12, 0), inBerlin(2026, 12, 16, 0, 5), "Today", "Today", "Today", "Today"},
        {"25 h ago, on the previous day", inBerlin(2026, 12, 16, 23, 30), inBerlin(2026, 12, 15, 22, 30), "Yesterday",
         "Yesterday", "Yesterday", "Yesterday"},
        {"25 h ago, two days back", inBerlin(2026, 12, 16, 0, 30), inBerlin(2026, 12, 14, 23, 30), "Monday, December 14",
         "Dec 14", "Montag, 14. Dezember", "14. Dez."},
        // The night of 29 March 2026 lost an hour: midnight today less 24 hours is 23:00
        // on the 28th, which a count of hours would wrongly call yesterday.
        {"after the change to summer time", inBerlin(2026, 3, 30, 10, 0), inBerlin(2026, 3, 28, 23, 30),
         "Saturday, March 28", "Mar 28", "Samstag, 28. März", "28. März"},
        {"the short day itself is yesterday", inBerlin(2026, 3, 30, 10, 0), inBerlin(2026, 3, 29, 0, 10), "Yesterday",
         "Yesterday", "Yesterday", "Yesterday"},
        {"one year ago, no year shown", inBerlin(2026, 12, 16, 12, 0), inBerlin(2025, 12, 16, 12, 0),
         "Tuesday, December 16", "Dec 16", "Dienstag, 16. Dezember", "16. Dez."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(dayLabel(c.instant, true, c.now, berlin, enUS), c.wideUS);
        EXPECT_EQ(dayLabel(c.instant, false, c.now, berlin, enUS), c.narrowUS);
        EXPECT_EQ(dayLabel(c.instant, true, c.now, berlin, deDE), c.wideDE);
        EXPECT_EQ(dayLabel(c.instant, false, c.now, berlin, deDE), c.narrowDE);
    }
}

TEST(DayLabel, TheDayIsTheZonesNotUTCs)
{
    // 23:30 UTC on the 15th is already the 16th in Berlin.
    const QDateTime now = inBerlin(2026, 12, 16, 12, 0);
    const QDateTime lateUTC(QDate(2026, 12, 15), QTime(23, 30), QTimeZone::utc());
    EXPECT_EQ(dayLabel(lateUTC, true, now, berlin, enUS), "Today");
    EXPECT_EQ(dayLabel(lateUTC, true, now, QTimeZone::utc(), enUS), "Yesterday");
    // A zone known only by its offset still formats, at that offset.
    const QTimeZone plusFive(5 * 3600);
    EXPECT_EQ(dayLabel(inBerlin(2026, 12, 10, 22, 0), false, now, plusFive, enUS), "Dec 11");
}

TEST(DayLabel, NoStartTimeIsEarlier)
{
    const QDateTime now = inBerlin(2026, 12, 16, 12, 0);
    EXPECT_EQ(dayLabel(std::nullopt, true, now, berlin, enUS), "Earlier");
    EXPECT_EQ(dayLabel(std::nullopt, false, now, berlin, deDE), "Earlier");
    EXPECT_EQ(dayLabel(QDateTime(), false, now, berlin, enUS), "Earlier");
}

// The short time is the locale's, through ICU: no seconds, also for the C locale.
TEST(DayLabel, ShortTimeInTheZone)
{
    const QDateTime instant(QDate(2026, 12, 16), QTime(14, 5, 42), QTimeZone::utc());
    EXPECT_EQ(cadro::format::shortTime(instant, berlin, enUS), QString("3:05\u202FPM"));
    EXPECT_EQ(cadro::format::shortTime(instant, berlin, deDE), "15:05");
    EXPECT_EQ(cadro::format::shortTime(instant, QTimeZone::utc(), QLocale::c()), QString("2:05\u202FPM"));
}
