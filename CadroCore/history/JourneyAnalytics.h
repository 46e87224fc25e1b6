#pragma once

#include "CadroCore/api/JSONValue.h"
#include "CadroCore/history/JourneyPoint.h"
#include "CadroCore/json/JsonCodec.h"
#include "CadroCore/json/RecordHash.h"

#include <QList>
#include <QString>

#include <algorithm>

#include <QObject>

namespace cadro {

// The analysis of a call's journey. Besides the named fields it keeps the whole journey
// object as received in `raw` (keys unconverted, members no field reads included, a
// defaulted field's value as sent), which takes part in equality.
struct JourneyAnalytics {
    Q_GADGET
    Q_PROPERTY(QString headline MEMBER headline FINAL)
    Q_PROPERTY(qint64 progressMadePct MEMBER progressMadePct FINAL)
    Q_PROPERTY(QString startPosition MEMBER startPosition FINAL)
    Q_PROPERTY(QString actualEndPosition MEMBER actualEndPosition FINAL)
    Q_PROPERTY(QList<QString> strongMoves MEMBER strongMoves FINAL)
    Q_PROPERTY(QList<QString> missedOpportunities MEMBER missedOpportunities FINAL)
    Q_PROPERTY(QList<cadro::JourneyPoint> points MEMBER points FINAL)
    Q_PROPERTY(double progressFraction READ progressFraction FINAL)

public:
    QString headline;
    qint64 progressMadePct = 0;
    QString startPosition;
    QString actualEndPosition;
    QList<QString> strongMoves;
    QList<QString> missedOpportunities;
    QList<JourneyPoint> points;
    JSONValue raw;

    // The progress as the share of a bar, 0 to 1: a figure beyond either end fills the
    // bar or leaves it empty, while the figure itself is shown as sent.
    double progressFraction() const { return std::clamp(double(progressMadePct) / 100.0, 0.0, 1.0); }

    friend bool operator==(const JourneyAnalytics &, const JourneyAnalytics &) = default;
    friend size_t qHash(const JourneyAnalytics &j, size_t seed = 0) { return json::hashRecord(j, seed); }

    static constexpr auto jsonReading = json::Reading::Lenient;
    static auto jsonFields()
    {
        return std::tuple{CADRO_JSON_FIELD(JourneyAnalytics, headline),
                          CADRO_JSON_FIELD(JourneyAnalytics, progressMadePct),
                          CADRO_JSON_FIELD(JourneyAnalytics, startPosition),
                          CADRO_JSON_FIELD(JourneyAnalytics, actualEndPosition),
                          CADRO_JSON_FIELD(JourneyAnalytics, strongMoves),
                          CADRO_JSON_FIELD(JourneyAnalytics, missedOpportunities),
                          CADRO_JSON_FIELD(JourneyAnalytics, points),
                          json::rawCopy(&JourneyAnalytics::raw)};
    }
};

} // namespace cadro
