#pragma once

#include <QDateTime>
#include <QString>

namespace cadro::format {

// How long ago (or how far ahead) `date` lies from `now`, in short English units:
// "now", "45 sec. ago", "3 min. ago", "2 hr. ago", "1 day ago", "3 days ago", "2 wk. ago",
// "5 mo. ago", "1 yr. ago", and "in 3 min." for a date ahead. The largest unit that
// fits whole is used and the count is cut, never rounded up: 119 seconds is "1 min.".
// Months and years are calendar ones, counted in `now`'s time zone.
QString relativeDate(const QDateTime &date, const QDateTime &now);

} // namespace cadro::format
