#pragma once

#include "CadroCore/common/Expected.h"
#include "CadroCore/json/JsonCodec.h"

#include <QByteArray>
#include <QHashFunctions>
#include <QString>
#include <optional>
#include <variant>

namespace cadro {

// One decoded text frame of the practice socket. Texts stay exactly as received; what an
// event means for the call is the session's business.
struct PracticeEvent {
    struct Status {
        QString status; // a PracticeStatus word, "stopped", or anything else the server sent
        friend bool operator==(const Status &, const Status &) = default;
    };
    struct Transcript {
        QString text;
        bool isFinal = false;
        std::optional<qint64> speaker; // 2 is the buyer
        friend bool operator==(const Transcript &, const Transcript &) = default;
    };
    struct Error {
        QString stage;
        QString message;
        bool recoverable = false;
        friend bool operator==(const Error &, const Error &) = default;
    };
    // One complete encoded clip of the buyer's voice.
    struct Audio {
        QByteArray bytes;
        QString mimeType;
        friend bool operator==(const Audio &, const Audio &) = default;
    };
    // The buyer's voice begins as a PCM stream of this format.
    struct AudioStart {
        int sampleRate = 24000;
        int channels = 1;
        friend bool operator==(const AudioStart &, const AudioStart &) = default;
    };
    // The next piece of the stream: signed 16-bit little-endian samples, interleaved.
    struct AudioChunk {
        QByteArray bytes;
        friend bool operator==(const AudioChunk &, const AudioChunk &) = default;
    };
    struct AudioEnd {
        friend bool operator==(const AudioEnd &, const AudioEnd &) = default;
    };

    using Value = std::variant<Status, Transcript, Error, Audio, AudioStart, AudioChunk, AudioEnd>;
    Value value;

    friend bool operator==(const PracticeEvent &, const PracticeEvent &) = default;
    friend size_t qHash(const PracticeEvent &event, size_t seed = 0) { return hashValue(event, seed); }
    static size_t hashValue(const PracticeEvent &event, size_t seed);

    // The flat envelope every frame is read into: the keys of all event types share one
    // level. Read leniently, field by field; a sample rate or channel count below 1 is none.
    struct Payload {
        QString type;
        QString status;
        QString text;
        bool isFinal = false;
        std::optional<qint64> speaker;
        QString stage;
        QString message;
        bool recoverable = false;
        QString audio; // Base64
        QString mimeType;
        QString audioFormat;
        std::optional<int> sampleRate; // beyond int: absent, as the sink takes an int
        std::optional<int> numChannels;

        static constexpr auto jsonReading = json::Reading::Lenient;
        static auto jsonFields()
        {
            return std::tuple{CADRO_JSON_FIELD(Payload, type),        CADRO_JSON_FIELD(Payload, status),
                              CADRO_JSON_FIELD(Payload, text),        CADRO_JSON_FIELD(Payload, isFinal),
                              CADRO_JSON_FIELD(Payload, speaker),     CADRO_JSON_FIELD(Payload, stage),
                              CADRO_JSON_FIELD(Payload, message),     CADRO_JSON_FIELD(Payload, recoverable),
                              CADRO_JSON_FIELD(Payload, audio),       CADRO_JSON_FIELD(Payload, mimeType),
                              CADRO_JSON_FIELD(Payload, audioFormat), CADRO_JSON_FIELD(Payload, sampleRate),
                              CADRO_JSON_FIELD(Payload, numChannels)};
        }
        static bool jsonFinishReading(Payload &payload);
    };

    // The frame was not a JSON object; carries the decoder's description.
    struct ParseError {
        QString message;
    };

    // Decodes one text frame. No event for a type other than "status", "transcript",
    // "error", "audio", "audio_start", "audio_chunk" and "audio_end" (compared exactly), and
    // for audio that is not strict Base64 or decodes to nothing. Only a frame that is not a
    // JSON object fails.
    static Expected<std::optional<PracticeEvent>, ParseError> parse(const QString &frame);
};

} // namespace cadro
