#pragma once

#include "CadroCore/history/SalesProgressLatestCall.h"
#include "CadroCore/history/SalesProgressPoint.h"
#include "CadroCore/json/JsonCodec.h"
#include "CadroCore/json/RecordHash.h"

#include <QList>
#include <QString>
#include <optional>

namespace cadro {

// Progress of recent calls toward their goals.
struct SalesProgress {
    QString headline;
    QString windowLabel;
    qint64 averageProgressMadePct = 0;
    qint64 averageEndedAtPct = 0;
    qint64 targetHitCount = 0;
    qint64 callCount = 0;
    QString currentFocus;
    qint64 trendDeltaPct = 0;
    QString trendLabel = QStringLiteral("new"); // "up", "down", "steady" or "new"; not checked
    qint64 bestProgressPct = 0;
    QList<SalesProgressPoint> points;
    std::optional<SalesProgressLatestCall> latestCall;

    friend bool operator==(const SalesProgress &, const SalesProgress &) = default;
    friend size_t qHash(const SalesProgress &p, size_t seed = 0) { return json::hashRecord(p, seed); }

    static constexpr auto jsonReading = json::Reading::Lenient;
    static auto jsonFields()
    {
        return std::tuple{CADRO_JSON_FIELD(SalesProgress, headline),
                          CADRO_JSON_FIELD(SalesProgress, windowLabel),
                          CADRO_JSON_FIELD(SalesProgress, averageProgressMadePct),
                          CADRO_JSON_FIELD(SalesProgress, averageEndedAtPct),
                          CADRO_JSON_FIELD(SalesProgress, targetHitCount),
                          CADRO_JSON_FIELD(SalesProgress, callCount),
                          CADRO_JSON_FIELD(SalesProgress, currentFocus),
                          CADRO_JSON_FIELD(SalesProgress, trendDeltaPct),
                          CADRO_JSON_FIELD(SalesProgress, trendLabel),
                          CADRO_JSON_FIELD(SalesProgress, bestProgressPct),
                          CADRO_JSON_FIELD(SalesProgress, points),
                          CADRO_JSON_FIELD(SalesProgress, latestCall)};
    }
};

} // namespace cadro
