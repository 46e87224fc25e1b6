/*
 * Pins down how the live-session value types behave at their edges: the text a failure shows, the
 * phases that allow a start, the defaults used when JSON is incomplete or mistyped, the exact
 * bytes written, and how a start request combines a saved setup with explicit values. The JSON
 * tests go through two helpers that turn a codec error into a recorded test failure plus an empty
 * value, so the comparisons after it still run. The tests share no state, so their order does not
 * matter.
 */
#include "CadroCore/live/LanguageState.h"
#include "CadroCore/live/LiveFailure.h"
#include "CadroCore/live/LivePhase.h"
#include "CadroCore/live/SavedSetup.h"
#include "CadroCore/live/SavedSetupInput.h"
#include "CadroCore/live/SavedSetupUpdate.h"
#include "CadroCore/live/SessionEndResult.h"
#include "CadroCore/live/SessionStartRequest.h"
#include "CadroCore/live/SetupOptions.h"
#include "CadroCore/live/TranscriptLine.h"

#include <gtest/gtest.h>

using namespace cadro;

namespace {

// A rejected document gives T{}, which many tests also expect as the correct result. The EXPECT is
// what tells a tolerant read from a failed one, so it must stay.
template <class T>
T read(const char *json)
{
    auto result = json::decode<T>(QByteArray(json));
    EXPECT_TRUE(result.hasValue()) << json;
    return result ? *result : T{};
}

// Returning the raw bytes lets tests compare exact text, so key order, escaping and left-out keys
// are all part of what is checked.
template <class T>
QByteArray written(const T &value)
{
    auto result = json::encode(value);
    EXPECT_TRUE(result.hasValue());
    return result ? *result : QByteArray();
}

TEST(LiveFailure, Messages)
{
    const QString lost = QStringLiteral("Connection lost.");
    // An empty text stays empty for start and end failures, while capture replaces it with a
    // default sentence. Two spaces do not count as empty and pass through unchanged. Of the
    // rejections listed, 403 has its own text, and 401 and 500 read as a lost connection.
    const std::vector<std::pair<LiveFailure, QString>> cases = {
        {LiveFailure::start("Couldn't start."), "Couldn't start."},
        {LiveFailure::start(""), ""},
        {LiveFailure::end(""), ""},
        {LiveFailure::end("Not ended"), "Not ended"},
        {LiveFailure::connection(), lost},
        {LiveFailure::capture(""), "Audio capture stopped."},
        {LiveFailure::capture("  "), "  "},
        {LiveFailure::capture("no microphone input available"), "no microphone input available"},
        {LiveFailure::rejected(403), "CADRO couldn't start live coaching for this session."},
        {LiveFailure::rejected(401), lost},
        {LiveFailure::rejected(500), lost},
        {LiveFailure::closed(1000, std::nullopt), lost},
        {LiveFailure::closed(4001, QStringLiteral("bye")), lost},
        {LiveFailure::fromSocketError(LiveSocketError::rejected(403)), "CADRO couldn't start live coaching for this session."},
    };
    for (const auto &[failure, message] : cases)
        EXPECT_EQ(failure.message(), message) << message.toStdString();

    // Converting a socket error keeps both the close code and the reason.
    EXPECT_EQ(LiveFailure::fromSocketError(LiveSocketError::closed(4001, QStringLiteral("r"))),
              LiveFailure::closed(4001, QStringLiteral("r")));
    // A close with no reason differs from one with an empty reason: the optional here holds a null
    // QString, which is still a value.
    EXPECT_NE(LiveFailure::closed(4001, std::nullopt), LiveFailure::closed(4001, QString()));
}

TEST(LivePhase, EqualityAndCanStart)
{
    // Equality looks into the payload as well as the kind, so two failed phases match only if
    // their failures do, and two complete phases only if their results do.
    EXPECT_EQ(LivePhase::failed(LiveFailure::connection()), LivePhase::failed(LiveFailure::connection()));
    EXPECT_NE(LivePhase::failed(LiveFailure::rejected(403)), LivePhase::failed(LiveFailure::rejected(500)));
    EXPECT_NE(LivePhase::complete(SessionEndResult{"a", 1, std::nullopt, true}),
              LivePhase::complete(SessionEndResult{"b", 1, std::nullopt, true}));
    EXPECT_EQ(LivePhase::live(), LivePhase::live());
    EXPECT_NE(LivePhase::live(), LivePhase::ending());
    EXPECT_EQ(LivePhase(), LivePhase::idle());

    // A start is refused while a session is connecting, live or ending. Idle and the three
    // finished phases below accept one.
    for (const auto &phase : {LivePhase::connecting(), LivePhase::live(), LivePhase::ending()})
        EXPECT_FALSE(phase.canStart());
    for (const auto &phase : {LivePhase::idle(), LivePhase::complete({}), LivePhase::cancelled(),
                              LivePhase::failed(LiveFailure::connection())})
        EXPECT_TRUE(phase.canStart());
}

TEST(LiveRecords, SummaryAndEndResultReading)
{
    // A blank overview is no overview; list elements stay as sent; a list with one
    // element of another type is dropped whole.
    const auto summary = read<LiveSummary>(
        R"({"overview":"\u2003 Went well.\n","key_points":["a",1],"decisions":["", " x "],"open_questions":null})");
    EXPECT_EQ(summary, (LiveSummary{"Went well.", {}, {"", " x "}, {}, {}}));
    EXPECT_TRUE(read<LiveSummary>(R"({"overview":"   ","key_points":[]})").isEmpty());
    // A number where text belongs counts as absent and does not fail the whole read.
    EXPECT_TRUE(read<LiveSummary>(R"({"overview":7})").isEmpty());

    EXPECT_EQ(read<SessionEndResult>("{}"), SessionEndResult{});
    // Quoted values are not converted: "true" and "5" leave the defaults in place.
    EXPECT_EQ(read<SessionEndResult>(R"({"realtime_finalized":"true","duration_seconds":"5"})"), SessionEndResult{});
    // An empty summary inside an end result is no summary.
    EXPECT_EQ(read<SessionEndResult>(R"({"summary":{"overview":"   "}})").summary, std::nullopt);
    EXPECT_EQ(read<SessionEndResult>(R"({"summary":"done"})").summary, std::nullopt);
    // One next step is enough for the summary to count as non-empty and be kept, even without an
    // overview.
    EXPECT_EQ(read<SessionEndResult>(R"({"ended_at":"2024-05-01T10:00:00Z","duration_seconds":95,
        "summary":{"next_steps":["Send deck"]},"realtime_finalized":true})"),
              (SessionEndResult{"2024-05-01T10:00:00Z", 95, LiveSummary{std::nullopt, {}, {}, {}, {"Send deck"}}, true}));

