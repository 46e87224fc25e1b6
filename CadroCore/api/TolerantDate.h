#pragma once

#include <QDateTime>
#include <QStringView>

#include <optional>

namespace cadro::TolerantDate {

// Reads a server timestamp: ISO 8601 extended form "YYYY-MM-DDTHH:MM:SS", an optional
// fraction of a second ("." and one or more digits, kept to the millisecond), then a zone
// designator: "Z" or an offset "+HH:MM" / "+HHMM" (or with "-"). Anything else, a date
// without a time or a time without a zone included, gives none. The result is in UTC.
std::optional<QDateTime> parse(QStringView text);

} // namespace cadro::TolerantDate
