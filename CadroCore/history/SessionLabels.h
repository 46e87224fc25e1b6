#pragma once

#include "CadroCore/format/DayLabel.h"
#include "CadroCore/history/SessionSummary.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTimeZone>

// The texts every list and page writes for a meeting, so that one meeting reads the same
// in the meetings list, on Home, on its detail page, in its copied summary and in the
// status menu. Pure functions; the day label beside them lives with the ICU wrapper.
namespace cadro {

// The display label of a mode id, compared exactly: "Sales" (sales), "Cold call"
// (coldcalling), "Session" for the empty id, and any other id capitalised word by word
// (words split at white space, no locale's casing rules): "discovery call" is
// "Discovery Call", "COLDCALLING" is "Coldcalling".
QString modeLabel(const QString &modeID);

// The meeting's title without white space at either end; when that leaves nothing, the
// mode's label and " session" ("Cold call session").
QString sessionTitle(const SessionSummary &session);

// A length in whole seconds: "42s" up to 59 seconds (a negative length as 0), then whole
// minutes rounded half away from zero: "12 min" below an hour of rounded minutes,
// "1h 05m" from there (3,570 seconds round to 60 minutes and read "1h 00m").
QString durationLabel(qint64 seconds);

// "Earlier", "Today", "Yesterday" or the date without its year, and the short time of
// day (CadroCore/format).
using format::dayLabel;
using format::shortTime;

// The second line of a meeting's row, its parts joined by " · ": the mode's label; when
// the start is known, the start's time in the locale's short style, after the narrow day
// label and a space when `showsDay`; the duration. `now`, `zone` and `locale` as for
// dayLabel.
QString sessionSubtitle(const SessionSummary &session, bool showsDay, const QDateTime &now, const QTimeZone &zone,
                        const QLocale &locale);
// The same for the user: the system's zone and locale, and the current time.
QString sessionSubtitle(const SessionSummary &session, bool showsDay);

} // namespace cadro
