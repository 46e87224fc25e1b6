/*
 * Answers the practice calls: choosing a scenario, personality and voice, hearing a sample, and
 * starting and finishing a session. The built-in scenario and the voices are constants in code,
 * while the user's own scenarios, personalities and voice presets are records stored per account
 * and kind. Scenarios and personalities share one set of create, edit and delete handlers driven
 * by a field description. Starting a practice checks the choices and stores a record with a token
 * hash; finishing adds feedback to that record once and answers later finishes from it.
 */
#include "LocalService/PracticeRoutes.h"

#include "LocalService/Refusal.h"
#include "LocalService/Router.h"
#include "LocalService/ServiceState.h"
#include "LocalService/RecordKinds.h"
#include "LocalService/SocketTokens.h"
#include "ServiceKit/DemoPractice.h"
#include "ServiceKit/WireRequest.h"

#include <QJsonArray>
#include <QtEndian>

namespace cadro::local {

namespace {

// Sent out with each voice and expected back by knownVoice, so both sides must use this one
// constant.
const QString kVoiceProvider = QStringLiteral("local");

// The scenario every account has; the user's own come after it.
QJsonObject builtInScenario()
{
    // This id has no stored record behind it; startPractice compares against it before searching
    // the user's scenarios. The opener is empty if there are no buyer lines, since value(0)
    // doesn't require an element.
    return {{"id", "local-discovery"},
            {"title", "Discovery call"},
            {"description", "A first call with a busy buyer."},
            {"prospect_opener", service::DemoPractice::buyerLines().value(0)},
            {"context_label", "SaaS"},
            {"user_defined", false}};
}

// Plain pointers to string literals keep the table constexpr and let references to its entries
// stay valid for the whole run.
struct LocalVoice {
    const char *id;
    const char *name;
    const char *gender;
    const char *age;
    const char *accent;
    const char *description;
};

// The first entry doubles as the quick preset. The filter lists in voiceCatalog are written by
// hand, so a voice with a new gender, accent or age needs its value added there too.
constexpr LocalVoice kVoices[] = {
    {"calm", "Calm", "female", "middle_aged", "American", "Even and unhurried."},
    {"brisk", "Brisk", "male", "young", "British", "Short answers, always busy."},
    {"warm", "Warm", "female", "old", "Australian", "Friendly, asks many questions."},
};

// The one shape for catalogue voices, the quick preset and saved presets; the two preset kinds get
// an "id" added by their callers, next to the shared voice_id.
QJsonObject voiceJson(const LocalVoice &voice)
{
    return {{"provider", kVoiceProvider},
            {"voice_id", voice.id},
            {"name", voice.name},
            {"languages", QJsonArray{"en"}},
            {"language_labels", QJsonArray{"English"}},
            {"accents", QJsonArray{voice.accent}},
            {"gender", voice.gender},
            {"age", voice.age},
            {"description", voice.description},
            {"tags", QJsonArray{"conversational"}}};
}

// Returns a reference into kVoices, so it outlives the request. An unknown id and a foreign
// provider end in the same 404, and refuse doesn't return, which is why no value follows it.
const LocalVoice &knownVoice(const JsonInput &body)
{
    const QString provider = body.text("provider");
    const QString voiceId = body.text("voice_id");
    for (const LocalVoice &voice : kVoices)
        if (provider == kVoiceProvider && voiceId == QLatin1StringView(voice.id))
            return voice;
    refuse(404, QStringLiteral("Voice not found"), QStringLiteral("not_found"));
}

// A short clip of the buyer's sound as a WAV file (16-bit mono).
QByteArray previewClip()
{
    const QByteArray pcm = service::DemoPractice::voice(900);
    const int rate = service::DemoPractice::sampleRate;
    QByteArray wav;
    // WAV numbers are little-endian; writing the bytes out this way gives that order on any host.
    const auto u32 = [&wav](quint32 v) {
        char bytes[4];
        qToLittleEndian(v, bytes);
        wav.append(bytes, 4);
    };
    const auto u16 = [&wav](quint16 v) {
        char bytes[2];
        qToLittleEndian(v, bytes);
        wav.append(bytes, 2);
    };
    wav.append("RIFF");
    // Counts everything after this field: 36 more header bytes plus the samples. With 1000 bytes
    // of sound it is 1036, and the whole file is 1044 bytes.
    u32(quint32(36 + pcm.size()));
    wav.append("WAVEfmt ");
    // Size of the format block that follows: encoding 1 (plain PCM), one channel, sample rate,
    // bytes per second, bytes per frame and bits per sample.
    u32(16);
    u16(1);
    u16(1);
    u32(quint32(rate));
    // One channel of two bytes per sample, so a rate of 16000 would give 32000 bytes per second.
    // This, the 2 and the 16 below must change together if the sample format does.
    u32(quint32(rate * 2));
    u16(2);
    u16(16);
    wav.append("data");
    u32(quint32(pcm.size()));
    return wav + pcm;
}

// Scenarios and personalities: the user's own records of a kind, with text fields that
// a create must give (`required`) and an edit may change.
struct OwnedText {
    // Names the record kind in the store and also starts the ids of new records.
    QString kind;
    QString notFound;
    QStringList required;
    QStringList optional;
};

const OwnedText kScenarioFields{RecordKind::scenario, QStringLiteral("Scenario not found"), {QStringLiteral("title")},
                                {QStringLiteral("description"), QStringLiteral("prospect_opener"),
                                 QStringLiteral("prompt")}};
const OwnedText kPersonalityFields{RecordKind::personality, QStringLiteral("Personality not found"), {QStringLiteral("title")},
                                   {QStringLiteral("description"), QStringLiteral("prompt")}};

// Copies only the keys named in `fields` from the body, so a client can't set others such as id or
// user_defined.
void applyTexts(QJsonObject &record, const OwnedText &fields, const JsonInput &body, bool creating)
{
    for (const QString &key : fields.required) {
        // A create reads the key as mandatory; an edit may leave it out, and then the stored value
        // stays.
        const auto value = creating ? std::optional(body.text(qPrintable(key))) : body.optionalText(qPrintable(key));
        // Tested after trimming, so a title of spaces is refused on an edit as well as on a
        // create.
        if (value && value->trimmed().isEmpty())
            refuse(422, QStringLiteral("Field \"%1\" must not be empty.").arg(key), QStringLiteral("validation_error"));
        if (value)
            record.insert(key, value->trimmed());
    }
    // These are kept untrimmed and may be empty, so sending "" clears a description while omitting
    // it keeps the old one.
    for (const QString &key : fields.optional)
        if (const auto value = body.optionalText(qPrintable(key)))
            record.insert(key, *value);
}

void addOwnedTextRoutes(Router &router, const QString &path, const OwnedText &fields, const QJsonObject &defaults)
{
    // The handlers run long after this function has returned, so they capture copies of the fields
    // and defaults, not references.
    router.add("POST", path, [fields, defaults](const Call &call) {
        const Account account = call.account();
        // Defaults go in first so that the texts from the body can replace them; whatever the
        // client omits keeps its default.
        QJsonObject record = defaults;
        record.insert("id", RecordStore::newId(fields.kind + u'-'));
        applyTexts(record, fields, call.body(), true);
        call.state.records.insert(fields.kind, account.id, call.state.now().toMSecsSinceEpoch(), record);
        return jsonReply(record);
    });
    router.add("PATCH", path + QStringLiteral("/{}"), [fields](const Call &call) {
        const Account account = call.account();
        QJsonObject record = call.state.records.get(fields.kind, account.id, call.id(), fields.notFound);
        // Works on a fetched copy, so a refused text leaves the stored record as it was.
        applyTexts(record, fields, call.body(), false);
        call.state.records.update(fields.kind, account.id, record);
        return jsonReply(record);
    });
    router.add("DELETE", path + QStringLiteral("/{}"), [fields](const Call &call) {
        const Account account = call.account();
        if (!call.state.records.remove(fields.kind, account.id, call.id()))
            refuse(404, fields.notFound, QStringLiteral("not_found"));
        return noContent();
    });
}

// Limited to the calling account's records of one kind, in the order the store lists them.
QJsonArray listOf(const Call &call, const QString &kind)
{
    QJsonArray records;
    for (const QJsonObject &record : call.state.records.list(kind, call.account().id))
        records.append(record);
    return records;
}

service::WireReply scenarios(const Call &call)
{
    // Starts as an array of one, so an account without scenarios of its own still gets something
    // to practise.
    QJsonArray all{builtInScenario()};
    for (const QJsonValue &own : listOf(call, RecordKind::scenario))
        all.append(own);
    return jsonReply(all);
}

service::WireReply voiceCatalog(const Call &call)
{
    QJsonArray voices;
    for (const LocalVoice &voice : kVoices)
        voices.append(voiceJson(voice));
    // Gives the first voice the id "quick-calm". It is built for each reply and not stored, so it
    // can't be deleted like a saved preset.
    QJsonObject quick = voiceJson(kVoices[0]);
    quick.insert("id", QStringLiteral("quick-%1").arg(QLatin1StringView(kVoices[0].id)));
    return jsonReply(QJsonObject{
        {"provider", kVoiceProvider},
        {"preview_text", "Hi, I only have ten minutes. What is this about?"},
        {"quick_presets", QJsonArray{quick}},
        {"saved_presets", listOf(call, RecordKind::voicePreset)},
        {"voices", voices},
        {"filters", QJsonObject{{"genders", QJsonArray{"female", "male"}},
                                {"languages", QJsonArray{"en"}},
                                {"accents", QJsonArray{"American", "Australian", "British"}},
                                {"ages", QJsonArray{"young", "middle_aged", "old"}},
                                {"tags", QJsonArray{"conversational"}}}},
        {"catalog_available", true}});
}

service::WireReply previewVoice(const Call &call)
{
    call.account();
    // Called only for its 404 on an unknown voice; the clip takes no voice and sounds the same for
    // each of them.
    knownVoice(call.body());
    return jsonReply(QJsonObject{{"audio_base64", QString::fromLatin1(previewClip().toBase64())},
                                 {"mime_type", "audio/wav"}});
}

// Saving a voice twice keeps one preset.
service::WireReply saveVoice(const Call &call)
{
    const Account account = call.account();
    const LocalVoice &voice = knownVoice(call.body());
    // Compares the voice, not the preset id, and returns the stored preset, so a repeated save
    // answers with the id given the first time.
    for (const QJsonValue &saved : listOf(call, RecordKind::voicePreset))
        if (saved.toObject().value("voice_id") == QLatin1StringView(voice.id))
            return jsonReply(saved);
    QJsonObject preset = voiceJson(voice);
    preset.insert("id", RecordStore::newId(QStringLiteral("voice-")));
    call.state.records.insert(RecordKind::voicePreset, account.id, call.state.now().toMSecsSinceEpoch(), preset);
    return jsonReply(preset);
}

service::WireReply deleteVoice(const Call &call)
{
    // The id is the preset's own, given by saveVoice, not the voice_id it was made from.
    if (!call.state.records.remove(RecordKind::voicePreset, call.account().id, call.id()))
        refuse(404, QStringLiteral("Voice preset not found"), QStringLiteral("not_found"));
    return noContent();
}

service::WireReply startPractice(const Call &call)
{
    const Account account = call.account();
    if (account.isGuest)
        refuse(403, QStringLiteral("Create an account to practice."), QStringLiteral("registration_required"));
    const JsonInput body = call.body();
    const QString scenarioId = body.text("scenario_id");
    QJsonObject scenario = builtInScenario();
    // Only an id other than the built-in one is searched for, and only among this account's
    // scenarios.
    if (scenarioId != scenario.value("id").toString())
        scenario = call.state.records.get(RecordKind::scenario, account.id, scenarioId, kScenarioFields.notFound);
    const QString personality = body.optionalText("personality").value_or(QStringLiteral("default"));
    // The record itself isn't used; the lookup is there to refuse a custom personality the account
    // doesn't have, before a token is issued and a practice stored.
    if (personality == u"custom")
        call.state.records.get(RecordKind::personality, account.id, body.text("personality_id"), kPersonalityFields.notFound);
    const SocketTokens::Issued token = SocketTokens::issue();
    const QString id = RecordStore::newId(QStringLiteral("practice-"));
    // As with meetings, the record holds the token's hash and the reply the token.
    call.state.records.insert(RecordKind::practice, account.id, call.state.now().toMSecsSinceEpoch(),
                              {{"id", id},
                               {"scenario_id", scenarioId},
                               {"personality", personality},
                               {"personality_id", body.optionalText("personality_id").value_or(QString())},
                               {"voice_id", body.optionalText("voice_id").value_or(QString())},
                               {"started_at", call.state.now().toString(Qt::ISODate)},
                               {"ws_token_hash", token.hash}});
    return jsonReply(QJsonObject{{"session_id", id},
                                 {"ws_token", token.token},
                                 {"voice_pipeline", "standard"},
                                 {"scenario", scenario}});
}

// Feedback that grows with the practice's length; a second finish gets the first answer.
service::WireReply finishPractice(const Call &call)
{
    const Account account = call.account();
    QJsonObject practice = call.state.records.get(RecordKind::practice, account.id, call.id(), QStringLiteral("Practice not found"));
    // The length is the client's own figure, not worked out from started_at, and a negative one is
    // refused even on a repeated finish.
    const qint64 seconds = call.body().integer("duration_seconds");
    if (seconds < 0)
        refuse(422, QStringLiteral("Field \"duration_seconds\" must not be negative."), QStringLiteral("validation_error"));
    // Stored feedback marks the practice as finished. A second finish skips this block, so a
    // different duration then changes nothing and no write happens.
    if (!practice.contains("feedback")) {
        QJsonArray wentWell{QStringLiteral("You let the buyer finish before answering.")};
        // Both parts turn at 60 seconds: 59 gives one praise and the advice to stay longer, 60
        // gives two and the advice to confirm the next step.
        if (seconds >= 60)
            wentWell.append(QStringLiteral("You kept the conversation going for over a minute."));
        practice.insert("feedback", QJsonObject{{"went_well", wentWell},
                                                {"try_next", QJsonArray{seconds < 60
                                                                            ? QStringLiteral("Stay on the call longer and ask about their timeline.")
                                                                            : QStringLiteral("Confirm the next step before you hang up.")}},
                                                {"suggested_phrase", "Shall we book thirty minutes next week?"}});
        practice.insert("duration_seconds", seconds);
        practice.insert("ended_at", call.state.now().toString(Qt::ISODate));
        // A finished practice no longer needs its token hash.
        practice.remove("ws_token_hash");
        call.state.records.update(RecordKind::practice, account.id, practice);
    }
    return jsonReply(QJsonObject{{"feedback", practice.value("feedback")}});
}

} // namespace

// The two lists are registered apart from the shared handlers because they differ: scenarios start
// with the built-in one, personalities hold only the user's own.
void addPracticeRoutes(Router &router)
{
    router.add("GET", "/practice/scenarios", scenarios);
    // These defaults make description and prospect_opener present in each new scenario; prompt has
    // none, so it is missing until the client sends it.
    addOwnedTextRoutes(router, QStringLiteral("/practice/scenarios"), kScenarioFields,
                       {{"context_label", "Custom"}, {"user_defined", true}, {"description", ""},
                        {"prospect_opener", ""}});
    router.add("GET", "/practice/personalities",
               [](const Call &call) { return jsonReply(listOf(call, RecordKind::personality)); });
    addOwnedTextRoutes(router, QStringLiteral("/practice/personalities"), kPersonalityFields, {{"description", ""}});
    router.add("GET", "/practice/voices", voiceCatalog);
    router.add("POST", "/practice/voices/preview", previewVoice);
    router.add("POST", "/practice/voice-presets", saveVoice);
    router.add("DELETE", "/practice/voice-presets/{}", deleteVoice);
    router.add("POST", "/practice/sessions", startPractice);
    router.add("POST", "/practice/sessions/{}/finish", finishPractice);
}

} // namespace cadro::local
