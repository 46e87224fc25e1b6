/*
 * Checks a parser that turns an ISO 8601 timestamp into a UTC QDateTime, or into no value when the
 * text departs from the accepted form. The first test takes accepted texts, the second rejected
 * ones.
 */
#include "CadroCore/api/TolerantDate.h"

#include <gtest/gtest.h>

namespace TolerantDate = cadro::TolerantDate;

TEST(TolerantDate, ReadsTimestampsWithAndWithoutFraction)
{
    // Offsets are subtracted to reach UTC: 00:36:07 at -0430 becomes 05:06:07, and 01:00 at +03:00
    // on 1 March 2025 falls back to 22:00 on 28 February.
    const struct {
        const char *text;
        QDateTime expected;
    } rows[] = {
        {"2025-03-04T05:06:07.123Z", QDateTime(QDate(2025, 3, 4), QTime(5, 6, 7, 123), Qt::UTC)},
        {"2025-03-04T05:06:07Z", QDateTime(QDate(2025, 3, 4), QTime(5, 6, 7), Qt::UTC)},
        {"2025-03-04T05:06:07.5Z", QDateTime(QDate(2025, 3, 4), QTime(5, 6, 7, 500), Qt::UTC)},
        // Beyond milliseconds the fraction is cut, never rounded into the next second.
        {"2025-12-31T23:59:59.9999999Z", QDateTime(QDate(2025, 12, 31), QTime(23, 59, 59, 999), Qt::UTC)},
        {"2025-03-04T07:06:07+02:00", QDateTime(QDate(2025, 3, 4), QTime(5, 6, 7), Qt::UTC)},
        {"2025-03-04T00:36:07.250-0430", QDateTime(QDate(2025, 3, 4), QTime(5, 6, 7, 250), Qt::UTC)},
        {"2025-03-01T01:00:00+03:00", QDateTime(QDate(2025, 2, 28), QTime(22, 0), Qt::UTC)},
        {"2024-02-29T00:00:00Z", QDateTime(QDate(2024, 2, 29), QTime(0, 0), Qt::UTC)},
    };
    for (const auto &row : rows) {
        const auto parsed = TolerantDate::parse(QString::fromLatin1(row.text));
        ASSERT_TRUE(parsed.has_value()) << row.text;
        EXPECT_EQ(*parsed, row.expected) << row.text;
        // Comparing two QDateTime values compares instants, so the UTC spec needs a check of its
        // own.
        EXPECT_EQ(parsed->timeSpec(), Qt::UTC) << row.text;
    }
}

TEST(TolerantDate, AnythingElseGivesNone)
{
    // Ranges count as well as shape: 2025 has no 29 February, while the leap year 2024 was
    // accepted above, and an hour or an offset of 24 is too large.
    for (const char *text : {
             "", "2025-03-04", "2025-03-04T05:06:07", // no time, no zone
             "2025-03-04 05:06:07Z", "2025-03-04T05:06Z", "25-03-04T05:06:07Z", "2025-3-4T05:06:07Z",
             "2025-03-04T05:06:07.Z", "2025-03-04T05:06:07,123Z", "2025-03-04T05:06:07Zjunk",
             " 2025-03-04T05:06:07Z", "2025-03-04T05:06:07+2", "2025-03-04T05:06:07+24:00",
             "2025-02-29T00:00:00Z", "2025-13-01T00:00:00Z", "2025-03-04T24:00:00Z", "2025-03-04T05:60:00Z",
             "2025-03-04T05:06:60Z", "2025-03-04T05:06:07+", "not a date"})
        EXPECT_FALSE(TolerantDate::parse(QString::fromLatin1(text)).has_value()) << text;
    // Digits outside ASCII are not digits here.
    EXPECT_FALSE(TolerantDate::parse(QStringLiteral("２０２５-03-04T05:06:07Z")).has_value());
}
