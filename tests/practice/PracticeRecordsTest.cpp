/*
 * Decodes JSON texts into the practice records, encodes request bodies back to text, and checks
 * the values of failures, phases and status words. The two helpers read and written carry the JSON
 * checks, so a case is mostly a text and the value expected from it. Decoding is lenient field by
 * field: a missing or unusable field takes its default and leaves its neighbours alone, while a
 * value that is not an object fails the whole record. The tests share no state and can run in any
 * order.
 */
#include "CadroCore/practice/PracticeAPI.h"
#include "CadroCore/practice/PracticeFailure.h"
#include "CadroCore/practice/PracticePhase.h"
#include "CadroCore/practice/PracticeStatus.h"
#include "tests/support/QtPrinters.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace cadro;

namespace {

// Decodes a text that is expected to succeed. A failure is recorded with the text, and a default T
// is returned so that the caller's remaining checks still run; T therefore has to be default
// constructible.
template <class T>
T read(const char *text)
{
    auto r = json::decode<T>(QByteArray(text));
    EXPECT_TRUE(r.hasValue()) << text;
    return r ? *r : T{};
}

// Encodes a body for comparison. If encoding fails, the marker is returned, which is not valid
// JSON and so cannot match an expected body.
QByteArray written(const auto &value)
{
    return json::encode(value).valueOr(QByteArray("<unwritable>"));
}

TEST(PracticeRecords, EveryRecordFromAnEmptyObjectTakesItsDefaults)
{
    EXPECT_EQ(read<PracticeScenario>("{}"), PracticeScenario{});
    EXPECT_FALSE(read<PracticeScenario>("{}").prompt.has_value());
    EXPECT_EQ(read<PracticePersonality>("{}"), PracticePersonality{});
    EXPECT_EQ(read<PracticeVoice>("{}"), PracticeVoice{});
    EXPECT_EQ(read<PracticeVoiceCatalog>("{}"), PracticeVoiceCatalog{});
    EXPECT_FALSE(read<PracticeVoiceCatalog>("{}").catalogAvailable);
    // The pipeline's default is a word, not an empty text, so an answer without the key still
    // names one. A missing scenario stays absent rather than becoming a default record.
    const auto created = read<PracticeSessionCreated>("{}");
    EXPECT_EQ(created.sessionID, "");
    EXPECT_EQ(created.wsToken, "");
    EXPECT_FALSE(created.scenario.has_value());
    EXPECT_EQ(created.voicePipeline, "standard");
    EXPECT_EQ(read<PracticeFeedbackAnswer>("{}").value(), PracticeFeedback{});

    // A record fails only when its value is not an object.
    for (const char *text : {"[]", "7", "\"x\"", "null"}) {
        // An empty array is refused as well, although an empty object is accepted.
        EXPECT_FALSE(json::decode<PracticeScenario>(text).hasValue()) << text;
        EXPECT_FALSE(json::decode<PracticeVoiceCatalog>(text).hasValue()) << text;
    }
}

TEST(PracticeRecords, ScenarioFieldsAreReadOneByOne)
{
    struct Case {
        const char *json;
        QString id;
        bool userDefined;
        std::optional<QString> prompt;
    };
    // Keys are accepted in snake case and camel case. A whole number becomes an id, so 42 reads as
    // "42", but 4.5 and true do not. The flag takes real booleans only: neither "true" nor 1 sets
    // it. An empty prompt is kept as a value, while null or a number leaves the prompt absent.
    const Case cases[] = {
        {R"({"id":"s-1","user_defined":true,"prompt":"p"})", "s-1", true, QString("p")},
        {R"({"id":42,"userDefined":true,"prompt":""})", "42", true, QString("")},
        {R"({"id":4.5,"user_defined":"true","prompt":null})", "", false, std::nullopt},
        {R"({"id":true,"user_defined":1,"prompt":7})", "", false, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        const auto s = read<PracticeScenario>(c.json);
        EXPECT_EQ(s.id, c.id);
        EXPECT_EQ(s.userDefined, c.userDefined);
        EXPECT_EQ(s.prompt, c.prompt);
    }
    // Both key styles may appear in one object, and the unknown key x is ignored.
    const auto full = read<PracticeScenario>(
        R"({"title":" Cold call ","description":"d","prospect_opener":"Hi?","contextLabel":"SaaS","x":1})");
    EXPECT_EQ(full.title, " Cold call "); // texts stay as received
    EXPECT_EQ(full.prospectOpener, "Hi?");
    EXPECT_EQ(full.contextLabel, "SaaS");

    // A personality's id is text only, and isBuiltIn never comes from the server.
    const auto p = read<PracticePersonality>(R"({"id":42,"title":"Mine","is_built_in":true,"isBuiltIn":true})");
    EXPECT_EQ(p.id, "");
    EXPECT_EQ(p.title, "Mine");
    EXPECT_FALSE(p.isBuiltIn);
}

TEST(PracticeRecords, VoiceKeysNameRuleAndIdentity)
{
    struct Case {
        const char *json;
        QString voiceID;
        QString name;
        // Defaulted so that rows which do not care about the preset can leave it out.
        QString presetID = {};
    };
    // The name falls back to the voice id when it is empty, null or not a text. Two spaces are not
    // empty and stay as they are. With no voice id to fall back on, the name is empty too. The
    // preset id is read from "id" alone, and only as a text: 5 is not converted, unlike a
    // scenario's id.
    const Case cases[] = {
        {R"({"voice_id":"v1","name":"Ava","id":"p9"})", "v1", "Ava", "p9"},
        {R"({"voiceId":"v1","name":""})", "v1", "v1"},
        {R"({"voice_id":"v1","name":null})", "v1", "v1"},
        {R"({"voice_id":"v1","name":3})", "v1", "v1"},
        {R"({"voice_id":"v1","name":"  "})", "v1", "  "},
        {R"({"voiceID":"v1","name":""})", "", ""}, // neither voice_id nor voiceId
        {R"({})", "", ""},
        {R"({"presetID":"p","preset_id":"p","id":5})", "", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        const auto v = read<PracticeVoice>(c.json);
        EXPECT_EQ(v.voiceID, c.voiceID);
        EXPECT_EQ(v.name, c.name);
        EXPECT_EQ(v.presetID, c.presetID);
    }
    // The constructor applies the same rule.
    EXPECT_EQ(PracticeVoice("p", "v2", "").name, "v2");
    EXPECT_EQ(PracticeVoice("p", "v2", " ").name, " ");

    // The identity is the provider, a colon and the voice id, joined as they are. An empty
    // provider keeps the colon and spaces are not trimmed, so " e" and "e" are different voices.
    EXPECT_EQ(PracticeVoice("eleven", "v1", "A").id(), "eleven:v1");
    EXPECT_EQ(PracticeVoice("", "v1", "A").id(), ":v1");
    EXPECT_EQ(PracticeVoice(" e", "v1 ", "A").id(), " e:v1 ");
    // Same identity, different names: different values.
    EXPECT_NE(PracticeVoice("e", "v1", "A"), PracticeVoice("e", "v1", "B"));

    const auto full = read<PracticeVoice>(R"({"provider":"e","voice_id":"v","languages":["en"],
        "language_labels":["English"],"accents":["us"],"gender":"f","age":"young","description":"d",
        "tags":["calm",1]})");
    EXPECT_EQ(full.languageLabels, QList<QString>{"English"});
    EXPECT_EQ(full.accents, QList<QString>{"us"});
    EXPECT_EQ(full.age, "young");
    EXPECT_TRUE(full.tags.isEmpty()); // one bad element empties the list
}

TEST(PracticeRecords, CatalogueListsFailOneByOne)
{
    const auto c = read<PracticeVoiceCatalog>(R"({"provider":"e","preview_text":"Hello",
        "quick_presets":[{"voice_id":"q1"}],"saved_presets":[{"voice_id":"s1"},"s2"],
        "voices":[{"voice_id":"a"},7,{"voice_id":"b"}],"filters":{"genders":["f"],"ages":["x",1],"tags":["t"]},
        "catalog_available":true,"catalog_error":"partial"})");
    EXPECT_EQ(c.provider, "e");
    EXPECT_EQ(c.previewText, "Hello");
    // A list fails as a whole but not its neighbours. The text "s2" empties the saved presets and
    // the 7 empties the voices, dropping their valid entries too, while the quick presets survive.
    ASSERT_EQ(c.quickPresets.size(), 1);
    // The preset has no name, so the voice's own fallback applies inside the list as well.
    EXPECT_EQ(c.quickPresets.front().name, "q1");
    EXPECT_TRUE(c.savedPresets.isEmpty());
    EXPECT_TRUE(c.voices.isEmpty());
    EXPECT_EQ(c.filters.genders, QList<QString>{"f"});
    // The same rule holds one level down: the number empties the ages and leaves genders and tags.
    EXPECT_TRUE(c.filters.ages.isEmpty());
    EXPECT_EQ(c.filters.tags, QList<QString>{"t"});
    EXPECT_TRUE(c.catalogAvailable);
    EXPECT_EQ(c.catalogError, "partial");

    // A filter value of the wrong type gives default filters, and the catalogue itself still
    // decodes.
    EXPECT_EQ(read<PracticeVoiceCatalog>(R"({"filters":"all","provider":"e"})").filters, PracticeVoiceFilters{});
}

TEST(PracticeRecords, SessionAnswerKeepsItsFieldsWhateverTheScenario)
{
    const auto withString = read<PracticeSessionCreated>(
        R"({"session_id":"ps1","scenario":"s","ws_token":"t","voice_pipeline":"realtime"})");
    EXPECT_EQ(withString.sessionID, "ps1");
    // A scenario sent as a text is treated as absent. The session id and token beside it have to
    // survive, because the call needs them.
    EXPECT_FALSE(withString.scenario.has_value());
    EXPECT_EQ(withString.wsToken, "t");
    EXPECT_EQ(withString.voicePipeline, "realtime");

    const auto withObject =
        read<PracticeSessionCreated>(R"({"sessionId":"ps2","scenario":{"id":3},"voice_pipeline":null})");
    EXPECT_EQ(withObject.sessionID, "ps2");
    ASSERT_TRUE(withObject.scenario.has_value());
    // The nested scenario is read by its own rules, so the number 3 becomes a text.
    EXPECT_EQ(withObject.scenario->id, "3");
    EXPECT_EQ(withObject.voicePipeline, "standard");
    // Only session_id and sessionId are read; the spelling of the C++ field is not a key.
    EXPECT_EQ(read<PracticeSessionCreated>(R"({"sessionID":"x"})").sessionID, "");
}

TEST(PracticeRecords, FeedbackComesFromTheFeedbackObjectOnly)
{
    struct Case {
        const char *json;
        PracticeFeedback expected;
    };
    // An object under "feedback" is taken whole, even an empty one, and the top level is then
    // ignored. If the key is missing, null or a text, the fields are read from the top level
    // instead. Within the chosen object each field fails alone: the 1 empties the first list and
    // the 5 gives an empty phrase, but try_next keeps "x".
    const Case cases[] = {
        {R"({"feedback":{"went_well":["a"],"try_next":["b"],"suggested_phrase":"c"},
            "went_well":["top"],"suggested_phrase":"top"})",
         {{"a"}, {"b"}, "c"}},
        {R"({"feedback":"text","went_well":["a"],"tryNext":["b"],"suggestedPhrase":"c"})", {{"a"}, {"b"}, "c"}},
        {R"({"feedback":null,"wentWell":["a"]})", {{"a"}, {}, ""}},
        {R"({"went_well":["a",1,"b"],"try_next":["x"],"suggested_phrase":5})", {{}, {"x"}, ""}},
        {R"({"feedback":{}, "went_well":["top"]})", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(read<PracticeFeedbackAnswer>(c.json).value(), c.expected);
    }
}