    // Tolerance applies to the members only. A top level that is not an object is an error, which
    // is why these two calls bypass read().
    EXPECT_FALSE(json::decode<SessionEndResult>("[]").hasValue());
    EXPECT_FALSE(json::decode<LiveSummary>("\"x\"").hasValue());
}

TEST(LiveRecords, LanguageStateDefaults)
{
    // With only the language sent, every other field takes its default, and the confidence stays
    // unset.
    EXPECT_EQ(read<LanguageState>(R"({"language":"en-US"})"),
              (LanguageState{"en-US", "explicit", "locked", "explicit", std::nullopt, ""}));
    EXPECT_EQ(read<LanguageState>(R"({"language":1,"language_mode":null,"language_confidence":"0.5"})"), LanguageState{});
}

TEST(LiveRecords, TranscriptLineWriting)
{
    // A missing speaker leaves its key out instead of writing null, and the slash is written
    // escaped.
    EXPECT_EQ(written(TranscriptLine{1, std::nullopt, "Hi/there", 1500}),
              R"({"sequence":1,"text":"Hi\/there","offset_ms":1500})");
    // Speaker 0 is a real speaker, so writing must depend on whether a value is present, not on
    // whether it is nonzero.
    EXPECT_EQ(written(TranscriptLine{2, 0, "a", 0}), R"({"sequence":2,"speaker":0,"text":"a","offset_ms":0})");
}

TEST(SetupRecords, CatalogueReading)
{
    EXPECT_EQ(read<SetupOptions>("{}"), SetupOptions{});
    EXPECT_EQ(read<SetupOptions>("{}").maxSelectedGoals, 3);
    // The default of 3 replaces a null or a string, but a sent number is taken as it is, even 0 or
    // -1. Reading does not clamp, so users of the value must cope with both.
    for (const auto &[json, expected] : std::vector<std::pair<const char *, qint64>>{
             {R"({"max_selected_goals":null})", 3},
             {R"({"max_selected_goals":"5"})", 3},
             {R"({"max_selected_goals":0})", 0},
             {R"({"max_selected_goals":-1})", -1}})
        EXPECT_EQ(read<SetupOptions>(json).maxSelectedGoals, expected) << json;

    const auto options = read<SetupOptions>(R"({
        "goals_by_mode":{"cold_calling":[{"id":"book","label":"Book a meeting","icon":"cal"}]},
        "languages":[{"id":"en"},5],
        "suggestion_styles":[{"id":"brief","enabled":"no"},{"id":"rich","enabled":false}],
        "feedback_quality_options":{"id":"x"}})");
    // Map keys are mode names as sent: no key conversion.
    EXPECT_EQ(options.goalsByMode.keys(), QList<QString>{"cold_calling"});
    EXPECT_EQ(options.goalsByMode.value("cold_calling"), (QList<SetupOption>{{"book", "Book a meeting", "cal", true}}));
    // The stray 5 drops the valid "en" entry along with it.
    EXPECT_TRUE(options.languages.isEmpty());
    // "no" is not a boolean, so that option keeps the default of enabled; only a real false
    // disables one.
    EXPECT_EQ(options.suggestionStyles, (QList<SetupOption>{{"brief", "", "", true}, {"rich", "", "", false}}));
    EXPECT_TRUE(options.feedbackQualityOptions.isEmpty());
}

