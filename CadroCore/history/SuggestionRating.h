#pragma once

#include "CadroCore/json/JsonCodec.h"
#include "CadroCore/json/RecordHash.h"

#include <QString>
#include <optional>

namespace cadro {

// One vote on one signal of a past meeting, as the ratings call sends it. Unset members
// are left out of the object, never written as null; a withdrawn vote is the rating
// `clear`.
struct SuggestionRating {
    enum class Rating { Up, Down, Clear };

    QString id; // the rated HistorySignal's id
    std::optional<Rating> rating;
    std::optional<QString> reason; // written when set, the empty text too
    std::optional<bool> saved;

    // The rating whose raw text ("up", "down", "clear") this is; none for any other text.
    static std::optional<Rating> ratingFromText(const QString &text);

    friend bool operator==(const SuggestionRating &, const SuggestionRating &) = default;
    friend size_t qHash(const SuggestionRating &r, size_t seed = 0) { return json::hashRecord(r, seed); }

    static constexpr auto jsonReading = json::Reading::Lenient;
    static auto jsonFields()
    {
        return std::tuple{CADRO_JSON_FIELD(SuggestionRating, id), CADRO_JSON_FIELD(SuggestionRating, rating),
                          CADRO_JSON_FIELD(SuggestionRating, reason), CADRO_JSON_FIELD(SuggestionRating, saved)};
    }
};

} // namespace cadro

template <>
struct cadro::json::EnumStrings<cadro::SuggestionRating::Rating> {
    static constexpr std::array values{std::pair{SuggestionRating::Rating::Up, "up"},
                                       std::pair{SuggestionRating::Rating::Down, "down"},
                                       std::pair{SuggestionRating::Rating::Clear, "clear"}};
};

inline std::optional<cadro::SuggestionRating::Rating> cadro::SuggestionRating::ratingFromText(const QString &text)
{
    auto rating = json::decodeValue<Rating>(QJsonValue(text));
    return rating ? std::optional(*rating) : std::nullopt;
}
