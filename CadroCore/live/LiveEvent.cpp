#include "CadroCore/live/LiveEvent.h"

#include "CadroCore/common/DecimalInteger.h"

#include <QJsonObject>

namespace cadro {

namespace {

// The signal's "id" is text, or an integer written in decimal digits; anything else
// reads as "" so that the session gives the signal an id of its own.
struct SignalID {
    QString text;
};

} // namespace
} // namespace cadro

template <>
struct cadro::json::Coder<cadro::SignalID> {
    static std::optional<QByteArray> encode(const cadro::SignalID &id, const WriteOptions &)
    {
        return writer::string(id.text);
    }
    static bool decode(const QJsonValue &v, cadro::SignalID &out, QString *error)
    {
        if (v.isString()) {
            out.text = v.toString();
            return true;
        }
        qint64 number = 0;
        if (!Coder<qint64>::decode(v, number, error))
            return false;
        out.text = QString::number(number);
        return true;
    }
};

namespace cadro {
namespace {

struct Envelope {
    std::optional<QString> type;
    static constexpr auto jsonReading = json::Reading::Lenient;
    static auto jsonFields() { return std::tuple{CADRO_JSON_FIELD(Envelope, type)}; }
};

struct StatusPayload {
    QString status;
    static constexpr auto jsonReading = json::Reading::Lenient;
    static auto jsonFields() { return std::tuple{CADRO_JSON_FIELD(StatusPayload, status)}; }
};

struct TranscriptPayload {
    QString text;
    bool isFinal = false;
    std::optional<qint64> speaker;
    static constexpr auto jsonReading = json::Reading::Lenient;
    static auto jsonFields()
    {
        return std::tuple{CADRO_JSON_FIELD(TranscriptPayload, text), CADRO_JSON_FIELD(TranscriptPayload, isFinal),
                          CADRO_JSON_FIELD(TranscriptPayload, speaker)};
    }
};

// The signal's keys sit at the top level of the message, beside "type".
struct SignalPayload {
    SignalID id;
    QString signalType;
    QString suggestion;
    QString suggestedWording;
    LiveSignal::DisplayVariant displayVariant = LiveSignal::DisplayVariant::Action;
    QString context;
    std::optional<qint64> transcriptIndex;
    std::optional<SignalTiming> timing; // SignalTiming refuses a tag it cannot echo
    static constexpr auto jsonReading = json::Reading::Lenient;
    static auto jsonFields()
    {
        return std::tuple{CADRO_JSON_FIELD(SignalPayload, id),
                          CADRO_JSON_FIELD(SignalPayload, signalType),
                          CADRO_JSON_FIELD(SignalPayload, suggestion),
                          CADRO_JSON_FIELD(SignalPayload, suggestedWording),
                          CADRO_JSON_FIELD(SignalPayload, displayVariant),
                          CADRO_JSON_FIELD(SignalPayload, context),
                          CADRO_JSON_FIELD(SignalPayload, transcriptIndex),
                          CADRO_JSON_FIELD(SignalPayload, timing)};
    }

    static LiveSignal decode(const QJsonValue &message)
    {
        const SignalPayload p = json::decodeValue<SignalPayload>(message).valueOr(SignalPayload{});
        return LiveSignal{p.id.text,    p.signalType,      p.suggestion, p.suggestedWording, p.displayVariant,
                          p.context,    p.transcriptIndex, p.timing,     0,                  0};
    }
};

struct SummaryPayload {
    LiveSummary summary;
    static constexpr auto jsonReading = json::Reading::Lenient;
    static auto jsonFields() { return std::tuple{CADRO_JSON_FIELD(SummaryPayload, summary)}; }
};

// "map" holds text values under decimal keys. A map with any value that is not text is
// dropped whole; keys that are not decimal integers are skipped one by one.
struct SpeakerMapPayload {
    QMap<QString, QString> map;
    static constexpr auto jsonReading = json::Reading::Lenient;
    static auto jsonFields() { return std::tuple{CADRO_JSON_FIELD(SpeakerMapPayload, map)}; }

    static QMap<qint64, QString> decode(const QJsonValue &message)
    {
        const SpeakerMapPayload p = json::decodeValue<SpeakerMapPayload>(message).valueOr(SpeakerMapPayload{});
        QMap<qint64, QString> names;
        // Keys that name the same number ("1", "+1", "01"): the last in key order wins.
        for (auto it = p.map.cbegin(); it != p.map.cend(); ++it)
            if (const auto speaker = parseDecimalInteger(it.key()))
                names.insert(*speaker, it.value());
        return names;
    }
};

template <class T>
T decodeLenient(const QJsonValue &message)
{
    // A lenient record only fails when the value is not an object, which parse has
    // already ruled out.
    return json::decodeValue<T>(message).valueOr(T{});
}

} // namespace

Expected<std::optional<LiveEvent>, LiveEvent::ParseError> LiveEvent::parse(const QString &text)
{
    auto parsed = json::parse(text.toUtf8());
    if (!parsed)
        return Unexpected{ParseError{parsed.error()}};
    const QJsonValue &message = *parsed;
    if (!message.isObject())
        return Unexpected{ParseError{QStringLiteral("not a JSON object")}};

    const std::optional<QString> type = decodeLenient<Envelope>(message).type;
    if (!type)
        return std::optional<LiveEvent>{};

    if (*type == u"status")
        return std::optional{LiveEvent{Status{decodeLenient<StatusPayload>(message).status}}};
    if (*type == u"transcript") {
        auto p = decodeLenient<TranscriptPayload>(message);
        return std::optional{LiveEvent{Transcript{std::move(p.text), p.isFinal, p.speaker}}};
    }
    if (*type == u"signal")
        return std::optional{LiveEvent{Signal{SignalPayload::decode(message)}}};
    if (*type == u"summary")
        return std::optional{LiveEvent{Summary{decodeLenient<SummaryPayload>(message).summary}}};
    if (*type == u"language")
        return std::optional{LiveEvent{Language{decodeLenient<LanguageState>(message)}}};
    if (*type == u"speaker_map")
        return std::optional{LiveEvent{SpeakerMap{SpeakerMapPayload::decode(message)}}};
    return std::optional<LiveEvent>{};
}

} // namespace cadro