TEST(SetupRecords, FeedbackOutcomesForMode)
{
    const QList<SetupOption> fallback{{"won", "Won", "", true}};
    SetupOptions options;
    options.feedbackOutcomesByMode = {{"coldcalling", {}}, {"default", fallback}};
    // A mode with its own entry uses it even when the list is empty. Only a mode without an entry
    // falls back to "default", and the lookup is case-sensitive, so "ColdCalling" falls back too.
    EXPECT_TRUE(options.feedbackOutcomesForMode("coldcalling").isEmpty());
    EXPECT_EQ(options.feedbackOutcomesForMode("discovery"), fallback);
    EXPECT_EQ(options.feedbackOutcomesForMode("ColdCalling"), fallback);

    options.feedbackOutcomesByMode.remove("default");
    EXPECT_TRUE(options.feedbackOutcomesForMode("discovery").isEmpty());
}

TEST(SetupRecords, TemplateReadingAndBodies)
{
    EXPECT_EQ(read<SavedSetup>("{}"), (SavedSetup{"", "", "", {}, "", 0, "Never"}));
    EXPECT_EQ(read<SavedSetup>(R"({"id":"t1","goals":["a"],"usage_count":4,"last_used":"2 days ago"})"),
              (SavedSetup{"t1", "", "", {"a"}, "", 4, "2 days ago"}));

    // Empty goals are still written in a full input, unlike in an update, where a field that is
    // not set is left out.
    EXPECT_EQ(written(SavedSetupInput{"N", "sales", "ctx", {}}),
              R"({"name":"N","mode":"sales","goals":[],"context":"ctx"})");
    EXPECT_EQ(written(SavedSetupUpdate{}), "{}");
    SavedSetupUpdate update;
    update.name = QStringLiteral("X");
    EXPECT_EQ(written(update), R"({"name":"X"})");
    // A null string that is set is written as "", and a set empty list as []. This lets an update
    // clear a field, as opposed to leaving it alone.
    update.name = QString();
    update.goals = QList<QString>{};
    EXPECT_EQ(written(update), R"({"name":"","goals":[]})");
}

TEST(SetupRecords, StartRequestConstruction)
{
    SavedSetup setup;
    setup.context = QStringLiteral("  Call the CFO \n");
    setup.goals = {"book"};

    // With no notes or goals given, both come from the saved setup. The notes are trimmed, while
    // the stored setup keeps its original context.
    const SessionStartRequest fromTemplate("sales", setup, "en-US", "auto", std::nullopt, std::nullopt, "balanced");
    EXPECT_EQ(fromTemplate.notes(), "Call the CFO");
    EXPECT_EQ(fromTemplate.goals, QList<QString>{"book"});
    EXPECT_EQ(fromTemplate.savedSetup, setup);

    // Values that are given but empty still win over the setup, so a user can start without its
    // notes and goals.
    const SessionStartRequest given("sales", setup, "en-US", "auto", QString(), QList<QString>{}, "balanced");
    EXPECT_EQ(given.notes(), "");
    EXPECT_TRUE(given.goals.isEmpty());

    // Trimming the notes covers the ideographic space U+3000, but goals are neither trimmed nor
    // filtered.
    const SessionStartRequest bare("sales", std::nullopt, "de", "explicit", QStringLiteral("\u3000word\n"),
                                   QList<QString>{" a ", ""}, "brief");
    EXPECT_EQ(bare.notes(), "word");
    EXPECT_EQ(bare.goals, (QList<QString>{" a ", ""}));
    EXPECT_EQ(bare.mode(), "sales");
    EXPECT_EQ(bare.language(), "de");
    EXPECT_EQ(bare.languageMode(), "explicit");
    EXPECT_EQ(bare.suggestionStyle(), "brief");

    EXPECT_TRUE(SessionStartRequest("m", std::nullopt, "", "", std::nullopt, std::nullopt, "").goals.isEmpty());
}

} // namespace
