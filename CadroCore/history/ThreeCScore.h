#pragma once

#include "CadroCore/json/JsonCodec.h"
#include "CadroCore/json/RecordHash.h"

#include <optional>

namespace cadro {

// One of the three coaching scores (control, confidence, connection).
struct ThreeCScore {
    qint64 score = 0;
    std::optional<qint64> trendDeltaPoints; // change against earlier calls; none: no trend

    friend bool operator==(const ThreeCScore &, const ThreeCScore &) = default;
    friend size_t qHash(const ThreeCScore &s, size_t seed = 0) { return json::hashRecord(s, seed); }

    static constexpr auto jsonReading = json::Reading::Lenient;
    static auto jsonFields()
    {
        return std::tuple{CADRO_JSON_FIELD(ThreeCScore, score), CADRO_JSON_FIELD(ThreeCScore, trendDeltaPoints)};
    }
};

} // namespace cadro
