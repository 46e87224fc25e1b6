/*
 * Checks how text frames become practice events, along with the two rules that audio frames lean
 * on: format names turned into MIME types, and strict base64. Parsing has three outcomes that the
 * tests keep apart: a failure when the text is no JSON object, a success without an event when the
 * object isn't a usable one, and a success with an event. The MIME and base64 functions are also
 * tested directly, with more inputs than the frames cover.
 */
#include "CadroCore/practice/PracticeEvent.h"
#include "CadroCore/practice/PracticeMimeType.h"
#include "CadroCore/practice/StrictBase64.h"
#include "tests/support/QtPrinters.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace cadro;

namespace {

using Event = PracticeEvent;

// Both a failed parse and a frame without an event come back as std::nullopt, but the failed parse
// also fails the test. The expectation doesn't stop the test, so the result is checked again
// before it is read.
std::optional<PracticeEvent> parsed(const char *frame)
{
    auto r = PracticeEvent::parse(QString::fromUtf8(frame));
    EXPECT_TRUE(r.hasValue()) << frame;
    return r ? *r : std::nullopt;
}

TEST(PracticeEvent, FramesBecomeEvents)
{
    struct Case {
        const char *frame;
        std::optional<PracticeEvent> event;
    };
    // A missing field and one of the wrong type get the same default: speaker "2" is no speaker,
    // is_final "true" is false. Snake and camel case names are both read, and a MIME type wins
    // over audio_format. Sample rate and channels fall back to 24000 and 1 unless they are
    // positive whole numbers that fit. 4294983296 is 2^32 + 16000, so cutting it to 32 bits would
    // pass it off as 16000; the row expects 24000. The audio_chunk bytes give their length because
    // they contain zeros.
    const Case cases[] = {
        {R"({"type":"status","status":"listening"})", Event{Event::Status{"listening"}}},
        {R"({"type":"status"})", Event{Event::Status{""}}},
        {R"({"type":"status","status":" Stopped "})", Event{Event::Status{" Stopped "}}},
        {R"({"type":"transcript","text":"Hi","is_final":true,"speaker":2})", Event{Event::Transcript{"Hi", true, 2}}},
        {R"({"type":"transcript","text":"Hi","isFinal":true})", Event{Event::Transcript{"Hi", true, std::nullopt}}},
        {R"({"type":"transcript","text":"x","speaker":"2"})", Event{Event::Transcript{"x", false, std::nullopt}}},
        {R"({"type":"transcript","is_final":"true"})", Event{Event::Transcript{"", false, std::nullopt}}},
        {R"({"type":"error","stage":"tts","message":"m","recoverable":true,"x":1})",
         Event{Event::Error{"tts", "m", true}}},
        {R"({"type":"error"})", Event{Event::Error{"", "", false}}},
        {R"({"type":"audio","audio":"QUJD","mime_type":"audio/webm","audio_format":"wav"})",
         Event{Event::Audio{"ABC", "audio/webm"}}},
        {R"({"type":"audio","audio":"QUJD","audio_format":"OPUS"})", Event{Event::Audio{"ABC", "audio/ogg"}}},
        {R"({"type":"audio","audio":"QUJD","mimeType":""})", Event{Event::Audio{"ABC", "audio/mpeg"}}},
        {R"({"type":"audio","audio":"QUJD","audio_format":" wav"})", Event{Event::Audio{"ABC", "audio/mpeg"}}},
        {R"({"type":"audio_start"})", Event{Event::AudioStart{24000, 1}}},
        {R"({"type":"audio_start","sample_rate":16000,"num_channels":2})", Event{Event::AudioStart{16000, 2}}},
        {R"({"type":"audio_start","sampleRate":0,"numChannels":0})", Event{Event::AudioStart{24000, 1}}},
        {R"({"type":"audio_start","sample_rate":-8000,"num_channels":1.5})", Event{Event::AudioStart{24000, 1}}},
        {R"({"type":"audio_start","sample_rate":4294983296,"num_channels":"2"})", Event{Event::AudioStart{24000, 1}}},
        {R"({"type":"audio_chunk","audio":"AAD/fw=="})", Event{Event::AudioChunk{QByteArray("\x00\x00\xff\x7f", 4)}}},
        {R"({"type":"audio_end","audio":"junk"})", Event{Event::AudioEnd{}}},
        // Names are exact.
        {R"({"type":"Status","status":"listening"})", std::nullopt},
        {R"({"type":"audio-start"})", std::nullopt},
        {R"({"type":"AUDIO_END"})", std::nullopt},
        {R"({"type":""})", std::nullopt},
        {R"({"type":7})", std::nullopt},
        {R"({"status":"listening"})", std::nullopt},
        {R"({"type":"stop"})", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.frame);
        EXPECT_EQ(parsed(c.frame), c.event);
    }
}

// Bad audio drops the event, but the frame still parses. An empty "audio" is dropped too, although
// the decoder itself accepts empty text.
TEST(PracticeEvent, AudioThatIsNotStrictBase64IsNoEvent)
{
    for (const char *type : {"audio", "audio_chunk"}) {
        // In the raw string the \n is a JSON escape, so the decoder sees a real line break. The
        // empty entry stands for a frame with no audio field.
        for (const char *audio : {R"("audio":"QQ")", R"("audio":"")", R"("audio":"QU\nJD")", R"("audio":"QUJD ")",
                                  R"("audio":"QU*D")", R"("audio":"-_-_")", R"("audio":null)", R"("audio":12)", "",
                                  R"("audio":"Q===")", R"("audio":"=QUJ")", R"("audio":"QQ==QUJD")"}) {
            // The comma is left out together with the field, since a trailing comma would make the
            // JSON invalid and the parse would fail instead of giving no event.
            const QByteArray frame = QByteArray(R"({"type":")") + type + "\"" + (*audio ? "," : "") + audio + "}";
            SCOPED_TRACE(frame.toStdString());
            EXPECT_EQ(parsed(frame.constData()), std::nullopt);
        }
    }
}

// Valid JSON isn't enough: an array fails even when it holds a good event. An object of unknown
// type, by contrast, parses and gives no event.
TEST(PracticeEvent, FramesThatAreNotObjectsFail)
{
    for (const char *frame : {"hello", "[]", R"([{"type":"audio_end"}])", "42", R"("status")", "", "{", "null"})
        EXPECT_FALSE(PracticeEvent::parse(QString::fromUtf8(frame)).hasValue()) << frame;
}

// Six events go in and five remain, because only the two "a" chunks are equal. If equal events
// hashed differently, the set could keep both. A status and a chunk with the same content stay
// apart, as do a missing speaker and speaker 0.
TEST(PracticeEvent, EqualEventsHashEqually)
{
    const QSet<PracticeEvent> events{Event{Event::AudioChunk{"a"}}, Event{Event::AudioChunk{"a"}},
                                     Event{Event::AudioChunk{"b"}}, Event{Event::Status{"a"}},
                                     Event{Event::Transcript{"a", false, std::nullopt}},
                                     Event{Event::Transcript{"a", false, 0}}};
    EXPECT_EQ(events.size(), 5);
}

// Case is ignored but spaces are not, so "WAV" matches and " wav" doesn't. Whatever isn't
// recognised, "webm" and the empty name included, becomes audio/mpeg.
TEST(PracticeMimeType, FormatNames)
{
    const std::pair<const char *, const char *> cases[] = {
        {"wav", "audio/wav"},   {"WAV", "audio/wav"},   {"ogg", "audio/ogg"},   {"OPUS", "audio/ogg"},
        {"Opus", "audio/ogg"},  {"pcm", "audio/pcm"},   {"mp3", "audio/mpeg"},  {"", "audio/mpeg"},
        {" wav", "audio/mpeg"}, {"wav ", "audio/mpeg"}, {"webm", "audio/mpeg"},
    };
    for (const auto &[format, mime] : cases)
        EXPECT_EQ(practiceMimeType(format), mime) << format;
}

TEST(StrictBase64, AcceptsOnlyCanonicalText)
{
    // Empty text is valid and gives no bytes, which differs from std::nullopt. Padding is required
    // and may stand only at the end: "QQ==" is "A", while "QQ" and "QQ==QQ==" are refused. "-_-_"
    // is the URL alphabet's spelling of "+/+/" and is refused as well. The last row is four
    // characters once read as UTF-8, so a check of the length alone would let it through.
    const std::pair<const char *, std::optional<QByteArray>> cases[] = {
        {"", QByteArray()},
        {"QQ==", QByteArray("A")},
        {"QUI=", QByteArray("AB")},
        {"QUJD", QByteArray("ABC")},
        {"+/+/", QByteArray("\xfb\xff\xbf", 3)},
        {"QQ", std::nullopt},
        {"QUI", std::nullopt},
        {"Q", std::nullopt},
        {"====", std::nullopt},
        {"Q===", std::nullopt},
        {"QQ=A", std::nullopt},
        {"QQ==QQ==", std::nullopt},
        {"QU JD", std::nullopt},
        {"QUJD\n", std::nullopt},
        {"QU\r\nJD", std::nullopt},
        {"-_-_", std::nullopt},
        {"QUJ\xC3\xA9", std::nullopt},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(decodeStrictBase64(QString::fromUtf8(text)), expected) << text;
}

} // namespace