TEST(PracticeRecords, BodiesWriteTheirKeysAndNeverNull)
{
    // An update leaves out the fields that are not set, so the server can tell untouched from
    // emptied. A field set to an empty text is written, as the prospect_opener row shows. The
    // texts are compared byte for byte, so key order counts.
    EXPECT_EQ(written(PracticeScenarioUpdate{QString("T"), std::nullopt, std::nullopt, std::nullopt}),
              R"({"title":"T"})");
    EXPECT_EQ(written(PracticeScenarioUpdate{}), "{}");
    EXPECT_EQ(written(PracticeScenarioUpdate{std::nullopt, std::nullopt, QString(""), QString("")}),
              R"({"prospect_opener":"","prompt":""})");
    // An input body, unlike an update, writes all its keys even when nothing has been filled in.
    EXPECT_EQ(written(PracticeScenarioInput{}), R"({"title":"","description":"","prospect_opener":"","prompt":""})");
    EXPECT_EQ(written(PracticePersonalityInput{}), R"({"title":"","description":"","prompt":""})");
    EXPECT_EQ(written(PracticePersonalityUpdate{std::nullopt, QString("d"), std::nullopt}), R"({"description":"d"})");
    EXPECT_EQ(written(PracticeAPI::PreviewBody{}), R"({"provider":"","voice_id":""})");
}

