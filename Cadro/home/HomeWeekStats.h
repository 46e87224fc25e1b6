#pragma once

#include "CadroCore/account/AccountAPI.h"
#include "CadroCore/history/SessionSummary.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimeZone>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace cadro::home {

// The four figures of the home page's activity row about the current calendar week, and
// their texts. A figure that cannot be computed is none and shows as a dash, never as 0.
struct HomeWeekStats {
    Q_GADGET
    QML_VALUE_TYPE(homeWeekStats)
    Q_PROPERTY(QString callsText READ callsText FINAL)
    Q_PROPERTY(QString talkTimeText READ talkTimeText FINAL)
    Q_PROPERTY(QString suggestionsText READ suggestionsText FINAL)
    Q_PROPERTY(QString helpfulText READ helpfulText FINAL)

public:
    std::optional<qint64> calls;       // none: the meetings list is not loaded
    std::optional<qint64> talkSeconds; // none: the meetings list is not loaded
    std::optional<qint64> suggestions; // none: the meetings list is not loaded
    std::optional<qint64> helpfulPct;  // none: no personalization, or nothing rated yet

    // The week's figures. The week starts on Monday at 00:00 in `zone`, whatever the
    // locale's first day; meetings without a start are left out and a start after `now`
    // still counts. Sums hold at the 64-bit ends instead of wrapping.
    static HomeWeekStats compute(const std::optional<QList<SessionSummary>> &sessions,
                                 const std::optional<Personalization> &personalization, const QDateTime &now,
                                 const QTimeZone &zone);
    // The first instant of the week holding `now`: Monday's first moment in `zone`.
    static QDateTime weekStart(const QDateTime &now, const QTimeZone &zone);
    // Liked over rated as a whole percentage, halves away from zero; none when nothing
    // was rated.
    static std::optional<qint64> helpfulPercent(qint64 likes, qint64 rejects);
    // Whole minutes (halves away from zero) as "12m", from an hour on as "3h 05m".
    static QString talkTime(qint64 seconds);

    QString callsText() const;
    QString talkTimeText() const;
    QString suggestionsText() const;
    QString helpfulText() const;

    bool operator==(const HomeWeekStats &) const = default;
};

} // namespace cadro::home
