#pragma once

#include "CadroCore/json/JsonCodec.h"

#include <QString>

namespace cadro {

// The server's timing tag of a suggestion, echoed back when the suggestion is shown.
struct SignalTiming {
    qint64 version = 0;
    QString correlationId;

    // Longest correlation id we hold, in characters as a reader sees them.
    static constexpr qsizetype maxCorrelationIdLength = 128;

    friend bool operator==(const SignalTiming &, const SignalTiming &) = default;

    static constexpr auto jsonReading = json::Reading::Lenient;
    static auto jsonFields()
    {
        return std::tuple{CADRO_JSON_FIELD(SignalTiming, version), CADRO_JSON_FIELD(SignalTiming, correlationId)};
    }
    // Only version 1 with a correlation id of 1 to 128 characters is a tag we can echo;
    // anything else reads as no timing at all.
    static bool jsonFinishReading(SignalTiming &timing);
};

} // namespace cadro
