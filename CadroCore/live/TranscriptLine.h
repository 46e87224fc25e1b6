#pragma once

#include "CadroCore/json/JsonCodec.h"

#include <QString>
#include <optional>

namespace cadro {

// One final line of the live transcript; its identity is `sequence`. Only ever written
// (in the body of the session end call).
struct TranscriptLine {
    qint64 sequence = 0; // 1-based position among the session's final lines
    std::optional<qint64> speaker;
    QString text;
    qint64 offsetMs = 0; // from the start of the live phase

    friend bool operator==(const TranscriptLine &, const TranscriptLine &) = default;

    static constexpr auto jsonReading = json::Reading::Lenient;
    static auto jsonFields()
    {
        return std::tuple{CADRO_JSON_FIELD(TranscriptLine, sequence), CADRO_JSON_FIELD(TranscriptLine, speaker),
                          CADRO_JSON_FIELD(TranscriptLine, text), CADRO_JSON_FIELD(TranscriptLine, offsetMs)};
    }
};

} // namespace cadro
