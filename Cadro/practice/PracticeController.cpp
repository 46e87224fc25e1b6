// Over 600 lines on purpose: one controller whose loads, choices, preview and start checks share its state and guards; the rules it can shed already live in PracticeSetupModel and the editors.
#include "Cadro/practice/PracticeController.h"

#include "Cadro/capture/MeetingAudioSource.h"
#include "Cadro/live/LiveController.h"
#include "Cadro/live/SystemMicrophoneAccess.h"
#include "Cadro/practice/PracticeAudioPlayer.h"
#include "Cadro/toolkit/Alerts.h"
#include "CadroCore/account/AuthService.h"
#include "CadroCore/api/ClientIdentity.h"
#include "CadroCore/api/UserDefaults.h"
#include "CadroCore/common/SystemLiveClock.h"
#include "CadroCore/live/QWebSocketLiveSocketFactory.h"

namespace cadro::practice {

namespace {

using toolkit::Alert;

// Fills the parts the caller left empty with the application's own.
PracticeSessionParts completed(PracticeSessionParts parts)
{
    // A part is replaced when null, so a caller can hand in just a sink, for example, and still
    // get the other four from here.
    if (!parts.clock)
        parts.clock = std::make_shared<SystemLiveClock>();
    if (!parts.audio)
        parts.audio = capture::MeetingAudioSource::create();
    if (!parts.sink)
        parts.sink = std::make_shared<PracticeAudioPlayer>();
    // Must come after the clock has been filled in, because the factory is built with it. A clock
    // the caller supplied therefore drives the default sockets too.
    if (!parts.sockets)
        parts.sockets = std::make_shared<QWebSocketLiveSocketFactory>(ClientIdentity::current(), parts.clock);
    if (!parts.microphone)
        parts.microphone = std::make_shared<live::SystemMicrophoneAccess>();
    return parts;
}

// When run() answers true, runStart() calls the controller's openSettings hook; any other outcome
// just ends the start.
Alert guestAlert()
{
    return Alert::question(Alert::Style::Informational, QStringLiteral("Create an account to practice"),
                           QStringLiteral("Guest accounts can't use voice practice. Sign in with a full account."),
                           QStringLiteral("Open Settings"), QStringLiteral("Not now"));
}

// Its button has the same label as the guest alert's but leads elsewhere: ensureMicrophoneAccess()
// opens the desktop's sound settings on a true answer, not the application's own.
Alert microphoneAlert()
{
    return Alert::question(Alert::Style::Informational, QStringLiteral("CADRO needs the microphone"),
                           QStringLiteral("Allow microphone access so CADRO can hear you while you practice."),
                           QStringLiteral("Open Settings"), QStringLiteral("Cancel"));
}

// Replaces every entry with the id of `updated` by it.
template <class T>
QList<T> replacing(QList<T> list, const T &updated)
{
    // The list is a copy, so the caller's setter can still compare old and new. If no entry has
    // the id, the copy comes back unchanged and the setter emits nothing.
    for (T &entry : list) {
        if (entry.id == updated.id)
            entry = updated;
    }
    return list;
}

// Works on its own copy, as replacing() does. Removing an id that is not in the list yields an
// equal list, which the setters ignore.
template <class T>
QList<T> without(QList<T> list, const QString &id)
{
    list.removeIf([&](const T &entry) { return entry.id == id; });
    return list;
}

} // namespace

// The personality starts as the default one, so m_personalityID names an entry even when nothing
// is stored. The parts are completed first, then the stored choices are restored, and the signals
// are connected last.
PracticeController::PracticeController(AuthService &auth, AppEnvironment environment, live::LiveController &live,
                                       UserDefaults &defaults, PracticeSessionParts parts, QObject *parent)
    : QObject(parent), m_auth(auth), m_live(live), m_defaults(defaults),
      m_personalityID(PracticePersonality::defaultPersonality().id)
{
    // Has to precede the copies below: afterwards the clock, the sink and the microphone are set,
    // and the rest of the class uses them without null checks.
    parts = completed(std::move(parts));
    m_clock = parts.clock;
    m_player = parts.sink;
    m_microphone = parts.microphone;
    // m_player is copied, not moved: the session and the voice preview play through the same sink.
    // That is why previews are refused during a practice and stopped before one starts.
    m_session = std::make_unique<PracticeSession>(&m_auth.api(), std::move(environment), std::move(parts.audio),
                                                  m_player, std::move(parts.sockets), parts.clock);

    // Restored as stored; load() and loadCatalog() reconcile them with the server.
    m_scenarioID = m_defaults.string(kScenarioKey);
    if (const std::optional<QString> personality = m_defaults.string(kPersonalityKey))
        m_personalityID = *personality;
    m_voice = restoredVoice(m_defaults.string(kVoiceProviderKey), m_defaults.string(kVoiceIDKey),
                            m_defaults.string(kVoiceNameKey));

    // These connections cover the inputs of the derived values that live in other objects: the
    // practice phase and the state of the live meeting. The controller's own inputs (scenario,
    // starting, dismissed result) call refreshDerived() from their setters. A new input needs one
    // or the other, or the cached values go stale.
    connect(m_session.get(), &PracticeSession::phaseChanged, this, &PracticeController::refreshDerived);
    connect(&m_live, &live::LiveController::startingChanged, this, &PracticeController::refreshDerived);
    connect(&m_live.session(), &LiveSession::phaseChanged, this, &PracticeController::refreshDerived);
    // Assigned directly instead of through refreshDerived(), so construction emits no change
    // signals and the first refresh compares against real values.
    m_canStart = canStart();
    m_liveMeetingRunning = liveMeetingRunning();
    m_routeKey = routeKey();
}

PracticeController::~PracticeController() = default;

// With no alerts set, runStart() and ensureMicrophoneAccess() skip their question and continue as
// if it had been declined.
void PracticeController::setAlerts(std::shared_ptr<toolkit::Alerts> alerts) { m_alerts = std::move(alerts); }

// --- Rules ------------------------------------------------------------------------------

QString PracticeController::routeKeyFor(const PracticePhase &phase, bool resultDismissed)
{
    using Kind = PracticePhase::Kind;
    // Dismissal counts for the two finished phases alone: Feedback with resultDismissed true gives
    // "setup", while Live with the same flag still gives "live". A flag left over from an earlier
    // result cannot hide a running practice.
    switch (phase.kind()) {
    case Kind::Idle:
        return QStringLiteral("setup");
    case Kind::Feedback:
        return resultDismissed ? QStringLiteral("setup") : QStringLiteral("feedback");
    case Kind::Failed:
        return resultDismissed ? QStringLiteral("setup") : QStringLiteral("failed");
    case Kind::Ending:
        return QStringLiteral("ending");
    case Kind::Starting:
    case Kind::Live:
        break;
    }
    return QStringLiteral("live");
}

// The flag closes the gap in which a live start is under way but the phase still allows one:
// liveStarting true counts as running even if phase.canStart() is true.
bool PracticeController::liveMeetingRunningFor(const LivePhase &phase, bool liveStarting)
{
    return liveStarting || !phase.canStart();
}

std::optional<PracticeVoice> PracticeController::restoredVoice(const std::optional<QString> &provider,
                                                               const std::optional<QString> &voiceID,
                                                               const std::optional<QString> &name)
{
    // Provider and voice id identify a voice together, as in catalogEntryFor(), so one stored
    // without the other restores no voice at all.
    if (!provider || !voiceID)
        return std::nullopt;
    // The constructor names a voice without a name by its voice id.
    return PracticeVoice(*provider, *voiceID, name.value_or(QString()));
}

// Compares provider and voice id but not the name, so a stored voice whose name has changed still
// finds its entry. The first match wins in the order quick presets, saved presets, voices; a voice
// in both the first and the last list comes back as the quick preset.
std::optional<PracticeVoice> PracticeController::catalogEntryFor(const PracticeVoiceCatalog &catalog,
                                                                 const PracticeVoice &voice)
{
    for (const QList<PracticeVoice> *list : {&catalog.quickPresets, &catalog.savedPresets, &catalog.voices}) {
        for (const PracticeVoice &entry : *list) {
            if (entry.provider == voice.provider && entry.voiceID == voice.voiceID)
                return entry;
        }
    }
    return std::nullopt;
}

// Does not fail: an id found in neither list gives the default personality. Built-ins are searched
// first, so one of them wins over a custom entry with the same id. load() relies on the fallback
// to detect ids that no longer exist.
PracticePersonality PracticeController::personalityFor(const QString &id, const QList<PracticePersonality> &custom)
{
    for (const QList<PracticePersonality> *list : {&PracticePersonality::builtIns(), &custom}) {
        for (const PracticePersonality &entry : *list) {
            if (entry.id == id)
                return entry;
        }
    }
    return PracticePersonality::defaultPersonality();
}

// --- Derived state ----------------------------------------------------------------------

std::optional<PracticeVoice> PracticeController::defaultVoice() const
{
    // No voice is a valid answer, both before the catalog has arrived and when it has no quick
    // presets; runStart() then sends a request without one.
    if (!m_catalog || m_catalog->quickPresets.isEmpty())
        return std::nullopt;
    return m_catalog->quickPresets.first();
}

bool PracticeController::liveMeetingRunning() const
{
    return liveMeetingRunningFor(m_live.session().phase(), m_live.starting());
}

// Works from the current state, not from the cached m_canStart, so start() can trust it even if a
// refresh has not run yet.
bool PracticeController::canStart() const
{
    return m_scenarioID.has_value() && !m_starting && m_session->phase().allowsStart() && !liveMeetingRunning();
}

void PracticeController::refreshDerived()
{
    // All three are worked out before the first signal goes out. Each member is stored before its
    // own signal, so a slot that reads it gets the new value, and a call that finds no change
    // emits nothing.
    const bool running = liveMeetingRunning();
    const bool startable = canStart();
    const QString key = routeKey();
    if (running != m_liveMeetingRunning) {
        m_liveMeetingRunning = running;
        emit liveMeetingRunningChanged();
    }
    if (startable != m_canStart) {
        m_canStart = startable;
        emit canStartChanged();
    }
    if (key != m_routeKey) {
        m_routeKey = key;
        emit routeKeyChanged();
    }
}

// --- Loads ------------------------------------------------------------------------------

void PracticeController::startLoad() { load(); }

// A QCoro task starts running when it is called and carries on after the returned Task is dropped,
// so nobody has to await the load.
void PracticeController::startCatalogLoad() { loadCatalog(); }

QCoro::Task<> PracticeController::load()
{
    // A second call during a load returns at once; it does not wait for the first one to finish.
    if (m_loadState.isLoading())
        co_return;
    // The controller may be destroyed during any co_await below. The members are touched again
    // only after this pointer has been checked.
    QPointer<PracticeController> self(this);
    setLoadState(panel::LoadState::loading());

    // Both requests are under way before either answer is awaited.
    const PracticeAPI api = m_session->practice();
    // QCoro tasks start eagerly, so calling both here sends both requests; awaiting them one after
    // the other later costs no extra round trip.
    QCoro::Task<Expected<QList<PracticeScenario>, APIError>> scenariosCall = api.scenarios();
    QCoro::Task<Expected<QList<PracticePersonality>, APIError>> personalitiesCall = api.personalities();
    Expected<QList<PracticeScenario>, APIError> scenarios = co_await std::move(scenariosCall);
    if (!self)
        co_return;
    if (!scenarios) {
        // The personalities' answer is of no use without the scenarios: it is dropped.
        setLoadState(panel::LoadState::failed(scenarios.error().message()));
    } else {
        Expected<QList<PracticePersonality>, APIError> personalities = co_await std::move(personalitiesCall);
        if (!self)
            co_return;
        if (!personalities) {
            setLoadState(panel::LoadState::failed(personalities.error().message()));
        } else {
            const QList<PracticeScenario> &list = *scenarios;
            // The lists are set before the choices are reconciled, so a listener to
            // scenarioIDChanged already finds the new scenarios.
            setScenarios(list);
            setCustomPersonalities(*personalities);
            // With "b" remembered and the server listing "a" and "c", listed is false and "a"
            // becomes the choice. With an empty list the choice becomes none, and canStart() turns
            // false.
            const bool listed = m_scenarioID && std::any_of(list.begin(), list.end(), [&](const auto &s) {
                                    return s.id == *m_scenarioID;
                                });
            // A remembered scenario the server no longer lists gives way; its key stays until
            // the user chooses again.
            if (!listed)
                setScenarioID(list.isEmpty() ? std::nullopt : std::optional(list.first().id));
            // personalityFor() answers with the default for an unknown id, so a different id
            // coming back means the remembered one is gone. This must follow
            // setCustomPersonalities(), or valid custom choices would look unknown. Unlike the
            // scenario's, this fallback is also written to the stored key.
            if (personalityFor(m_personalityID, m_customPersonalities).id != m_personalityID) {
                setPersonalityID(PracticePersonality::defaultPersonality().id);
                m_defaults.setString(kPersonalityKey, m_personalityID);
            }
            // Announced last, when the lists and the choices already agree with each other.
            setLoadState(panel::LoadState::loaded());
        }
    }
    // Reached after a failed load as well, since the voices do not depend on the scenarios. A
    // catalog already held is not fetched again from here; calling loadCatalog() directly does
    // refetch it.
    if (!m_catalog)
        co_await loadCatalog();
}

QCoro::Task<> PracticeController::loadCatalog()
{
    if (m_catalogState.isLoading())
        co_return;
    QPointer<PracticeController> self(this);
    setCatalogState(panel::LoadState::loading());
    Expected<PracticeVoiceCatalog, APIError> catalog = co_await m_session->practice().voiceCatalog();
    if (!self)
        co_return;
    if (!catalog) {
        // The catalog from an earlier load, if there is one, stays in place and usable.
        setCatalogState(panel::LoadState::failed(catalog.error().message()));
        co_return;
    }
    setCatalog(*catalog);
    setCatalogState(panel::LoadState::loaded());
    // Swaps the restored voice for the catalog's own entry, which may carry a newer name.
    // setVoice() is used instead of selectVoice(), so the stored keys stay untouched. A voice
    // missing from the catalog is kept as it is.
    if (m_voice) {
        if (std::optional<PracticeVoice> entry = catalogEntryFor(*m_catalog, *m_voice))
            setVoice(std::move(entry));
    }
}

// --- Saves and deletes ----------------------------------------------------------------

QCoro::Task<Expected<void, APIError>> PracticeController::saveScenario(std::optional<QString> id,
                                                                        PracticeScenarioInput input)
{
    // With an id this updates an entry, without one it creates an entry and selects it. The caller
    // gets the server's answer even if the controller has gone meanwhile; just the local list
    // update is skipped then.
    QPointer<PracticeController> self(this);
    const PracticeAPI api = m_session->practice();
    if (id) {
        const PracticeScenarioUpdate update{input.title, input.description, input.prospectOpener, input.prompt};
        Expected<PracticeScenario, APIError> saved = co_await api.updateScenario(*id, update);
        if (!saved)
            co_return Unexpected{saved.error()};
        if (self)
            self->setScenarios(replacing(self->m_scenarios.value_or(QList<PracticeScenario>()), *saved));
        co_return {};
    }
    Expected<PracticeScenario, APIError> created = co_await api.createScenario(input);
    if (!created)
        co_return Unexpected{created.error()};
    if (self) {
        // Scenarios that have not been loaded count as an empty list here, so the new one becomes
        // the first entry.
        QList<PracticeScenario> list = self->m_scenarios.value_or(QList<PracticeScenario>());
        list.append(*created);
        self->setScenarios(std::move(list));
        // After setScenarios(), so that the id selected is already in the list. This also stores
        // the choice, as if the user had picked it.
        self->selectScenario(created->id);
    }
    co_return {};
}

// The id is taken by value because the coroutine still needs it after the request, when the
// caller's string may be gone. The local list changes only once the server has confirmed the
// delete.
QCoro::Task<Expected<void, APIError>> PracticeController::deleteScenario(QString id)
{
    QPointer<PracticeController> self(this);
    Expected<void, APIError> deleted = co_await m_session->practice().deleteScenario(id);
    if (!deleted || !self)
        co_return deleted;
    if (self->m_scenarios)
        self->setScenarios(without(*self->m_scenarios, id));
    // Deleting the chosen "b" from "a", "b", "c" moves the choice to "a"; deleting the last one
    // leaves none. setScenarioID() does not write the stored key, so that keeps the deleted id
    // until the next selection, and load() copes with it.
    if (self->m_scenarioID == id) {
        const QList<PracticeScenario> left = self->m_scenarios.value_or(QList<PracticeScenario>());
        self->setScenarioID(left.isEmpty() ? std::nullopt : std::optional(left.first().id));
    }
    co_return deleted;
}

QCoro::Task<Expected<void, APIError>> PracticeController::savePersonality(std::optional<QString> id,
                                                                           PracticePersonalityInput input)
{
    // Follows saveScenario(): update with an id, create and select without one. The custom list is
    // not optional, so no unloaded case needs handling.
    QPointer<PracticeController> self(this);
    const PracticeAPI api = m_session->practice();
    if (id) {
        const PracticePersonalityUpdate update{input.title, input.description, input.prompt};
        Expected<PracticePersonality, APIError> saved = co_await api.updatePersonality(*id, update);
        if (!saved)
            co_return Unexpected{saved.error()};
        if (self)
            self->setCustomPersonalities(replacing(self->m_customPersonalities, *saved));
        co_return {};
    }
    Expected<PracticePersonality, APIError> created = co_await api.createPersonality(input);
    if (!created)
        co_return Unexpected{created.error()};
    if (self) {
        QList<PracticePersonality> list = self->m_customPersonalities;
        list.append(*created);
        self->setCustomPersonalities(std::move(list));
        self->selectPersonality(created->id);
    }
    co_return {};
}

QCoro::Task<Expected<void, APIError>> PracticeController::deletePersonality(QString id)
{
    QPointer<PracticeController> self(this);
    Expected<void, APIError> deleted = co_await m_session->practice().deletePersonality(id);
    if (!deleted || !self)
        co_return deleted;
    self->setCustomPersonalities(without(self->m_customPersonalities, id));
    // The fallback goes through selectPersonality() and is therefore stored at once, unlike the
    // one after deleting a scenario.
    if (self->m_personalityID == id)
        self->selectPersonality(PracticePersonality::defaultPersonality().id);
    co_return deleted;
}

// --- Choices ------------------------------------------------------------------------------

void PracticeController::selectScenario(const QString &id)
{
    setScenarioID(id);
    m_defaults.setString(kScenarioKey, id);
}

// The id is stored without being checked; if it matches nothing, personalityFor() falls back to
// the default when a practice starts.
void PracticeController::selectPersonality(const QString &id)
{
    setPersonalityID(id);
    m_defaults.setString(kPersonalityKey, id);
}

// The three keys are written or removed together, so restoredVoice() does not combine parts of two
// voices. Choosing none means the next start uses defaultVoice().
void PracticeController::selectVoice(const std::optional<PracticeVoice> &voice)
{
    setVoice(voice);
    if (voice) {
        m_defaults.setString(kVoiceProviderKey, voice->provider);
        m_defaults.setString(kVoiceIDKey, voice->voiceID);
        m_defaults.setString(kVoiceNameKey, voice->name);
    } else {
        m_defaults.remove(kVoiceProviderKey);
        m_defaults.remove(kVoiceIDKey);
        m_defaults.remove(kVoiceNameKey);
    }
}

// --- Voice preview ------------------------------------------------------------------------

void PracticeController::toggleVoicePreview(const PracticeVoice &voice)
{
    // The player carries the buyer's voice while a practice is under way.
    if (!m_session->phase().allowsStart())
        return;
    // Needed in both cases below: switching off the current preview, and silencing it before
    // another voice loads.
    m_player->stop();
    if (m_previewingVoiceID == voice.id()) {
        setPreviewingVoiceID(std::nullopt);
        setPreviewLoading(false);
        return;
    }
    // Must be set before runPreview() is called, since that compares its voice with this id to
    // learn whether it is still wanted.
    setPreviewingVoiceID(voice.id());
    setPreviewLoading(true);
    setPreviewError(std::nullopt);
    runPreview(QPointer<PracticeController>(this), voice);
}

QCoro::Task<> PracticeController::runPreview(QPointer<PracticeController> self, PracticeVoice voice)
{
    // Nothing cancels this task: a later toggle makes another voice current (or none), and
    // every step below first looks whether its voice still is.
    const QString id = voice.id();
    const auto current = [&] { return self && self->m_previewingVoiceID == id; };
    // self is used unchecked up to the first co_await: until then the coroutine runs inside the
    // call from toggleVoicePreview(), with the controller alive. The clock is held by its own
    // pointer, so a sleep under way outlasts the controller.
    const PracticeAPI api = self->m_session->practice();
    const std::shared_ptr<LiveClock> clock = self->m_clock;
    Expected<PracticeAPI::VoicePreview, APIError> preview = co_await api.previewVoice(voice.provider, voice.voiceID);
    if (!current())
        co_return;
    if (!preview) {
        self->setPreviewLoading(false);
        self->setPreviewingVoiceID(std::nullopt);
        self->setPreviewError(preview.error().message());
        co_return;
    }
    // PracticeAudioPlayer counts a clip as playing from this call on, even while it is still being
    // decoded, so the loop below does not end before the first sound.
    self->m_player->playEncoded(preview->audio, preview->mimeType);
    self->setPreviewLoading(false);
    // current() is tested first because it also covers a destroyed controller; the player is
    // reached through self only after that. A clip that cannot be started stops counting as
    // playing, which ends the loop as well.
    while (current() && self->m_player->isPlaying())
        (void)co_await clock->sleep(previewPoll);
    // If another voice took over during the last sleep, its mark has to stay.
    if (current())
        self->setPreviewingVoiceID(std::nullopt);
}

void PracticeController::stopVoicePreview()
{
    // The sink is shared with the session, so it is stopped only when a preview is current;
    // otherwise this call could cut off a practice's sound.
    if (m_previewingVoiceID) {
        m_player->stop();
        setPreviewingVoiceID(std::nullopt);
    }
    setPreviewLoading(false);
}

// --- Start and end ---------------------------------------------------------------------

void PracticeController::setResultDismissed(bool dismissed)
{
    if (m_resultDismissed == dismissed)
        return;
    m_resultDismissed = dismissed;
    emit resultDismissedChanged();
    // The route depends on the flag: a dismissed result turns "feedback" or "failed" into "setup".
    refreshDerived();
}

void PracticeController::start()
{
    // Guarantees a chosen scenario, so dereferencing m_scenarioID below is valid.
    if (!canStart())
        return;
    // Both before start() returns: a second press finds canStart() false.
    const QString scenarioID = *m_scenarioID;
    // From here on runStart() has to set this back on each way out where the controller still
    // exists; otherwise canStart() would stay false.
    setStarting(true);
    // The press returns at once; the checks run from the event loop, as the live start's
    // do. A controller gone by then drops the call.
    QMetaObject::invokeMethod(
        this, [this, scenarioID] { runStart(QPointer<PracticeController>(this), scenarioID); },
        Qt::QueuedConnection);
}

QCoro::Task<> PracticeController::runStart(QPointer<PracticeController> self, QString scenarioID)
{
    if (self->activate)
        self->activate();
    // Own copies of the pointer keep the alerts alive while a question is open, even if
    // setAlerts() replaces them or the controller goes.
    const std::shared_ptr<toolkit::Alerts> alerts = self->m_alerts;
    const std::optional<User> user = self->m_auth.currentUser();
    // Only a known guest is turned away here; with no current user the start continues to the
    // microphone check.
    if (user && user->isGuest) {
        bool openSettings = false;
        if (alerts)
            openSettings = co_await alerts->run(guestAlert());
        // The first openSettings is the local answer, the second the controller's hook, which may
        // be unset. self is tested again afterwards because the hook runs outside code.
        if (self && openSettings && self->openSettings)
            self->openSettings();
        if (self)
            self->setStarting(false);
        co_return;
    }
    const bool microphone = co_await self->ensureMicrophoneAccess();
    if (!self)
        co_return;
    // A meeting may have started while the questions were open: the practice gives way
    // without a word, as the page already shows why.
    if (!microphone || self->liveMeetingRunning()) {
        self->setStarting(false);
        co_return;
    }
    // Must precede the session's start: both use the same player, and a preview left running would
    // share it with the practice.
    self->stopVoicePreview();
    // Without this, a result dismissed last time would route the new practice's feedback straight
    // to "setup".
    self->setResultDismissed(false);
    // The personality and the voice as they stand now, after the questions.
    PracticeStartRequest request(scenarioID, personalityFor(self->m_personalityID, self->m_customPersonalities),
                                 self->m_voice ? self->m_voice : self->defaultVoice());
    // m_starting stays true until this await has completed, so canStart() remains false
    // throughout, whatever the phase does meanwhile.
    co_await self->m_session->start(std::move(request));
    if (self)
        self->setStarting(false);
}

QCoro::Task<bool> PracticeController::ensureMicrophoneAccess()
{
    // Both pointers are copied before the first suspension, and no member is used after it, so the
    // controller may be destroyed while the check or the question is pending.
    const std::shared_ptr<live::MicrophoneAccess> microphone = m_microphone;
    const std::shared_ptr<toolkit::Alerts> alerts = m_alerts;
    if (co_await microphone->isAvailable())
        co_return true;
    // Linux grants no per-application permission: without a capture source the way out is
    // the desktop's sound settings, opened where one is installed.
    bool openSettings = false;
    if (alerts)
        openSettings = co_await alerts->run(microphoneAlert());
    if (openSettings)
        microphone->openSoundSettings();
    // Also the answer after the settings were opened: the microphone is not checked again, and the
    // user has to press start once more.
    co_return false;
}

QCoro::Task<> PracticeController::finish() { co_await m_session->end(); }

// The returned task is dropped and the ending runs on by itself, as with startLoad().
void PracticeController::startFinish() { finish(); }

// --- Setters ------------------------------------------------------------------------------

void PracticeController::setScenarios(std::optional<QList<PracticeScenario>> scenarios)
{
    // The setters share this pattern: an equal value changes nothing and emits nothing, and the
    // signal follows the assignment. Here no list (not loaded) and an empty list (loaded, without
    // entries) count as different values.
    if (m_scenarios == scenarios)
        return;
    m_scenarios = std::move(scenarios);
    emit scenariosChanged();
}

void PracticeController::setCustomPersonalities(QList<PracticePersonality> personalities)
{
    if (m_customPersonalities == personalities)
        return;
    m_customPersonalities = std::move(personalities);
    emit customPersonalitiesChanged();
}

void PracticeController::setLoadState(panel::LoadState state)
{
    if (m_loadState == state)
        return;
    m_loadState = std::move(state);
    emit loadStateChanged();
}

void PracticeController::setCatalog(std::optional<PracticeVoiceCatalog> catalog)
{
    // Compares the whole catalog, so a reload that brings identical voices emits no signal.
    if (m_catalog == catalog)
        return;
    m_catalog = std::move(catalog);
    emit catalogChanged();
}

void PracticeController::setCatalogState(panel::LoadState state)
{
    if (m_catalogState == state)
        return;
    m_catalogState = std::move(state);
    emit catalogStateChanged();
}

void PracticeController::setScenarioID(std::optional<QString> id)
{
    if (m_scenarioID == id)
        return;
    m_scenarioID = std::move(id);
    emit scenarioIDChanged();
    // canStart() requires a scenario, so going from none to one, or back, can change it.
    refreshDerived();
}

void PracticeController::setPersonalityID(QString id)
{
    // No refreshDerived() here: neither the personality nor the voice decides whether a practice
    // can start, as both have a fallback.
    if (m_personalityID == id)
        return;
    m_personalityID = std::move(id);
    emit personalityIDChanged();
}

void PracticeController::setVoice(std::optional<PracticeVoice> voice)
{
    if (m_voice == voice)
        return;
    m_voice = std::move(voice);
    emit voiceChanged();
}

void PracticeController::setPreviewingVoiceID(std::optional<QString> id)
{
    if (m_previewingVoiceID == id)
        return;
    m_previewingVoiceID = std::move(id);
    emit previewingVoiceIDChanged();
}

void PracticeController::setPreviewLoading(bool loading)
{
    if (m_previewLoading == loading)
        return;
    m_previewLoading = loading;
    emit previewLoadingChanged();
}

void PracticeController::setPreviewError(std::optional<QString> error)
{
    if (m_previewError == error)
        return;
    m_previewError = std::move(error);
    emit previewErrorChanged();
}

void PracticeController::setStarting(bool starting)
{
    if (m_starting == starting)
        return;
    m_starting = starting;
    emit startingChanged();
    // Makes canStart() false as soon as a start begins, and lets it become true again once the
    // start is over and the other conditions hold.
    refreshDerived();
}

} // namespace cadro::practice
