/*
 * Words the distance between two instants by trying units from the largest down and cutting the
 * count at the first that fits. Years and months come from calendar steps, weeks and smaller units
 * from elapsed seconds.
 */
#include "CadroCore/format/RelativeDate.h"

#include <QTimeZone>

namespace cadro::format {
namespace {

constexpr qint64 kMinute = 60;
constexpr qint64 kHour = 60 * kMinute;
constexpr qint64 kDay = 24 * kHour;
constexpr qint64 kWeek = 7 * kDay;

// Whole calendar months from `from` to `to` (from <= to): the count of month steps that
// do not pass `to`.
int wholeMonths(const QDateTime &from, const QDateTime &to)
{
    // The month difference can be too high by one, which the loop takes back: January 31 to March
    // 1 starts at 2, but two months on is March 31, so the result is 1.
    int months = (to.date().year() - from.date().year()) * 12 + (to.date().month() - from.date().month());
    while (months > 0 && from.addMonths(months) > to)
        --months;
    return months;
}

QString phrase(qint64 count, const QString &unit, bool ahead)
{
    const QString amount = QString::number(count) + QLatin1Char(' ') + unit;
    return ahead ? QStringLiteral("in ") + amount : amount + QStringLiteral(" ago");
}

} // namespace

QString relativeDate(const QDateTime &date, const QDateTime &now)
{
    const bool ahead = date > now;
    // Ordered so that `from` is never after `to`, as wholeMonths needs; `ahead` keeps the
    // direction.
    const QDateTime from = (ahead ? now : date).toTimeZone(now.timeZone());
    const QDateTime to = (ahead ? date : now).toTimeZone(now.timeZone());
    const qint64 seconds = from.secsTo(to);
    if (seconds < 1)
        return QStringLiteral("now");

    const int months = wholeMonths(from, to);
    if (months >= 12)
        return phrase(months / 12, QStringLiteral("yr."), ahead);
    if (months >= 1)
        return phrase(months, QStringLiteral("mo."), ahead);
    // Reached only below one whole month, so 30 days from January 1 are "4 wk.".
    if (seconds >= kWeek)
        return phrase(seconds / kWeek, QStringLiteral("wk."), ahead);
    if (seconds >= kDay) {
        const qint64 days = seconds / kDay;
        return phrase(days, days == 1 ? QStringLiteral("day") : QStringLiteral("days"), ahead);
    }
    if (seconds >= kHour)
        return phrase(seconds / kHour, QStringLiteral("hr."), ahead);
    if (seconds >= kMinute)
        return phrase(seconds / kMinute, QStringLiteral("min."), ahead);
    return phrase(seconds, QStringLiteral("sec."), ahead);
}

} // namespace cadro::format
