#pragma once

#include "CadroCore/json/JsonCodec.h"
#include "CadroCore/live/LiveSummary.h"

#include <QString>
#include <optional>

namespace cadro {

// The answer of the session end call.
struct SessionEndResult {
    QString endedAt; // the server's text, never parsed
    qint64 durationSeconds = 0;
    std::optional<LiveSummary> summary; // none when missing, unreadable or empty
    bool realtimeFinalized = false;

    friend bool operator==(const SessionEndResult &, const SessionEndResult &) = default;

    static constexpr auto jsonReading = json::Reading::Lenient;
    static auto jsonFields()
    {
        return std::tuple{CADRO_JSON_FIELD(SessionEndResult, endedAt),
                          CADRO_JSON_FIELD(SessionEndResult, durationSeconds),
                          CADRO_JSON_FIELD(SessionEndResult, summary),
                          CADRO_JSON_FIELD(SessionEndResult, realtimeFinalized)};
    }
    static bool jsonFinishReading(SessionEndResult &result)
    {
        if (result.summary && result.summary->isEmpty())
            result.summary.reset();
        return true;
    }
};

} // namespace cadro