TEST(PracticeRecords, BuiltInPersonalities)
{
    const auto &builtIns = PracticePersonality::builtIns();
    ASSERT_EQ(builtIns.size(), 3);
    // The order is part of the contract: the first entry is also the default personality.
    EXPECT_EQ(builtIns[0].id, "friendly");
    EXPECT_EQ(builtIns[1].id, "assertive");
    EXPECT_EQ(builtIns[2].id, "roast");
    EXPECT_EQ(builtIns[2].description, "Skeptical buyer who challenges weak claims and vague answers.");
    for (const auto &p : builtIns) {
        EXPECT_TRUE(p.isBuiltIn);
        // The built-in ones carry no prompt text.
        EXPECT_TRUE(p.prompt.isEmpty());
    }
    EXPECT_EQ(PracticePersonality::defaultPersonality(), builtIns[0]);
    EXPECT_EQ(&PracticePersonality::builtIns(), &builtIns); // made once
}

TEST(PracticeRecords, FailureMessages)
{
    struct Case {
        PracticeFailure failure;
        QString message;
    };
    // Start and finish pass their text on unchanged, even when it is empty. Capture replaces an
    // empty text with a fixed sentence, but two spaces count as text and are kept. The pipeline's
    // name does not appear in its message.
    const Case cases[] = {
        {PracticeFailure::start("No network"), "No network"},
        {PracticeFailure::start(""), ""},
        {PracticeFailure::unsupportedPipeline("realtime"), "This practice voice is not supported on Linux yet."},
        {PracticeFailure::guest(), "Create an account to use voice practice."},
        {PracticeFailure::notStarted(), "This practice session has already ended. Start a new one."},
        {PracticeFailure::connection(), "Connection lost."},
        {PracticeFailure::capture(""), "Audio capture stopped."},
        {PracticeFailure::capture("  "), "  "},
        {PracticeFailure::capture("Mic gone"), "Mic gone"},
        {PracticeFailure::finish(""), ""},
        {PracticeFailure::finish("Server busy"), "Server busy"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.failure.message(), c.message) << c.message.toStdString();
    // Equality looks at more than the message: these two read the same but hold different
    // pipelines, and the next pair has the same text but a different kind.
    EXPECT_NE(PracticeFailure::unsupportedPipeline("a"), PracticeFailure::unsupportedPipeline("b"));
    EXPECT_NE(PracticeFailure::start("x"), PracticeFailure::finish("x"));
}

TEST(PracticeRecords, PhasesAndStatusWords)
{
    const PracticePhase phases[] = {PracticePhase::idle(),   PracticePhase::starting(),
                                    PracticePhase::live(),   PracticePhase::ending(),
                                    PracticePhase::feedback({}), PracticePhase::failed(PracticeFailure::guest())};
    // Matched to phases by position, so the two arrays have to change together. A start is allowed
    // when no call is under way: idle, after feedback and after a failure.
    const bool allows[] = {true, false, false, false, true, true};
    for (size_t i = 0; i < std::size(phases); ++i)
        EXPECT_EQ(phases[i].allowsStart(), allows[i]) << i;
    EXPECT_EQ(PracticePhase(), PracticePhase::idle());
    EXPECT_NE(PracticePhase::feedback({{"a"}, {}, ""}), PracticePhase::feedback({}));
    EXPECT_NE(PracticePhase::failed(PracticeFailure::capture("a")), PracticePhase::failed(PracticeFailure::capture("b")));
    // The two live phases fall together and feedback stays apart, which needs a hash that agrees
    // with equality.
    EXPECT_EQ(QSet<PracticePhase>({PracticePhase::live(), PracticePhase::live(), PracticePhase::feedback({})}).size(), 2);

    // Each status has to survive the trip to its word and back, so a new status needs an entry in
    // both directions.
    for (auto status : {PracticeStatus::Listening, PracticeStatus::Processing, PracticeStatus::Speaking,
                        PracticeStatus::Paused})
        EXPECT_EQ(practiceStatusFromText(practiceStatusText(status)), status);
    EXPECT_EQ(practiceStatusText(PracticeStatus::Listening), "listening");
    // Matching is exact: no case folding and no trimming. An unknown word gives no value instead
    // of falling back to a status.
    for (const char *word : {"Listening", "LISTENING", " listening", "stopped", ""})
        EXPECT_FALSE(practiceStatusFromText(QString(word)).has_value()) << word;
}

} // namespace
