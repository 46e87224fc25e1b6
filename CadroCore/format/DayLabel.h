#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTimeZone>

#include <optional>

namespace cadro::format {

// The day a meeting took place, as lists and pages show it: "Earlier" when the start is
// unknown, "Today" and "Yesterday" by calendar day in `zone` (never by counting 24 hours,
// so a change to or from summer time moves nothing), else the date without its year in
// the locale's own pattern: weekday, day and month when `wide` ("Monday, March 3"), day
// and abbreviated month otherwise ("Mar 3"). `now`, `zone` and `locale` are inputs so that
// one answer holds for a whole list and tests can pin them.
QString dayLabel(const std::optional<QDateTime> &instant, bool wide, const QDateTime &now, const QTimeZone &zone,
                 const QLocale &locale);

// The same for the user: the system's zone and locale, and the current time.
QString dayLabel(const std::optional<QDateTime> &instant, bool wide);

// The time of day of `instant` in `zone`, in the locale's short time style ("9:05 AM",
// "09:05"), through ICU like the day: QLocale's short style of the C locale has seconds.
QString shortTime(const QDateTime &instant, const QTimeZone &zone, const QLocale &locale);

} // namespace cadro::format
