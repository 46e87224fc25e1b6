/*
 * Checks how the text of one live message becomes a typed event. A table pairs JSON texts with the
 * event each should give, and one parameterised body parses the text and compares whole values.
 * Parsing has three outcomes: an error for text that is not a JSON object, a success holding
 * nothing for a type it does not know, and an event whose missing or mistyped fields fall back to
 * defaults. Two plain tests after the table cover the error outcome and a very long field.
 */
#include "CadroCore/live/LiveEvent.h"

#include <gtest/gtest.h>

using namespace cadro;
using DV = LiveSignal::DisplayVariant;

namespace {

LiveEvent signalEvent(LiveSignal s)
{
    return LiveEvent{LiveEvent::Signal{std::move(s)}};
}

// Leaves the fields other than id and timing at their defaults, so a case built on it also proves
// that nothing else got through: signal_capital_variant expects the default display variant, and
// timing_129 a signal without timing.
LiveSignal signalWith(QString id, std::optional<SignalTiming> timing = std::nullopt)
{
    LiveSignal s;
    s.id = std::move(id);
    s.timing = std::move(timing);
    return s;
}

// An empty expected means that parsing succeeds and finds no event, as with {"type":"pong"}. Texts
// that make parsing fail cannot be listed here, because the test body requires a value.
struct ParseCase {
    // Becomes the suffix of the test name, so it has to be unique in the table and made of
    // letters, digits and underscores.
    const char *name;
    QString text;
    std::optional<LiveEvent> expected;
};

// GoogleTest finds this by argument-dependent lookup; a failure then shows the case name instead
// of a dump of the struct's bytes.
void PrintTo(const ParseCase &c, std::ostream *os)
{
    *os << c.name;
}

class LiveEventParse : public testing::TestWithParam<ParseCase> {};

TEST_P(LiveEventParse, ReadsEachKeyOnItsOwn)
{
    const auto result = LiveEvent::parse(GetParam().text);
    // Stops here on an error, since the next line dereferences the result.
    ASSERT_TRUE(result.hasValue()) << result.error().message.toStdString();
    EXPECT_EQ(*result, GetParam().expected);
}

// The longest correlation id that is accepted, as timing_128 shows.
const QString id128 = QString(128, u'c');
// One character over the limit: the signal survives, but its timing is dropped whole, not cut down
// to 128.
const QString id129 = QString(129, u'c');
// 128 characters as a reader sees them, each two UTF-16 units (a flag is four).
const QString emoji128 = QString::fromUtf8("\xF0\x9F\x98\x80").repeated(128);

// Fields fall back one at a time: a mistyped speaker gives no speaker, not a failed event. An
// integer id becomes its decimal text, 7 giving "7", while 1.5, true and null give an empty id. A
// speaker map loses single entries for keys that are not 64-bit integers, such as "x", " 2" or
// 9223372036854775808, and reads "+7" as 7; a null value, however, empties the whole map. Type
// names match by exact case, and a summary's overview is trimmed while an empty key point stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, LiveEventParse,
    testing::Values(
        ParseCase{"status", R"({"type":"status","status":"listening"})", LiveEvent{LiveEvent::Status{"listening"}}},
        ParseCase{"status_missing_text", R"({"type":"status"})", LiveEvent{LiveEvent::Status{""}}},
        ParseCase{"status_mistyped_text", R"({"type":"status","status":5})", LiveEvent{LiveEvent::Status{""}}},
        ParseCase{"transcript_snake", R"({"type":"transcript","text":"Hi","is_final":true})",
                  LiveEvent{LiveEvent::Transcript{"Hi", true, std::nullopt}}},
        ParseCase{"transcript_camel", R"({"type":"transcript","text":"Hi","isFinal":true})",
                  LiveEvent{LiveEvent::Transcript{"Hi", true, std::nullopt}}},
        ParseCase{"transcript_speaker", R"({"type":"transcript","text":"a","is_final":false,"speaker":-3})",
                  LiveEvent{LiveEvent::Transcript{"a", false, -3}}},
        ParseCase{"transcript_mistyped",
                  R"({"type":"transcript","text":["x"],"is_final":"true","speaker":"2"})",
                  LiveEvent{LiveEvent::Transcript{"", false, std::nullopt}}},
        ParseCase{"transcript_fractional_speaker", R"({"type":"transcript","text":"a","speaker":1.5})",
                  LiveEvent{LiveEvent::Transcript{"a", false, std::nullopt}}},
        ParseCase{"signal_empty", R"({"type":"signal"})", signalEvent(signalWith(""))},
        ParseCase{"signal_full",
                  R"({"type":"signal","id":"s1","signal_type":"objection","suggestion":"Ask why",
                      "suggested_wording":"Why\/now?","display_variant":"wording","context":"price",
                      "transcript_index":2,"timing":{"version":1,"correlation_id":"c-1"}})",
                  signalEvent(LiveSignal{"s1", "objection", "Ask why", "Why/now?", DV::Wording, "price", 2,
                                         SignalTiming{1, "c-1"}, 0, 0})},
        ParseCase{"signal_integer_id", R"({"type":"signal","id":7})", signalEvent(signalWith("7"))},
        ParseCase{"signal_negative_id", R"({"type":"signal","id":-42})", signalEvent(signalWith("-42"))},
        ParseCase{"signal_fraction_id", R"({"type":"signal","id":1.5})", signalEvent(signalWith(""))},
        ParseCase{"signal_bool_id", R"({"type":"signal","id":true})", signalEvent(signalWith(""))},
        ParseCase{"signal_null_id", R"({"type":"signal","id":null})", signalEvent(signalWith(""))},
        ParseCase{"signal_capital_variant", R"({"type":"signal","display_variant":"Wording"})",
                  signalEvent(signalWith(""))},
        ParseCase{"signal_mistyped_index", R"({"type":"signal","id":"a","transcript_index":"2"})",
                  signalEvent(signalWith("a"))},
        ParseCase{"timing_128", QString(R"({"type":"signal","id":"a","timing":{"version":1,"correlation_id":"%1"}})").arg(id128),
                  signalEvent(signalWith("a", SignalTiming{1, id128}))},
        ParseCase{"timing_128_graphemes", QString(R"({"type":"signal","id":"a","timing":{"version":1,"correlation_id":"%1"}})").arg(emoji128),
                  signalEvent(signalWith("a", SignalTiming{1, emoji128}))},
        ParseCase{"timing_129", QString(R"({"type":"signal","id":"a","timing":{"version":1,"correlation_id":"%1"}})").arg(id129),
                  signalEvent(signalWith("a"))},
        ParseCase{"timing_version_2", R"({"type":"signal","id":"a","timing":{"version":2,"correlation_id":"c"}})",
                  signalEvent(signalWith("a"))},
        ParseCase{"timing_no_version", R"({"type":"signal","id":"a","timing":{"correlation_id":"c"}})",
                  signalEvent(signalWith("a"))},
        ParseCase{"timing_empty_id", R"({"type":"signal","id":"a","timing":{"version":1,"correlation_id":""}})",
                  signalEvent(signalWith("a"))},
        ParseCase{"timing_not_object", R"({"type":"signal","id":"a","timing":"v1"})", signalEvent(signalWith("a"))},
        ParseCase{"summary", R"({"type":"summary","summary":{"overview":"  Good call \n","key_points":["a",""],"next_steps":["b"]}})",
                  LiveEvent{LiveEvent::Summary{LiveSummary{"Good call", {"a", ""}, {}, {}, {"b"}}}}},
        ParseCase{"summary_not_object", R"({"type":"summary","summary":"text"})", LiveEvent{LiveEvent::Summary{}}},
        ParseCase{"summary_missing", R"({"type":"summary"})", LiveEvent{LiveEvent::Summary{}}},
        ParseCase{"language_only_code", R"({"type":"language","language":"de-DE"})",
                  LiveEvent{LiveEvent::Language{LanguageState{"de-DE", "explicit", "locked", "explicit", std::nullopt, ""}}}},
        ParseCase{"language_full",
                  R"({"type":"language","language":"fr","language_mode":"auto","language_state":"detecting",
                      "language_source":"detected","language_confidence":0.75,"fallback_reason":"low"})",
                  LiveEvent{LiveEvent::Language{LanguageState{"fr", "auto", "detecting", "detected", 0.75, "low"}}}},
        ParseCase{"speaker_map", R"({"type":"speaker_map","map":{"0":"Ana","x":"Bo","-1":"Cy"," 2":"Di","":"E","+7":""}})",
                  LiveEvent{LiveEvent::SpeakerMap{{{0, "Ana"}, {-1, "Cy"}, {7, ""}}}}},
        ParseCase{"speaker_map_null_value", R"({"type":"speaker_map","map":{"0":"Ana","1":null}})",
                  LiveEvent{LiveEvent::SpeakerMap{}}},
        ParseCase{"speaker_map_out_of_range", R"({"type":"speaker_map","map":{"9223372036854775807":"max","9223372036854775808":"over","-9223372036854775808":"min"}})",
                  LiveEvent{LiveEvent::SpeakerMap{{{std::numeric_limits<qint64>::max(), "max"}, {std::numeric_limits<qint64>::min(), "min"}}}}},
        ParseCase{"speaker_map_not_object", R"({"type":"speaker_map","map":[1]})", LiveEvent{LiveEvent::SpeakerMap{}}},
        ParseCase{"capitalised_type", R"({"type":"Status","status":"listening"})", std::nullopt},
        ParseCase{"numeric_type", R"({"type":42})", std::nullopt},
        ParseCase{"null_type", R"({"type":null,"status":"x"})", std::nullopt},
        ParseCase{"no_type", R"({"status":"listening"})", std::nullopt},
        ParseCase{"unknown_type", R"({"type":"pong"})", std::nullopt},
        ParseCase{"camel_speaker_map_type", R"({"type":"speakerMap","map":{"0":"A"}})", std::nullopt}),
    [](const testing::TestParamInfo<ParseCase> &info) { return std::string(info.param.name); });

// An array, null and a bare string are valid JSON yet still errors, unlike an object of unknown
// type, which succeeds without an event. A complete object followed by more text, as in {} {},
// fails too.
TEST(LiveEventParse, FailsOnTextThatIsNotAnObject)
{
    for (const char *text : {"[1,2]", "null", "hello", "", "\"status\"", "{\"type\":", "{} {}"})
        EXPECT_FALSE(LiveEvent::parse(QString::fromUtf8(text)).hasValue()) << text;
}

TEST(LiveEventParse, ReadsHugeTexts)
{
    // 4,194,304 characters must come through uncut: the limit of 128 belongs to the correlation
    // id, not to the message.
    const QString huge(4 * 1024 * 1024, u'x');
    const auto status = LiveEvent::parse(QString(R"({"type":"status","status":"%1"})").arg(huge));
    ASSERT_TRUE(status.hasValue());
    EXPECT_EQ(*status, LiveEvent{LiveEvent::Status{huge}});
}

} // namespace
