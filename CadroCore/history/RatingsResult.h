#pragma once

#include "CadroCore/json/JsonCodec.h"
#include "CadroCore/json/RecordHash.h"

namespace cadro {

// The answer of the ratings call: the service's counts after it.
struct RatingsResult {
    qint64 suggestionsRated = 0;
    qint64 suggestionsSaved = 0;

    friend bool operator==(const RatingsResult &, const RatingsResult &) = default;
    friend size_t qHash(const RatingsResult &r, size_t seed = 0) { return json::hashRecord(r, seed); }

    static constexpr auto jsonReading = json::Reading::Lenient;
    static auto jsonFields()
    {
        return std::tuple{CADRO_JSON_FIELD(RatingsResult, suggestionsRated),
                          CADRO_JSON_FIELD(RatingsResult, suggestionsSaved)};
    }
};

} // namespace cadro
