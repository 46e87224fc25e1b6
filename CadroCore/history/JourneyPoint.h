#pragma once

#include "CadroCore/json/JsonCodec.h"
#include "CadroCore/json/RecordHash.h"

#include <QString>
#include <optional>

namespace cadro {

// One moment of a call's journey. Percentages and impact stay as sent, unchecked.
struct JourneyPoint {
    QString label;
    QString reason;
    qint64 progressPct = 0;
    qint64 impact = 0;
    std::optional<qint64> offsetMs;

    friend bool operator==(const JourneyPoint &, const JourneyPoint &) = default;
    friend size_t qHash(const JourneyPoint &p, size_t seed = 0) { return json::hashRecord(p, seed); }

    static constexpr auto jsonReading = json::Reading::Lenient;
    static auto jsonFields()
    {
        return std::tuple{CADRO_JSON_FIELD(JourneyPoint, label), CADRO_JSON_FIELD(JourneyPoint, reason),
                          CADRO_JSON_FIELD(JourneyPoint, progressPct), CADRO_JSON_FIELD(JourneyPoint, impact),
                          CADRO_JSON_FIELD(JourneyPoint, offsetMs)};
    }
};

} // namespace cadro
