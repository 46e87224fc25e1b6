#pragma once

#include "CadroCore/json/JsonCodec.h"
#include "CadroCore/json/RecordHash.h"

namespace cadro {

// The answer of the feedback call. The last meeting counts as reviewed unless the answer
// says false in so many words: absent, null or any other value reads as true.
struct FeedbackResult {
    bool lastSessionReviewed = true;
    bool sessionOutcomeSaved = false;
    bool coachingProfileUpdated = false;

    friend bool operator==(const FeedbackResult &, const FeedbackResult &) = default;
    friend size_t qHash(const FeedbackResult &r, size_t seed = 0) { return json::hashRecord(r, seed); }

    static constexpr auto jsonReading = json::Reading::Lenient;
    static auto jsonFields()
    {
        return std::tuple{CADRO_JSON_FIELD(FeedbackResult, lastSessionReviewed),
                          CADRO_JSON_FIELD(FeedbackResult, sessionOutcomeSaved),
                          CADRO_JSON_FIELD(FeedbackResult, coachingProfileUpdated)};
    }
};

} // namespace cadro
