#pragma once

#include "CadroCore/json/JsonCodec.h"
#include "CadroCore/live/SignalTiming.h"

#include <QString>
#include <QStringView>
#include <optional>

namespace cadro {

// One suggestion or signal of a live session. Its identity is `id`. It is read from a
// "signal" event (see LiveEvent) and never written.
struct LiveSignal {
    // How a suggestion card shows its text.
    enum class DisplayVariant { Action, Wording };
    // Exact, case-sensitive match of "action" or "wording".
    static std::optional<DisplayVariant> displayVariantFromRaw(QStringView raw);

    QString id;
    QString signalType;
    QString suggestion;
    QString suggestedWording;
    DisplayVariant displayVariant = DisplayVariant::Action;
    QString context;
    std::optional<qint64> transcriptIndex; // 1-based final transcript line it refers to
    std::optional<SignalTiming> timing;
    // Set by the session when it takes the signal in; 0 when read.
    qint64 offsetMs = 0;
    qint64 anchor = 0;

    friend bool operator==(const LiveSignal &, const LiveSignal &) = default;

    // Only for handing signals to views (json::WriteOptions::fieldNameKeys); the wire
    // form is read by LiveEvent, which has rules of its own for "id".
    static constexpr auto jsonReading = json::Reading::Lenient;
    static auto jsonFields()
    {
        return std::tuple{CADRO_JSON_FIELD(LiveSignal, id),         CADRO_JSON_FIELD(LiveSignal, signalType),
                          CADRO_JSON_FIELD(LiveSignal, suggestion), CADRO_JSON_FIELD(LiveSignal, suggestedWording),
                          CADRO_JSON_FIELD(LiveSignal, displayVariant), CADRO_JSON_FIELD(LiveSignal, context),
                          CADRO_JSON_FIELD(LiveSignal, transcriptIndex), CADRO_JSON_FIELD(LiveSignal, timing),
                          CADRO_JSON_FIELD(LiveSignal, offsetMs),   CADRO_JSON_FIELD(LiveSignal, anchor)};
    }
};

} // namespace cadro

template <>
struct cadro::json::EnumStrings<cadro::LiveSignal::DisplayVariant> {
    static constexpr std::array values{std::pair{cadro::LiveSignal::DisplayVariant::Action, "action"},
                                       std::pair{cadro::LiveSignal::DisplayVariant::Wording, "wording"}};
};

inline std::optional<cadro::LiveSignal::DisplayVariant> cadro::LiveSignal::displayVariantFromRaw(QStringView raw)
{
    for (const auto &[value, wire] : json::EnumStrings<DisplayVariant>::values)
        if (raw == QLatin1StringView(wire))
            return value;
    return std::nullopt;
}
