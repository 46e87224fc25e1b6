#pragma once

#include "CadroCore/api/TolerantDate.h"
#include "CadroCore/common/ViewValue.h"
#include "CadroCore/json/JsonCodec.h"
#include "CadroCore/json/RecordHash.h"

#include <QDateTime>
#include <QString>
#include <QObject>
#include <optional>

namespace cadro {

// One signal of a past meeting as the service stored it. Its identity is `id`, which a
// vote on it sends back (SuggestionRating).
struct HistorySignal {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id FINAL)
    Q_PROPERTY(QString suggestion MEMBER suggestion FINAL)
    Q_PROPERTY(QString context MEMBER context FINAL)
    Q_PROPERTY(QString vote READ voteText FINAL)
    Q_PROPERTY(bool saved MEMBER saved FINAL)
    Q_PROPERTY(QVariant createdAt READ createdAtValue FINAL)
    Q_PROPERTY(QString signalType MEMBER signalType FINAL)

public:
    QString id;
    QString suggestion; // the text the user was shown
    QString context;
    std::optional<QString> vote; // the raw text of an earlier vote, as sent
    bool saved = false;
    std::optional<QDateTime> createdAt;
    QString signalType = QStringLiteral("suggestion"); // a present text, "" included, stays
    // What views read of the optional members.
    QString voteText() const { return vote.value_or(QString()); }
    QVariant createdAtValue() const { return viewValue(createdAt); }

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
