#pragma once

#include "CadroCore/api/TolerantDate.h"
#include "CadroCore/json/JsonCodec.h"
#include "CadroCore/json/RecordHash.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace cadro {

// One signal of a past meeting as the service stored it. Its identity is `id`, which a
// vote on it sends back (SuggestionRating).
struct HistorySignal {
    QString id;
    QString suggestion; // the text the user was shown
    QString context;
    std::optional<QString> vote; // the raw text of an earlier vote, as sent
    bool saved = false;
    std::optional<QDateTime> createdAt;
    QString signalType = QStringLiteral("suggestion"); // a present text, "" included, stays

    friend bool operator==(const HistorySignal &, const HistorySignal &) = default;
    friend size_t qHash(const HistorySignal &s, size_t seed = 0) { return json::hashRecord(s, seed); }

    static constexpr auto jsonReading = json::Reading::Lenient;
    static auto jsonFields()
    {
        return std::tuple{CADRO_JSON_FIELD(HistorySignal, id),         CADRO_JSON_FIELD(HistorySignal, suggestion),
                          CADRO_JSON_FIELD(HistorySignal, context),    CADRO_JSON_FIELD(HistorySignal, vote),
                          CADRO_JSON_FIELD(HistorySignal, saved),      CADRO_JSON_FIELD(HistorySignal, createdAt),
                          CADRO_JSON_FIELD(HistorySignal, signalType)};
    }
};

} // namespace cadro
