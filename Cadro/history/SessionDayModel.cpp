/*
 * Turns the panel's cached meetings into flat list rows in two passes: daysOf() groups them by
 * calendar day and words each heading, then rowsOfDays() flattens the days again and adds each
 * meeting's texts. rowsOf() runs both on the current list, and follow() has the rows rebuilt when
 * that list changes.
 */
#include "Cadro/history/SessionDayModel.h"

#include "CadroCore/history/SessionDayGroups.h"
#include "CadroCore/history/SessionLabels.h"

namespace cadro::history {

SessionDayModel::SessionDayModel(QObject *parent) : PanelListModel(SessionDayRow::staticMetaObject, "sessionDayRow", parent)
{
}

QList<SessionDay> SessionDayModel::daysOf(const QList<SessionSummary> &sessions, const QDateTime &now,
                                          const QTimeZone &zone, const QLocale &locale)
{
    QList<SessionDay> days;
    for (const SessionDayGroup &group : groupSessionsByDay(sessions, zone)) {
        SessionDay day;
        // Stays empty for the group without a date, and dayLabel() then words the heading without
        // a start.
        std::optional<QDateTime> start;
        if (group.day) {
            day.key = group.day->toString(Qt::ISODate);
            // The day's first moment in the zone, which need not be 00:00 where a clock change
            // skips midnight.
            start = group.day->startOfDay(zone);
        } else {
            day.key = QStringLiteral("none");
        }
        day.heading = dayLabel(start, true, now, zone, locale);
        day.sessions.reserve(group.sessions.size());
        for (const SessionSummary &session : group.sessions)
            day.sessions.append(QVariant::fromValue(session));
        days.append(std::move(day));
    }
    return days;
}

QList<SessionDayRow> SessionDayModel::rowsOfDays(const QList<SessionDay> &days, const QDateTime &now,
                                                 const QTimeZone &zone, const QLocale &locale)
{
    QList<SessionDayRow> rows;
    for (const SessionDay &day : days) {
        // Two days with two meetings and one give three rows, the first two sharing key and
        // heading; a day without meetings would give none.
        for (const QVariant &value : day.sessions) {
            const auto session = value.value<SessionSummary>();
            rows.append(SessionDayRow{day.key, day.heading, session, sessionTitle(session),
                                      sessionSubtitle(session, false, now, zone, locale)});
        }
    }
    return rows;
}

QList<QVariant> SessionDayModel::rowsOf(const panel::AppPanelModel &panel) const
{
    QList<QVariant> rows;
    if (!panel.sessions())
        return rows;
    // Read once for both passes, so headings and subtitles agree even when midnight passes in
    // between.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QTimeZone zone = QTimeZone::systemTimeZone();
    const QLocale locale;
    const QList<SessionDayRow> meetings = rowsOfDays(daysOf(*panel.sessions(), now, zone, locale), now, zone, locale);
    rows.reserve(meetings.size());
    for (const SessionDayRow &row : meetings)
        rows.append(QVariant::fromValue(row));
    return rows;
}

void SessionDayModel::follow(panel::AppPanelModel *panel)
{
    connect(panel, &panel::AppPanelModel::sessionsChanged, this, &SessionDayModel::reload);
}

} // namespace cadro::history
