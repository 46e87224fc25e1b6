#include "CadroCore/history/SessionDayGroups.h"

#include <algorithm>
#include <limits>

namespace cadro {

QList<SessionDayGroup> groupSessionsByDay(const QList<SessionSummary> &sessions, const QTimeZone &zone)
{
    // An absent or unreadable start sorts as the most distant past.
    const auto startOf = [](const SessionSummary &s) {
        return s.startedAt && s.startedAt->isValid() ? s.startedAt->toMSecsSinceEpoch()
                                                     : std::numeric_limits<qint64>::min();
    };
    QList<SessionSummary> newestFirst = sessions;
    std::stable_sort(newestFirst.begin(), newestFirst.end(),
                     [&](const SessionSummary &a, const SessionSummary &b) { return startOf(a) > startOf(b); });

    // Sorted newest first, equal days are neighbours and the undated come last.
    QList<SessionDayGroup> groups;
    for (const SessionSummary &session : newestFirst) {
        std::optional<QDate> day;
        if (session.startedAt && session.startedAt->isValid())
            day = session.startedAt->toTimeZone(zone).date();
        if (groups.isEmpty() || groups.last().day != day)
            groups.append(SessionDayGroup{day, {}});
        groups.last().sessions.append(session);
    }
    return groups;
}

} // namespace cadro
