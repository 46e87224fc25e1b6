/*
 * Builds the meeting texts from the mode id, title, start and duration. modeLabel() is the base:
 * sessionTitle() falls back on it and sessionSubtitle() starts with it, so a change there shows in
 * both.
 */
#include "CadroCore/history/SessionLabels.h"

#include "CadroCore/live/SessionMode.h"

#include <QStringList>

#include <algorithm>

namespace cadro {

QString modeLabel(const QString &modeID)
{
    if (modeID.isEmpty())
        return QStringLiteral("Session");
    if (const SessionMode *mode = SessionMode::find(modeID))
        return mode->title;
    // QChar's case mapping is the same in every locale: no Turkish dotless i.
    QString label = modeID.toLower();
    bool wordStart = true;
    for (QChar &c : label) {
        // Only the character right after white space can be raised: "3rd party" becomes "3rd
        // Party", and "follow-up" becomes "Follow-up".
        if (wordStart && c.isLetter())
            c = c.toUpper();
        wordStart = c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r');
    }
    return label;
}

QString sessionTitle(const SessionSummary &session)
{
    const QString title = session.title.value_or(QString()).trimmed();
    if (!title.isEmpty())
        return title;
    return modeLabel(session.mode) + QStringLiteral(" session");
}

QString durationLabel(qint64 seconds)
{
    if (seconds < 60)
        return QString::number(std::max<qint64>(seconds, 0)) + QLatin1Char('s');
    // Adding 30 before the integer division rounds: 89 seconds give 1 minute, 90 give 2.
    const qint64 minutes = (seconds + 30) / 60; // half away from zero, for positive seconds
    if (minutes < 60)
        return QString::number(minutes) + QStringLiteral(" min");
    // Hours are not carried into days: 90,000 seconds are 1,500 minutes and read "25h 00m".
    return QStringLiteral("%1h %2m").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString sessionSubtitle(const SessionSummary &session, bool showsDay, const QDateTime &now, const QTimeZone &zone,
                        const QLocale &locale)
{
    QStringList parts{modeLabel(session.mode)};
    // An invalid start is treated like a missing one, leaving just mode and duration: "Cold call ·
    // 12 min".
    if (session.startedAt && session.startedAt->isValid()) {
        const QString time = format::shortTime(*session.startedAt, zone, locale);
        parts << (showsDay ? dayLabel(session.startedAt, false, now, zone, locale) + QLatin1Char(' ') + time : time);
    }
    parts << durationLabel(session.durationSeconds);
    return parts.join(QStringLiteral(" \u00B7 "));
}

QString sessionSubtitle(const SessionSummary &session, bool showsDay)
{
    return sessionSubtitle(session, showsDay, QDateTime::currentDateTimeUtc(), QTimeZone::systemTimeZone(), QLocale());
}

} // namespace cadro
