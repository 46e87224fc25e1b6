#pragma once

#include "CadroCore/json/JsonCodec.h"
#include "CadroCore/live/LiveSummary.h"

#include <QString>
#include <optional>

namespace cadro {

// The answer of the session end call. Views read it as a value; an absent summary reads
// as an empty one there.
struct SessionEndResult {
    Q_GADGET
    Q_PROPERTY(QString endedAt MEMBER endedAt FINAL)
    Q_PROPERTY(qint64 durationSeconds MEMBER durationSeconds FINAL)
    Q_PROPERTY(cadro::LiveSummary summary READ summaryOrEmpty FINAL)
    Q_PROPERTY(bool realtimeFinalized MEMBER realtimeFinalized FINAL)

public:
    QString endedAt; // the server's text, never parsed
    qint64 durationSeconds = 0;
    std::optional<LiveSummary> summary; // none when missing, unreadable or empty
    bool realtimeFinalized = false;

    LiveSummary summaryOrEmpty() const { return summary.value_or(LiveSummary()); }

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
