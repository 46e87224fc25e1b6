#pragma once

#include "CadroCore/json/JsonCodec.h"
#include "CadroCore/live/SignalTiming.h"

#include <QString>
#include <QStringView>
#include <QVariant>
#include <optional>

namespace cadro {

// One suggestion or signal of a live session. Its identity is `id`. It is read from a
// "signal" event (see LiveEvent) and never written. Views read it as a value; a missing
// transcript index is undefined there, and the timing tag stays with the engine.
struct LiveSignal {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id FINAL)
    Q_PROPERTY(QString signalType MEMBER signalType FINAL)
    Q_PROPERTY(QString suggestion MEMBER suggestion FINAL)
    Q_PROPERTY(QString suggestedWording MEMBER suggestedWording FINAL)
    Q_PROPERTY(DisplayVariant displayVariant MEMBER displayVariant FINAL)
    Q_PROPERTY(QString context MEMBER context FINAL)
    Q_PROPERTY(QVariant transcriptIndex READ transcriptIndexValue FINAL)
    Q_PROPERTY(qint64 offsetMs MEMBER offsetMs FINAL)
    Q_PROPERTY(qint64 anchor MEMBER anchor FINAL)

public:
    // How a suggestion card shows its text.
    enum class DisplayVariant { Action, Wording };
    Q_ENUM(DisplayVariant)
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

    QVariant transcriptIndexValue() const { return transcriptIndex ? QVariant(*transcriptIndex) : QVariant(); }

    friend bool operator==(const LiveSignal &, const LiveSignal &) = default;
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
