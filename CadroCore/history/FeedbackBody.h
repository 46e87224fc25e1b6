#pragma once

#include "CadroCore/json/JsonCodec.h"

#include <QString>

namespace cadro {

// The body of the feedback call; all four members are always written.
struct FeedbackBody {
    QString mode; // the meeting's mode id
    QString quality;
    QString outcome;
    bool skipped = false;

    static constexpr auto jsonReading = json::Reading::Lenient;
    static auto jsonFields()
    {
        return std::tuple{CADRO_JSON_FIELD(FeedbackBody, mode), CADRO_JSON_FIELD(FeedbackBody, quality),
                          CADRO_JSON_FIELD(FeedbackBody, outcome), CADRO_JSON_FIELD(FeedbackBody, skipped)};
    }
};

} // namespace cadro
