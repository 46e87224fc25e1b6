/*
 * Checks how meetings are grouped into calendar days. Each case passes a list in the server's
 * order through groupSessionsByDay, and shape() turns the groups into short strings that also show
 * their order.
 */
#include "CadroCore/history/SessionDayGroups.h"

#include <gtest/gtest.h>

using namespace cadro;

namespace {

// A fixed zone that is passed in explicitly, so results do not depend on the machine's own.
const QTimeZone berlin("Europe/Berlin");

SessionSummary meeting(const char *id, std::optional<QDateTime> start)
{
    SessionSummary s;
    s.id = id;
    s.startedAt = start;
    return s;
}

// Takes wall-clock time in Berlin, always in 2026.
QDateTime at(int month, int day, int hour, int minute)
{
    return QDateTime(QDate(2026, month, day), QTime(hour, minute), berlin);
}

// Each group as "day: ids", the undated day as "none".
QStringList shape(const QList<SessionDayGroup> &groups)
{
    QStringList out;
    for (const auto &g : groups) {
        QStringList ids;
        for (const auto &s : g.sessions)
            ids << s.id;
        // The day is optional and must be tested before it is formatted.
        out << (g.day ? g.day->toString(Qt::ISODate) : QStringLiteral("none")) + ": " + ids.join(' ');
    }
    return out;
}

} // namespace

TEST(SessionDayGroups, GroupsByCalendarDayNewestFirst)
{
    // Days and the meetings within them run newest first, but ties and undated meetings keep their
    // incoming order, so the sort has to be stable.
    const struct {
        const char *what;
        QList<SessionSummary> sessions;
        QStringList groups;
    } cases[] = {
        {"one day, the later meeting first", {meeting("a", at(12, 16, 9, 0)), meeting("b", at(12, 16, 15, 0))},
         {"2026-12-16: b a"}},
        {"ten minutes apart across midnight",
         {meeting("late", at(12, 15, 23, 50)), meeting("early", at(12, 16, 0, 10))},
         {"2026-12-16: early", "2026-12-15: late"}},
        {"no start time last, in the server's order",
         {meeting("x", std::nullopt), meeting("a", at(12, 1, 9, 0)), meeting("y", std::nullopt)},
         {"2026-12-01: a", "none: x y"}},
        {"equal starts keep the server's order",
         {meeting("1", at(12, 2, 9, 0)), meeting("2", at(12, 2, 9, 0)), meeting("3", at(12, 2, 9, 0))},
         {"2026-12-02: 1 2 3"}},
        // The day after the change to summer time begins 23 hours after the one before.
        {"across the short day", {meeting("sat", at(3, 28, 23, 30)), meeting("sun", at(3, 29, 0, 10))},
         {"2026-03-29: sun", "2026-03-28: sat"}},
        {"empty", {}, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(shape(groupSessionsByDay(c.sessions, berlin)), c.groups) << c.what;
}

TEST(SessionDayGroups, DaysAreTheZones)
{
    // 23:30 UTC is the next day in Berlin.
    const auto late = meeting("late", QDateTime(QDate(2026, 12, 15), QTime(23, 30), QTimeZone::utc()));
    // Berlin is an hour ahead of UTC in December, so the meeting starts there at 00:30 on the
    // 16th.
    EXPECT_EQ(shape(groupSessionsByDay({late}, berlin)), QStringList{"2026-12-16: late"});
    EXPECT_EQ(shape(groupSessionsByDay({late}, QTimeZone::utc())), QStringList{"2026-12-15: late"});
}
