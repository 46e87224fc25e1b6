/*
 * Holds the sales-progress block as the service computed it: averages, counts, trend, chart points
 * and the latest call. Nothing is recalculated or cross-checked here; the codec fills the members
 * through jsonFields() and views read them as Qt properties. The latest call is the one optional
 * member, so views reach it through a pair of getters.
 */
#pragma once

#include "CadroCore/history/SalesProgressLatestCall.h"
#include "CadroCore/history/SalesProgressPoint.h"
#include "CadroCore/json/JsonCodec.h"
#include "CadroCore/json/RecordHash.h"

#include <QList>
#include <QString>
#include <QObject>
#include <optional>

namespace cadro {

// Progress of recent calls toward their goals.
struct SalesProgress {
    Q_GADGET
    Q_PROPERTY(QString headline MEMBER headline FINAL)
    Q_PROPERTY(QString windowLabel MEMBER windowLabel FINAL)
    Q_PROPERTY(qint64 averageProgressMadePct MEMBER averageProgressMadePct FINAL)
    Q_PROPERTY(qint64 averageEndedAtPct MEMBER averageEndedAtPct FINAL)
    Q_PROPERTY(qint64 targetHitCount MEMBER targetHitCount FINAL)
    Q_PROPERTY(qint64 callCount MEMBER callCount FINAL)
    Q_PROPERTY(QString currentFocus MEMBER currentFocus FINAL)
    Q_PROPERTY(qint64 trendDeltaPct MEMBER trendDeltaPct FINAL)
    Q_PROPERTY(QString trendLabel MEMBER trendLabel FINAL)
    Q_PROPERTY(qint64 bestProgressPct MEMBER bestProgressPct FINAL)
    Q_PROPERTY(QList<cadro::SalesProgressPoint> points MEMBER points FINAL)
    Q_PROPERTY(cadro::SalesProgressLatestCall latestCall READ latestCallOrEmpty FINAL)
    Q_PROPERTY(bool hasLatestCall READ hasLatestCall FINAL)

public:
    QString headline;
    QString windowLabel;
    qint64 averageProgressMadePct = 0;
    qint64 averageEndedAtPct = 0;
    // Read independently of `callCount` and of the length of `points`, so code that divides or
    // compares must not assume the three agree, nor that `callCount` is above 0.
    qint64 targetHitCount = 0;
    qint64 callCount = 0;
    QString currentFocus;
    // Signed: the default of 0 goes with the "new" label below, but the two are read separately
    // and neither is derived from the other.
    qint64 trendDeltaPct = 0;
    QString trendLabel = QStringLiteral("new"); // "up", "down", "steady" or "new"; not checked
    qint64 bestProgressPct = 0;
    QList<SalesProgressPoint> points;
    std::optional<SalesProgressLatestCall> latestCall;

    // What views read of the optional members.
    SalesProgressLatestCall latestCallOrEmpty() const { return latestCall.value_or(SalesProgressLatestCall()); }
    // Views need this beside latestCallOrEmpty(), which returns a default record when there is
    // none: empty texts and 0 percent would otherwise look like a real call without progress.
    bool hasLatestCall() const { return latestCall.has_value(); }

    // Compares members in declaration order, the optional included: no latest call differs from a
    // latest call holding only defaults, although latestCallOrEmpty() returns equal records for
    // both.
    friend bool operator==(const SalesProgress &, const SalesProgress &) = default;
    friend size_t qHash(const SalesProgress &p, size_t seed = 0) { return json::hashRecord(p, seed); }

    static constexpr auto jsonReading = json::Reading::Lenient;
    // A member missing from this tuple is not read by name from the JSON and silently keeps its
    // default, so a new field needs an entry here as well as its Q_PROPERTY.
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
