// The practice controller against the fake service: the loads and the reconciliation of
// the remembered choices, the saves and deletes, the voice preview and the start checks.
#include "tests/practice/PracticeControllerFixture.h"

#include "tests/support/QtPrinters.h"

namespace cadro::test {
namespace {

using toolkit::Alert;
using namespace std::chrono_literals;

// Expected in full by the guest test through EXPECT_EQ, so a change to the texts or button labels
// in the controller has to be repeated here. The same goes for the microphone alert below.
const Alert kGuestAlert = Alert::question(Alert::Style::Informational, "Create an account to practice",
                                          "Guest accounts can't use voice practice. Sign in with a full account.",
                                          "Open Settings", "Not now");
const Alert kMicrophoneAlert =
    Alert::question(Alert::Style::Informational, "CADRO needs the microphone",
                    "Allow microphone access so CADRO can hear you while you practice.", "Open Settings", "Cancel");

// The reply to POST /practice/sessions that lets a start go through. Only the request test uses
// it; the others either never get that far or answer with an error.
QJsonObject createdAnswer() { return {{"session_id", "ps1"}, {"ws_token", "tok"}, {"voice_pipeline", "standard"}}; }

// --- The rules ----------------------------------------------------------------------------

TEST(PracticeControllerRules, RouteKeyFollowsThePhaseAndTheDismissedResult)
{
    // The feedback phase needs a result to carry. The expected keys depend only on the phase and
    // the dismissed flag.
    const PracticeFeedback feedback{{"Clear"}, {}, {}};
    // Dismissal changes the route only for a finished run: feedback and failed turn into "setup".
    // Live and ending are tried with the flag set, the value that could wrongly send a running
    // practice back to the setup.
    const struct {
        PracticePhase phase;
        bool dismissed;
        const char *key;
    } cases[] = {
        {PracticePhase::idle(), false, "setup"},
        {PracticePhase::idle(), true, "setup"},
        {PracticePhase::starting(), false, "live"},
        {PracticePhase::starting(), true, "live"},
        {PracticePhase::live(), true, "live"},
        {PracticePhase::ending(), true, "ending"},
        {PracticePhase::feedback(feedback), false, "feedback"},
        {PracticePhase::feedback(feedback), true, "setup"},
        {PracticePhase::failed(PracticeFailure::connection()), false, "failed"},
        {PracticePhase::failed(PracticeFailure::connection()), true, "setup"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PracticeController::routeKeyFor(c.phase, c.dismissed), QString(c.key))
            << int(c.phase.kind()) << " dismissed " << c.dismissed;
}

TEST(PracticeControllerRules, ALiveMeetingRunsWhileUnderWayOrStarting)
{
    // The starting flag counts on its own, whatever the phase: idle and failed are not running by
    // themselves, but become so with the flag. That covers the time in which a meeting has been
    // asked for and its phase has not moved yet.
    const struct {
        LivePhase phase;
        bool starting;
        bool running;
    } cases[] = {
        {LivePhase::idle(), false, false},
        {LivePhase::idle(), true, true},
        {LivePhase::connecting(), false, true},
        {LivePhase::live(), false, true},
        {LivePhase::ending(), false, true},
        {LivePhase::cancelled(), false, false},
        {LivePhase::failed(LiveFailure::connection()), false, false},
        {LivePhase::failed(LiveFailure::connection()), true, true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PracticeController::liveMeetingRunningFor(c.phase, c.starting), c.running)
            << int(c.phase.kind()) << " starting " << c.starting;
}

TEST(PracticeControllerRules, AVoiceIsRestoredOnlyWithProviderAndVoiceID)
{
    EXPECT_EQ(PracticeController::restoredVoice("p", "v1", "Ana"), PracticeVoice("p", "v1", "Ana"));
    // No name stored: the voice is named by its id.
    EXPECT_EQ(PracticeController::restoredVoice("p", "v1", std::nullopt)->name, "v1");
    // Either half missing gives no voice at all, even with a name stored: a name alone cannot
    // identify one.
    EXPECT_FALSE(PracticeController::restoredVoice("p", std::nullopt, "Ana"));
    EXPECT_FALSE(PracticeController::restoredVoice(std::nullopt, "v1", "Ana"));
    // Empty strings are values that are present, so they pass where nullopt is refused. The
    // missing name then falls back to the id, which is empty as well.
    EXPECT_EQ(PracticeController::restoredVoice("", "", std::nullopt), PracticeVoice("", "", ""));
}

TEST(PracticeControllerRules, CatalogEntriesAreFoundQuickThenSavedThenAll)
{
    // The same id carries a different name in each list, so the name found tells which list
    // answered. "q" is in quick and all, "both" in saved and all, and "a" in all alone.
    PracticeVoiceCatalog catalog;
    catalog.quickPresets = {PracticeVoice("p", "q", "Quick")};
    catalog.savedPresets = {PracticeVoice("p", "s", "Saved"), PracticeVoice("p", "both", "Saved both")};
    catalog.voices = {PracticeVoice("p", "q", "All q"), PracticeVoice("p", "both", "All both"),
                      PracticeVoice("p", "a", "All")};
    const struct {
        // These voices are named by their id, as a voice restored without a stored name is. The
        // lookup has to match on provider and id: "a" from provider "other" finds nothing,
        // although the id is listed.
        PracticeVoice voice;
        std::optional<QString> name;
    } cases[] = {
        {PracticeVoice("p", "q", "q"), "Quick"},
        {PracticeVoice("p", "both", "both"), "Saved both"},
        {PracticeVoice("p", "a", "a"), "All"},
        {PracticeVoice("other", "a", "a"), std::nullopt},
        {PracticeVoice("p", "missing", "missing"), std::nullopt},
    };
    for (const auto &c : cases) {
        // Reduced to the name before comparing, so that a miss (nullopt) and a hit can share one
        // expectation.
        const std::optional<PracticeVoice> found = PracticeController::catalogEntryFor(catalog, c.voice);
        EXPECT_EQ(found ? std::optional(found->name) : std::nullopt, c.name) << c.voice.id().toStdString();
    }
}

// --- Construction and loads ---------------------------------------------------------------

TEST_F(PracticeControllerTest, ConstructionRestoresTheChoicesAndSendsNothing)
{
    // The keys have to be in place before buildPractice(), because the expectations below hold
    // right after construction, without a load. The name key is left out, so the voice comes back
    // named "v9" after its id.
    defaults->setString(PracticeController::kScenarioKey, "sc2");
    defaults->setString(PracticeController::kPersonalityKey, "mine");
    defaults->setString(PracticeController::kVoiceProviderKey, "p");
    defaults->setString(PracticeController::kVoiceIDKey, "v9");
    buildPractice();
    EXPECT_EQ(practice->scenarioID(), QString("sc2"));
    EXPECT_EQ(practice->personalityID(), "mine");
    EXPECT_EQ(practice->voice(), PracticeVoice("p", "v9", "v9"));
    // A fresh controller counts its result as dismissed: there is none to show, and the route is
    // the setup.
    EXPECT_TRUE(practice->resultDismissed());
    EXPECT_EQ(practice->routeKey(), "setup");
    EXPECT_TRUE(service.requests().isEmpty());
}

TEST_F(PracticeControllerTest, ALoadDuringALoadSendsNothing)
{
    buildPractice();
    signIn();
    // The held reply keeps the first load in flight until release(), which makes the overlap
    // certain instead of a matter of timing.
    auto held = service.enqueueHeld("GET", "/practice/scenarios", FakeReply::json(200, QJsonArray{scenarioJson("a")}));
    service.enqueue("GET", "/practice/personalities", FakeReply::json(200, QJsonArray{}));
    service.enqueue("GET", "/practice/voices", FakeReply::json(200, catalogJson({})));
    Running first(practice->load());
    // Waits until the request has reached the service; only then is the first load surely under
    // way when the second one is made.
    ASSERT_TRUE(held->waitForArrivals(1));
    EXPECT_TRUE(practice->loadState().isLoading());
    Running second(practice->load());
    // The second load is done as soon as it is called, while the first still waits for its reply.
    // It neither queues behind the first nor shares its requests, which the counts of 1 below
    // confirm.
    EXPECT_TRUE(second.isDone());
    held->release();
    ASSERT_TRUE(first.wait());
    EXPECT_EQ(service.requestCount("GET", "/practice/scenarios"), 1);
    EXPECT_EQ(service.requestCount("GET", "/practice/personalities"), 1);
    EXPECT_EQ(practice->loadState(), panel::LoadState::loaded());
    // Nothing was stored, so the first scenario of the list becomes the choice.
    EXPECT_EQ(practice->scenarioID(), QString("a"));
}

TEST_F(PracticeControllerTest, LoadReconcilesTheRememberedChoices)
{
    // Each row gives what the preferences and the server hold, then the choices expected after a
    // load. There is no column for the scenario key, because a load must leave it as it was in
    // every row.
    const struct {
        const char *name;
        std::optional<QString> storedScenario;
        std::optional<QString> storedPersonality;
        QJsonArray scenarios;
        QJsonArray personalities;
        std::optional<QString> scenario;
        QString personality;
        std::optional<QString> personalityKey; // after the load
    } cases[] = {
        {"nothing stored", std::nullopt, std::nullopt, {scenarioJson("a"), scenarioJson("b")}, {}, "a", "friendly",
         std::nullopt},
        {"both still there", "b", "mine", {scenarioJson("a"), scenarioJson("b")}, {personalityJson("mine")}, "b",
         "mine", "mine"},
        {"a built-in stays", "a", "roast", {scenarioJson("a")}, {}, "a", "roast", "roast"},
        // A scenario no longer listed gives way without touching its key; a personality
        // gone falls back to "friendly", which is stored.
        {"both gone", "old", "gone", {scenarioJson("a"), scenarioJson("b")}, {}, "a", "friendly", "friendly"},
        {"no scenarios", "old", std::nullopt, {}, {}, std::nullopt, "friendly", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Comes before the keys are stored, since reset() replaces the preferences with a new
        // empty file. Keys set earlier would be lost, and choices of the previous row would leak
        // into this one.
        reset();
        if (c.storedScenario)
            defaults->setString(PracticeController::kScenarioKey, *c.storedScenario);
        if (c.storedPersonality)
            defaults->setString(PracticeController::kPersonalityKey, *c.storedPersonality);
        buildPractice();
        signIn();
        // No catalogue is passed, so the voices request is answered with a 500. The load still has
        // to end as loaded: a failed catalogue does not fail the scenarios and personalities.
        load(c.scenarios, c.personalities);
        EXPECT_EQ(practice->loadState(), panel::LoadState::loaded());
        EXPECT_EQ(practice->scenarioID(), c.scenario);
        EXPECT_EQ(practice->personalityID(), c.personality);
        // In the "both gone" row the choice moves from "old" to "a", yet the key still says "old".
        // The personality key differs: there the fallback is written.
        EXPECT_EQ(defaults->string(PracticeController::kScenarioKey), c.storedScenario);
        EXPECT_EQ(defaults->string(PracticeController::kPersonalityKey), c.personalityKey);
        // With a loaded list, a chosen scenario is what decides whether a start is possible; the
        // "no scenarios" row is the one that expects false.
        EXPECT_EQ(practice->canStart(), c.scenario.has_value());
    }
}

TEST_F(PracticeControllerTest, AFailedLoadKeepsWhatWasLoadedAndStillLoadsTheCatalog)
{
    buildPractice();
    signIn();
    // Fills all three lists first, so the failing load that follows has something it could wrongly
    // clear.
    load({scenarioJson("a")}, {personalityJson("mine")}, catalogJson({voiceJson("p", "q")}));
    // Both requests fail with different texts. The load state must carry the one from the
    // scenarios, not "Also down".
    service.enqueue("GET", "/practice/scenarios", FakeReply::error(503, "Practice is resting"));
    service.enqueue("GET", "/practice/personalities", FakeReply::error(500, "Also down"));
    Running again(practice->load());
    ASSERT_TRUE(again.wait());
    EXPECT_EQ(practice->loadState(), panel::LoadState::failed("Practice is resting"));
    // The earlier lists survive the failure, so the user can go on choosing from them.
    ASSERT_TRUE(practice->scenarios());
    EXPECT_EQ(practice->scenarios()->size(), 1);
    EXPECT_EQ(practice->customPersonalities().size(), 1);
    // A catalogue is held: the failed load asks for none.
    EXPECT_EQ(service.requestCount("GET", "/practice/voices"), 1);
}

TEST_F(PracticeControllerTest, TheCatalogReplacesTheChosenVoiceAndAFailureKeepsTheOldOne)
{
    defaults->setString(PracticeController::kVoiceProviderKey, "p");
    defaults->setString(PracticeController::kVoiceIDKey, "both");
    buildPractice();
    signIn();
    // Only the saved entry has a gender. Finding it on the chosen voice proves that the whole
    // catalogue entry took the place of the restored voice, not just its name.
    QJsonObject saved = voiceJson("p", "both", "Saved Both");
    saved.insert("gender", "female");
    load({scenarioJson("a")}, {},
         catalogJson({voiceJson("p", "q", "Quick")}, {saved}, {voiceJson("p", "both", "All Both")}));
    ASSERT_TRUE(practice->voice());
    // "both" is also in the full list as "All Both"; the saved preset wins, in the order the
    // catalogue lookup uses.
    EXPECT_EQ(practice->voice()->name, "Saved Both");
    EXPECT_EQ(practice->voice()->gender, "female");
    // The default is the first quick preset, whatever voice is chosen.
    EXPECT_EQ(practice->defaultVoice()->name, "Quick");
    // The keys keep what the user chose.
    EXPECT_EQ(defaults->string(PracticeController::kVoiceNameKey), std::nullopt);

    // A copy, so that the comparison after the failed reload is with the old contents and not with
    // the object the controller holds.
    const PracticeVoiceCatalog before = *practice->catalog();
    service.enqueue("GET", "/practice/voices", FakeReply::error(500, "Voices are down"));
    Running failing(practice->loadCatalog());
    ASSERT_TRUE(failing.wait());
    EXPECT_EQ(practice->catalog(), before);
    EXPECT_EQ(practice->catalogState(), panel::LoadState::failed("Voices are down"));
}

// --- Saves, deletes and choices -------------------------------------------------------------

TEST_F(PracticeControllerTest, CreateChoosesUpdateKeepsDeleteFallsBack)
{
    buildPractice();
    signIn();
    load({scenarioJson("a", "A", true), scenarioJson("b", "B", true)}, {personalityJson("p1")});
    // Chooses "b" so that the update of "a" below can show that saving an existing scenario does
    // not move the choice to it.
    practice->selectScenario("b");
    practice->selectPersonality("p1");

    service.enqueue("PATCH", "/practice/scenarios/a", FakeReply::json(200, scenarioJson("a", "A2", true)));
    // An id makes the save a PATCH of that scenario. The draft's four texts reach the body as
    // title, description, prospect_opener and prompt, in that order.
    ASSERT_TRUE(await(practice->saveScenario(QString("a"), {"A2", "d", "o", "p"})).hasValue());
    EXPECT_EQ(lastBody("PATCH", "/practice/scenarios/a"),
              (QJsonObject{{"title", "A2"}, {"description", "d"}, {"prospect_opener", "o"}, {"prompt", "p"}}));
    // The updated scenario keeps its place in the list instead of moving to the end.
    EXPECT_EQ(practice->scenarios()->first().title, "A2");
    EXPECT_EQ(practice->scenarioID(), QString("b"));

    service.enqueue("POST", "/practice/scenarios", FakeReply::json(200, scenarioJson("c", "C", true)));
    // Without an id the save is a POST. The new scenario takes its id "c" from the reply, is
    // appended to the list, and becomes the stored choice.
    ASSERT_TRUE(await(practice->saveScenario(std::nullopt, {"C", "", "o", "p"})).hasValue());
    EXPECT_EQ(practice->scenarios()->last().id, "c");
    EXPECT_EQ(practice->scenarioID(), QString("c"));
    EXPECT_EQ(defaults->string(PracticeController::kScenarioKey), QString("c"));

    // Deleting the chosen scenario moves to the first one left; the key stays.
    service.enqueue("DELETE", "/practice/scenarios/c", FakeReply(204));
    ASSERT_TRUE(await(practice->deleteScenario("c")).hasValue());
    EXPECT_EQ(practice->scenarioID(), QString("a"));
    EXPECT_EQ(defaults->string(PracticeController::kScenarioKey), QString("c"));

    service.enqueue("PATCH", "/practice/personalities/p1", FakeReply::json(200, personalityJson("p1", "Renamed")));
    // An update of the chosen personality renames it in the list and leaves it chosen.
    ASSERT_TRUE(await(practice->savePersonality(QString("p1"), {"Renamed", "", "x"})).hasValue());
    EXPECT_EQ(practice->customPersonalities().first().title, "Renamed");
    EXPECT_EQ(practice->personalityID(), "p1");

    service.enqueue("POST", "/practice/personalities", FakeReply::json(200, personalityJson("p2")));
    // The draft and the reply have different titles on purpose of neither: what counts is the id
    // "p2", which only the reply can supply.
    ASSERT_TRUE(await(practice->savePersonality(std::nullopt, {"New", "", "x"})).hasValue());
    EXPECT_EQ(practice->personalityID(), "p2");
    EXPECT_EQ(defaults->string(PracticeController::kPersonalityKey), QString("p2"));

    service.enqueue("DELETE", "/practice/personalities/p2", FakeReply(204));
    // Falls back to the built-in "friendly" and not to "p1", which is still in the list. Unlike a
    // deleted scenario, the fallback is stored under the key.
    ASSERT_TRUE(await(practice->deletePersonality("p2")).hasValue());
    EXPECT_EQ(practice->personalityID(), "friendly");
    EXPECT_EQ(defaults->string(PracticeController::kPersonalityKey), QString("friendly"));

    // The last scenario deleted leaves no choice.
    service.enqueue("DELETE", "/practice/scenarios/a", FakeReply(204));
    service.enqueue("DELETE", "/practice/scenarios/b", FakeReply(204));
    // After "c" went, "a" and "b" are left. Deleting "a", the current choice, still leaves "b";
    // deleting that one empties the list.
    ASSERT_TRUE(await(practice->deleteScenario("a")).hasValue());
    ASSERT_TRUE(await(practice->deleteScenario("b")).hasValue());
    EXPECT_EQ(practice->scenarioID(), std::nullopt);
    EXPECT_FALSE(practice->canStart());
}

TEST_F(PracticeControllerTest, AFailedSaveOrDeleteChangesNothing)
{
    buildPractice();
    signIn();
    load({scenarioJson("a", "A", true)}, {personalityJson("p1")});
    practice->selectPersonality("p1");
    // Taken before the failures, to show that the list is the same afterwards: no scenario added
    // by the refused create, none removed by the refused delete.
    const auto scenarios = practice->scenarios();
    service.enqueue("POST", "/practice/scenarios", FakeReply::error(422, "Title taken"));
    service.enqueue("DELETE", "/practice/scenarios/a", FakeReply::error(500, "Try later"));
    // A 404 counts as a failure like the others: the personality stays listed and chosen even
    // though the server says it does not know it.
    service.enqueue("DELETE", "/practice/personalities/p1", FakeReply::error(404, "Not there"));
    const auto create = await(practice->saveScenario(std::nullopt, {"T", "", "o", "p"}));
    ASSERT_FALSE(create.hasValue());
    // The server's own text is handed to the caller.
    EXPECT_EQ(create.error().message(), "Title taken");
    EXPECT_FALSE(await(practice->deleteScenario("a")).hasValue());
    EXPECT_FALSE(await(practice->deletePersonality("p1")).hasValue());
    EXPECT_EQ(practice->scenarios(), scenarios);
    EXPECT_EQ(practice->scenarioID(), QString("a"));
    EXPECT_EQ(practice->personalityID(), "p1");
    EXPECT_EQ(practice->customPersonalities().size(), 1);
}

TEST_F(PracticeControllerTest, ChoosingAVoiceStoresItsKeysAndNoneRemovesThem)
{
    buildPractice();
    // Needs neither a sign-in nor a loaded catalogue. All three keys are written together; a
    // provider or id without the other would not restore.
    practice->selectVoice(PracticeVoice("p", "v1", "Ana"));
    EXPECT_EQ(defaults->string(PracticeController::kVoiceProviderKey), QString("p"));
    EXPECT_EQ(defaults->string(PracticeController::kVoiceIDKey), QString("v1"));
    EXPECT_EQ(defaults->string(PracticeController::kVoiceNameKey), QString("Ana"));
    practice->clearVoice();
    EXPECT_FALSE(practice->voice());
    // Looks for the keys themselves, because an empty string left behind would still count as a
    // stored value when the voice is restored.
    for (const QString &key : {PracticeController::kVoiceProviderKey, PracticeController::kVoiceIDKey,
                               PracticeController::kVoiceNameKey})
        EXPECT_FALSE(defaults->contains(key)) << key.toStdString();
}

// --- Voice preview --------------------------------------------------------------------------------

const QJsonObject kPreview{{"audio_base64", "UklGRg=="}, {"mime_type", "audio/wav"}};

TEST_F(PracticeControllerTest, APreviewFetchesPlaysAndEndsWhenThePlayerIsQuiet)
{
    buildPractice();
    signIn();
    const PracticeVoice voice("p", "v1", "Ana");
    auto held = service.enqueueHeld("POST", "/practice/voices/preview", FakeReply::json(200, kPreview));
    practice->toggleVoicePreview(voice);
    // The preview is identified as provider and voice id joined by a colon. It is set by the
    // toggle itself, before any reply, so a page can mark the voice while it is fetching.
    EXPECT_EQ(practice->previewingVoiceID(), QString("p:v1"));
    EXPECT_TRUE(practice->previewLoading());
    ASSERT_TRUE(held->waitForArrivals(1));
    // Set before the reply is released. With a sink that is quiet from the start, the preview
    // could end before the checks below see it playing.
    sink->playing = true;
    held->release();
    ASSERT_TRUE(waitUntil([&] { return !practice->previewLoading(); }));
    EXPECT_EQ(sink->playback(), QStringList{"clip audio/wav RIFF"});
    // Loading is over but the voice still counts as previewing: fetching and playing are two
    // states.
    EXPECT_EQ(practice->previewingVoiceID(), QString("p:v1"));
    // The clock is manual, so the end of playback is noticed only when the test moves time. With
    // the sink still playing, 200 ms must not end the preview; the next 200 ms, with the sink
    // quiet, must.
    clock->advance(200ms);
    EXPECT_EQ(practice->previewingVoiceID(), QString("p:v1"));
    sink->playing = false;
    clock->advance(200ms);
    // The end arrives through the event loop after the clock has moved, so it is waited for.
    ASSERT_TRUE(waitUntil([&] { return !practice->previewingVoiceID(); }));
    EXPECT_FALSE(practice->previewError());
}

TEST_F(PracticeControllerTest, APreviewToggledTwiceWhileFetchingPlaysNothing)
{
    buildPractice();
    signIn();
    const PracticeVoice voice("p", "v1", "Ana");
    auto held = service.enqueueHeld("POST", "/practice/voices/preview", FakeReply::json(200, kPreview));
    practice->toggleVoicePreview(voice);
    ASSERT_TRUE(held->waitForArrivals(1));
    // The same voice again is a stop. The state clears at once, although the reply is still held.
    practice->toggleVoicePreview(voice);
    EXPECT_FALSE(practice->previewingVoiceID());
    EXPECT_FALSE(practice->previewLoading());
    held->release();
    // Lets the released reply arrive and its events run before looking at the sink. Without this
    // the empty playback would prove nothing, as a late clip might still be on its way.
    ASSERT_TRUE(waitForNetworkIdle(network));
    drainEvents();
    EXPECT_TRUE(sink->playback().isEmpty());
    EXPECT_FALSE(practice->previewingVoiceID());
    // A preview the user stopped is not reported as an error.
    EXPECT_FALSE(practice->previewError());
}

TEST_F(PracticeControllerTest, AFailedPreviewShowsItsMessageUntilTheNextOne)
{
    buildPractice();
    signIn();
    service.enqueue("POST", "/practice/voices/preview", FakeReply::error(502, "No voice today"));
    practice->toggleVoicePreview(PracticeVoice("p", "v1", "Ana"));
    // A failure ends the preview as well: the message appears, and no voice is left previewing or
    // loading.
    ASSERT_TRUE(waitUntil([&] { return practice->previewError().has_value(); }));
    EXPECT_EQ(practice->previewError(), QString("No voice today"));
    EXPECT_FALSE(practice->previewingVoiceID());
    EXPECT_FALSE(practice->previewLoading());
    // Another voice's preview clears the message and moves the playing state to it.
    auto held = service.enqueueHeld("POST", "/practice/voices/preview", FakeReply::json(200, kPreview));
    practice->toggleVoicePreview(PracticeVoice("p", "v2", "Ben"));
    // Cleared by the toggle itself; the reply to the new request is still held.
    EXPECT_FALSE(practice->previewError());
    EXPECT_EQ(practice->previewingVoiceID(), QString("p:v2"));
    // Teardown waits for the network to fall idle, so a held request has to be let go first.
    held->release();
}

TEST_F(PracticeControllerTest, APreviewIsRefusedWhileAPracticeIsUnderWay)
{
    buildPractice();
    // The phase is set on the session directly, so each stage of a practice is reached without
    // running one.
    for (const PracticePhase &phase : {PracticePhase::starting(), PracticePhase::live(), PracticePhase::ending()}) {
        practice->session().setPhase(phase);
        practice->toggleVoicePreview(PracticeVoice("p", "v1", "Ana"));
        EXPECT_FALSE(practice->previewingVoiceID());
    }
    // Not even a stop may reach the sink here: during a practice it carries the buyer's voice.
    EXPECT_TRUE(sink->calls().isEmpty());
    EXPECT_EQ(service.requestCount("POST", "/practice/voices/preview"), 0);
    practice->session().setPhase(PracticePhase::idle());
}

// --- Start ---------------------------------------------------------------------------------------------

class PracticeStartTest : public PracticeControllerTest {
public:
    // Presses start and waits until the start has run its course.
    void start()
    {
        // The call itself must set the starting state, before any check has answered; the two
        // expectations run without an event loop in between. That also keeps a second start out
        // while the first is being checked.
        practice->start();
        EXPECT_TRUE(practice->starting());
        EXPECT_FALSE(practice->canStart());
        ASSERT_TRUE(waitUntil([&] { return !practice->starting(); }));
    }
    // Counts the requests for a session. Zero means that the start was ended by one of its checks.
    int created() const { return service.requestCount("POST", "/practice/sessions"); }
};

TEST_F(PracticeStartTest, AGuestIsShownTheAlertAndNothingIsSent)
{
    buildPractice();
    signIn(/*guest=*/true);
    load({scenarioJson("a")});
    // Declines first, then confirms. The order matters, because the counter of opened settings is
    // not reset between the rounds: 0 after the first, 1 after the second.
    for (const bool confirm : {false, true}) {
        alerts->answers = {confirm};
        start();
        // Takes the alert off the record, so the second round cannot pass on the alert of the
        // first.
        EXPECT_EQ(alerts->shown.takeLast(), kGuestAlert);
        EXPECT_EQ(practiceSettingsOpened, confirm ? 1 : 0);
    }
    EXPECT_EQ(created(), 0);
    // The account is checked before the microphone, so a guest is never asked about a device.
    EXPECT_EQ(practiceMicrophone->checks, 0);
    // A refused start leaves no result to show, so the setup stays on screen and start can be
    // pressed again.
    EXPECT_TRUE(practice->resultDismissed());
    EXPECT_TRUE(practice->canStart());
}

TEST_F(PracticeStartTest, NoMicrophoneShowsTheAlertWhoseButtonOpensTheSoundSettings)
{
    buildPractice();
    signIn();
    load({scenarioJson("a")});
    practiceMicrophone->available = false;
    // As for the guest: decline, then confirm, with a counter that runs on. Here the button leads
    // to the system's sound settings, opened through the microphone access, and not to the app's
    // own settings.
    for (const bool confirm : {false, true}) {
        alerts->answers = {confirm};
        start();
        EXPECT_EQ(alerts->shown.takeLast(), kMicrophoneAlert);
        EXPECT_EQ(practiceMicrophone->settingsOpened, confirm ? 1 : 0);
    }
    EXPECT_EQ(created(), 0);
    EXPECT_TRUE(practice->resultDismissed());
}

TEST_F(PracticeStartTest, AMeetingStartedDuringTheChecksEndsTheStartSilently)
{
    buildPractice();
    signIn();
    load({scenarioJson("a")});
    // The hook runs inside the microphone check, so the meeting begins after the start's earlier
    // checks and before the answer is used. The start has to look for a meeting again once the
    // answer is in.
    practiceMicrophone->during = [this] { controller->startMeeting(); };
    practice->start();
    ASSERT_TRUE(waitUntil([&] { return !practice->starting(); }));
    EXPECT_FALSE(alerts->shown.contains(kMicrophoneAlert));
    // One check was made and answered with yes, so it is the meeting and not the microphone that
    // ended the start.
    EXPECT_EQ(practiceMicrophone->checks, 1);
    EXPECT_EQ(created(), 0);
    EXPECT_TRUE(practice->resultDismissed());
    // The meeting's own start is still running; it has to finish before the fixture is torn down.
    ASSERT_TRUE(waitUntil([&] { return !controller->starting(); }));
}

TEST_F(PracticeStartTest, TheRequestNamesTheFirstQuickPresetOnlyWhenACatalogIsHeld)
{
    // The last column holds the voice keys expected in the request. Without a catalogue there is
    // no default to name and both keys are left out. The chosen voice "x"/"v7" is not in its
    // catalogue and is sent all the same.
    const struct {
        const char *name;
        std::optional<QJsonObject> catalog;
        std::optional<PracticeVoice> chosen;
        QJsonObject voiceKeys;
    } cases[] = {
        {"no catalogue", std::nullopt, std::nullopt, {}},
        {"the default voice", catalogJson({voiceJson("p", "q1"), voiceJson("p", "q2")}), std::nullopt,
         {{"voice_provider", "p"}, {"voice_id", "q1"}}},
        {"a chosen voice", catalogJson({voiceJson("p", "q1")}), PracticeVoice("x", "v7", "Vee"),
         {{"voice_provider", "x"}, {"voice_id", "v7"}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        buildPractice();
        signIn();
        load({scenarioJson("a")}, {personalityJson("mine")}, c.catalog);
        practice->selectPersonality("mine");
        // Chosen after the load, so the catalogue has no part in what is sent.
        if (c.chosen)
            practice->selectVoice(c.chosen);
        service.enqueue("POST", "/practice/sessions", FakeReply::json(200, createdAnswer()));
        start();
        // A personality the user made is sent as "custom" plus its id.
        QJsonObject expected{{"scenario_id", "a"}, {"personality", "custom"}, {"personality_id", "mine"}};
        for (auto it = c.voiceKeys.begin(); it != c.voiceKeys.end(); ++it)
            expected.insert(it.key(), it.value());
        // The whole body is compared, so a voice key sent without a catalogue would fail the first
        // row.
        EXPECT_EQ(lastBody("POST", "/practice/sessions"), expected);
        // A start that goes through clears the dismissed flag, so the result of this run will be
        // shown when it ends.
        EXPECT_FALSE(practice->resultDismissed());
        EXPECT_EQ(practice->routeKey(), "live");
        // One per row, because reset() sets the counter back to zero.
        EXPECT_EQ(activations, 1);
        // Ends the running practice before the next round's reset() destroys its controller.
        practice->session().stop();
    }
}

TEST_F(PracticeStartTest, StartingStopsThePreviewAndADismissedResultShowsTheSetup)
{
    buildPractice();
    signIn();
    load({scenarioJson("a")});
    // Held so that the preview is still fetching when start is pressed.
    auto held = service.enqueueHeld("POST", "/practice/voices/preview", FakeReply::json(200, kPreview));
    practice->toggleVoicePreview(PracticeVoice("p", "v1", "Ana"));
    service.enqueue("POST", "/practice/sessions", FakeReply::error(500, "No practice today"));
    start();
    EXPECT_FALSE(practice->previewingVoiceID());
    // The refusal came after the checks had passed, so it is a failed run with a result to show,
    // unlike a start ended by an alert.
    EXPECT_EQ(practice->session().phase().kind(), PracticePhase::Kind::Failed);
    EXPECT_EQ(practice->routeKey(), "failed");
    EXPECT_TRUE(practice->canStart());
    // Dismissing changes the route only. The session stays in its failed phase, from which another
    // start is possible.
    practice->setResultDismissed(true);
    EXPECT_EQ(practice->routeKey(), "setup");
    held->release();
}

} // namespace
} // namespace cadro::test
