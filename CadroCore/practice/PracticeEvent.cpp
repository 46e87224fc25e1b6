/*
 * Turns one text frame of the practice socket into a typed event. The frame is first decoded into
 * the flat Payload, whose finishing hook clears unusable stream formats; the type word then picks
 * the variant alternative to build from its fields. A frame ends in one of three ways: a parse
 * error, an empty optional, or an event.
 */
#include "CadroCore/practice/PracticeEvent.h"

#include "CadroCore/practice/PracticeMimeType.h"
#include "CadroCore/practice/StrictBase64.h"

namespace cadro {

namespace {

// Audio that is not strict Base64, or that holds no bytes, is no audio at all.
std::optional<QByteArray> audioBytes(const QString &base64)
{
    auto bytes = decodeStrictBase64(base64);
    if (!bytes || bytes->isEmpty())
        return std::nullopt;
    return bytes;
}

template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

} // namespace

bool PracticeEvent::Payload::jsonFinishReading(Payload &payload)
{
    // Clearing the value rather than failing keeps the frame: a sampleRate of 0 becomes absent
    // here, and parse() then reports an audio_start at 24000.
    if (payload.sampleRate && *payload.sampleRate < 1)
        payload.sampleRate.reset();
    if (payload.numChannels && *payload.numChannels < 1)
        payload.numChannels.reset();
    return true;
}

Expected<std::optional<PracticeEvent>, PracticeEvent::ParseError> PracticeEvent::parse(const QString &frame)
{
    auto read = json::decode<Payload>(frame.toUtf8());
    if (!read)
        return Unexpected{ParseError{read.error().message}};
    // The branches move texts out of this payload, so each matching branch returns before they
    // could be read again.
    Payload &p = *read;
    using Result = std::optional<PracticeEvent>;

    if (p.type == u"status")
        return Result{PracticeEvent{Status{std::move(p.status)}}};
    if (p.type == u"transcript")
        return Result{PracticeEvent{Transcript{std::move(p.text), p.isFinal, p.speaker}}};
    if (p.type == u"error")
        return Result{PracticeEvent{Error{std::move(p.stage), std::move(p.message), p.recoverable}}};
    if (p.type == u"audio") {
        auto bytes = audioBytes(p.audio);
        if (!bytes)
            return Result{};
        // A MIME type sent by the server wins over audioFormat; with both empty the clip is
        // labelled audio/mpeg.
        QString mime = p.mimeType.isEmpty() ? practiceMimeType(p.audioFormat) : std::move(p.mimeType);
        return Result{PracticeEvent{Audio{std::move(*bytes), std::move(mime)}}};
    }
    if (p.type == u"audio_start")
        return Result{PracticeEvent{AudioStart{p.sampleRate.value_or(24000), p.numChannels.value_or(1)}}};
    if (p.type == u"audio_chunk") {
        auto bytes = audioBytes(p.audio);
        if (!bytes)
            return Result{};
        return Result{PracticeEvent{AudioChunk{std::move(*bytes)}}};
    }
    if (p.type == u"audio_end")
        return Result{PracticeEvent{AudioEnd{}}};
    return Result{};
}

size_t PracticeEvent::hashValue(const PracticeEvent &event, size_t seed)
{
    // The index goes in first because alternatives can hold equal data: Audio and AudioChunk both
    // carry bytes, and AudioEnd adds nothing of its own.
    seed = qHashMulti(seed, event.value.index());
    return std::visit(
        Overloaded{
            [seed](const PracticeEvent::Status &e) { return qHashMulti(seed, e.status); },
            [seed](const PracticeEvent::Transcript &e) {
                // The has_value() flag keeps an absent speaker apart from speaker 0, since
                // value_or(0) gives 0 for both.
                return qHashMulti(seed, e.text, e.isFinal, e.speaker.has_value(), e.speaker.value_or(0));
            },
            [seed](const PracticeEvent::Error &e) { return qHashMulti(seed, e.stage, e.message, e.recoverable); },
            [seed](const PracticeEvent::Audio &e) { return qHashMulti(seed, e.bytes, e.mimeType); },
            [seed](const PracticeEvent::AudioStart &e) { return qHashMulti(seed, e.sampleRate, e.channels); },
            [seed](const PracticeEvent::AudioChunk &e) { return qHashMulti(seed, e.bytes); },
            [seed](const PracticeEvent::AudioEnd &) { return seed; },
        },
        event.value);
}

} // namespace cadro
