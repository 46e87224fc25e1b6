#pragma once

#include "CadroCore/json/JsonCodec.h"
#include "CadroCore/json/RecordHash.h"

#include <QString>
#include <QObject>
#include <optional>

namespace cadro {

// One call on the sales-progress chart, in the server's order.
struct SalesProgressPoint {
    Q_GADGET
    Q_PROPERTY(QString date READ dateText FINAL)
    Q_PROPERTY(QString label MEMBER label FINAL)
    Q_PROPERTY(qint64 value MEMBER value FINAL)
    Q_PROPERTY(qint64 averageEndedAtPct MEMBER averageEndedAtPct FINAL)
    Q_PROPERTY(qint64 callCount MEMBER callCount FINAL)
    Q_PROPERTY(qint64 targetHitCount MEMBER targetHitCount FINAL)
    Q_PROPERTY(QString targetStatus MEMBER targetStatus FINAL)
    Q_PROPERTY(bool hitTarget READ hitTarget FINAL)

public:
    std::optional<QString> date; // the server's text, never parsed
    QString label;
    qint64 value = 0; // progress toward the call's goal, percent: the chart's height
    qint64 averageEndedAtPct = 0;
    qint64 callCount = 1;
    qint64 targetHitCount = 0;
    // "exceeded", "hit", "partial", "qualified_out" or "missed".
    QString targetStatus = QStringLiteral("partial");

    // Whether the chart marks the point: "hit" or "exceeded", exactly.
    bool hitTarget() const { return targetStatus == u"hit" || targetStatus == u"exceeded"; }
    // What views read of the optional members.
    QString dateText() const { return date.value_or(QString()); }

    friend bool operator==(const SalesProgressPoint &, const SalesProgressPoint &) = default;
    friend size_t qHash(const SalesProgressPoint &p, size_t seed = 0) { return json::hashRecord(p, seed); }

    static constexpr auto jsonReading = json::Reading::Lenient;
    static auto jsonFields()
    {
        return std::tuple{CADRO_JSON_FIELD(SalesProgressPoint, date),
                          CADRO_JSON_FIELD(SalesProgressPoint, label),
                          CADRO_JSON_FIELD(SalesProgressPoint, value),
                          CADRO_JSON_FIELD(SalesProgressPoint, averageEndedAtPct),
                          CADRO_JSON_FIELD(SalesProgressPoint, callCount),
                          CADRO_JSON_FIELD(SalesProgressPoint, targetHitCount),
                          CADRO_JSON_FIELD(SalesProgressPoint, targetStatus)};
    }
};

} // namespace cadro
