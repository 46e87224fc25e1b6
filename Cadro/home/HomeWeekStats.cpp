#include "Cadro/home/HomeWeekStats.h"

#include "Cadro/home/Saturating.h"

namespace cadro::home {

namespace {

// The text of a figure that may be missing: U+2013 stands for none.
QString figure(const std::optional<qint64> &value, const QString &suffix = {})
{
    return value ? QString::number(*value) + suffix : QStringLiteral("\u2013");
}

} // namespace

QDateTime HomeWeekStats::weekStart(const QDateTime &now, const QTimeZone &zone)
{
    const QDate today = now.toTimeZone(zone).date();
    // startOfDay: a zone that skips midnight on that day starts it at its first valid time.
    return today.addDays(1 - today.dayOfWeek()).startOfDay(zone);
}

std::optional<qint64> HomeWeekStats::helpfulPercent(qint64 likes, qint64 rejects)
{
    // Summed in 128 bits: no pair of counts can wrap, and the ratio stays true.
    const __int128 total = __int128(likes) + __int128(rejects);
    if (total <= 0)
        return std::nullopt;
    return roundHalfAway(double(likes) / double(total) * 100.0);
}

HomeWeekStats HomeWeekStats::compute(const std::optional<QList<SessionSummary>> &sessions,
                                     const std::optional<Personalization> &personalization, const QDateTime &now,
                                     const QTimeZone &zone)
{
    HomeWeekStats stats;
    if (sessions) {
        const QDateTime start = weekStart(now, zone);
        qint64 calls = 0, seconds = 0, signals_ = 0;
        for (const SessionSummary &session : *sessions) {
            // An invalid start (no week found) counts every dated meeting, as from the
            // distant past; an undated one is from the distant past and never counts.
            if (!session.startedAt || (start.isValid() && *session.startedAt < start))
                continue;
            calls = saturatingAdd(calls, 1);
            seconds = saturatingAdd(seconds, session.durationSeconds);
            signals_ = saturatingAdd(signals_, session.signalCount);
        }
        stats.calls = calls;
        stats.talkSeconds = seconds;
        stats.suggestions = signals_;
    }
    if (personalization)
        stats.helpfulPct = helpfulPercent(personalization->likesCount, personalization->rejectsCount);
    return stats;
}

QString HomeWeekStats::talkTime(qint64 seconds)
{
    // Whole minutes, halves away from zero, in integers: exact over the whole range.
    const quint64 size = magnitude(seconds);
    const quint64 whole = size / 60 + (size % 60 >= 30 ? 1 : 0);
    if (seconds >= 0 && whole >= 60)
        return QStringLiteral("%1h %2m").arg(whole / 60).arg(whole % 60, 2, 10, QLatin1Char('0'));
    return (seconds < 0 && whole > 0 ? QStringLiteral("-") : QString()) + QString::number(whole) + QLatin1Char('m');
}

QString HomeWeekStats::callsText() const { return figure(calls); }

QString HomeWeekStats::talkTimeText() const
{
    return talkSeconds ? talkTime(*talkSeconds) : figure(std::nullopt);
}

QString HomeWeekStats::suggestionsText() const { return figure(suggestions); }

QString HomeWeekStats::helpfulText() const { return figure(helpfulPct, QStringLiteral("%")); }

} // namespace cadro::home
