#pragma once

#include "CadroCore/history/SuggestionRating.h"
#include "CadroCore/json/JsonCodec.h"

#include <QList>

namespace cadro {

// The body of the ratings call; `ratedCount` is always the number of ratings.
struct RatingsBody {
    qint64 ratedCount = 0;
    QList<SuggestionRating> ratings;

    explicit RatingsBody(QList<SuggestionRating> list = {}) : ratedCount(list.size()), ratings(std::move(list)) {}

    static constexpr auto jsonReading = json::Reading::Lenient;
    static auto jsonFields()
    {
        return std::tuple{CADRO_JSON_FIELD(RatingsBody, ratedCount), CADRO_JSON_FIELD(RatingsBody, ratings)};
    }
};

} // namespace cadro
