#pragma once

#include "CadroCore/history/SessionSummary.h"

#include <QDate>
#include <QList>
#include <QTimeZone>

#include <optional>

namespace cadro {

// One calendar day of the meetings list: the day in the user's zone, or none for the
// meetings without a start time, and its meetings, newest first.
struct SessionDayGroup {
    std::optional<QDate> day;
    QList<SessionSummary> sessions;

    bool operator==(const SessionDayGroup &) const = default;
};

// The meetings grouped by the calendar day of their start in `zone`, newest day first and
// the meetings without a start last, as one group. Within a day the newest start leads;
// the sort is stable, so equal starts, and the group without a start, keep the server's
// order. Days are calendar dates, never counted in 24-hour steps.
QList<SessionDayGroup> groupSessionsByDay(const QList<SessionSummary> &sessions, const QTimeZone &zone);

} // namespace cadro
