#pragma once

#include "CadroCore/common/Expected.h"
#include "CadroCore/live/LanguageState.h"
#include "CadroCore/live/LiveSignal.h"
#include "CadroCore/live/LiveSummary.h"

#include <QMap>
#include <QString>
#include <optional>
#include <variant>

namespace cadro {

// One decoded message of the live server.
struct LiveEvent {
    struct Status {
        QString text;
        friend bool operator==(const Status &, const Status &) = default;
    };
    struct Transcript {
        QString text;
        bool isFinal = false;
        std::optional<qint64> speaker;
        friend bool operator==(const Transcript &, const Transcript &) = default;
    };
    struct Signal {
        LiveSignal signal;
        friend bool operator==(const Signal &, const Signal &) = default;
    };
    struct Summary {
        LiveSummary summary;
        friend bool operator==(const Summary &, const Summary &) = default;
    };
    struct Language {
        LanguageState state;
        friend bool operator==(const Language &, const Language &) = default;
    };
    struct SpeakerMap {
        QMap<qint64, QString> names;
        friend bool operator==(const SpeakerMap &, const SpeakerMap &) = default;
    };

    using Payload = std::variant<Status, Transcript, Signal, Summary, Language, SpeakerMap>;
    Payload payload;

    friend bool operator==(const LiveEvent &, const LiveEvent &) = default;

    // The text was not a JSON object.
    struct ParseError {
        QString message;
    };

    // Decodes one text message. No event when "type" is missing, not text, or none of
    // "status", "transcript", "signal", "summary", "language", "speaker_map" (compared
    // exactly). Every other key falls back to its default on its own; only text that is
    // not a JSON object fails.
    static Expected<std::optional<LiveEvent>, ParseError> parse(const QString &text);
};

} // namespace cadro
