#pragma once

#include "CadroCore/history/ThreeCScore.h"
#include "CadroCore/json/JsonCodec.h"
#include "CadroCore/json/RecordHash.h"

#include <QObject>

namespace cadro {

// The 3C scores averaged over recent calls. On the wire the three scores sit in an
// object under "metrics"; when that is no object all three keep their defaults, and
// otherwise each is read on its own.
struct RecentPerformance {
    Q_GADGET
    Q_PROPERTY(qint64 sampleSize MEMBER sampleSize FINAL)
    Q_PROPERTY(qint64 windowSize MEMBER windowSize FINAL)
    Q_PROPERTY(cadro::ThreeCScore control MEMBER control FINAL)
    Q_PROPERTY(cadro::ThreeCScore confidence MEMBER confidence FINAL)
    Q_PROPERTY(cadro::ThreeCScore connection MEMBER connection FINAL)

public:
    qint64 sampleSize = 0; // calls the averages cover
    qint64 windowSize = 5; // calls the server's window holds
    ThreeCScore control;
    ThreeCScore confidence;
    ThreeCScore connection;

    friend bool operator==(const RecentPerformance &, const RecentPerformance &) = default;
    friend size_t qHash(const RecentPerformance &p, size_t seed = 0) { return json::hashRecord(p, seed); }

    static constexpr auto jsonReading = json::Reading::Lenient;
    static auto jsonFields()
    {
        return std::tuple{CADRO_JSON_FIELD(RecentPerformance, sampleSize), CADRO_JSON_FIELD(RecentPerformance, windowSize),
                          json::under("metrics", CADRO_JSON_FIELD(RecentPerformance, control),
                                      CADRO_JSON_FIELD(RecentPerformance, confidence),
                                      CADRO_JSON_FIELD(RecentPerformance, connection))};
    }
};

} // namespace cadro
