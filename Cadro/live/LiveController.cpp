/*
 * Holds the choices for the next meeting, the catalogue they are picked from and the bar's view
 * state, and announces changes by signal. The constructor builds the session, restores the choices
 * from the user defaults and wires the signals, so that values computed on read are announced
 * again when an input changes. loadSetups fills the catalogue in two awaited calls. The plain
 * setters compare, store and then emit, in that order, so a listener that reads back sees the new
 * value and an equal value stays silent.
 */
#include "Cadro/live/LiveController.h"

#include "Cadro/live/GlobalHotKeyService.h"
#include "Cadro/live/HotKeyService.h"
#include "Cadro/live/SystemMicrophoneAccess.h"
#include "Cadro/toolkit/Alerts.h"
#include "CadroCore/account/AuthService.h"
#include "CadroCore/api/UserDefaults.h"

namespace cadro::live {
namespace {

// Stands in until the desktop controller attaches the real alerts: declines unseen.
class DeclinedAlerts final : public toolkit::Alerts {
public:
    // Finishes without awaiting anything, so a start check that awaits the answer goes on at once
    // with a refusal.
    QCoro::Task<bool> run(toolkit::Alert) override { co_return false; }
    QCoro::Task<toolkit::TypedAnswer> runWithField(toolkit::Alert, QString, toolkit::DeleteGuard *) override
    {
        co_return toolkit::TypedAnswer{};
    }
};

// Built once and kept for the life of the program, so the reference stays valid. The list includes
// "balanced", the constructor's default tone, so that default can be picked even before a
// catalogue is loaded.
const QList<SetupOption> &fallbackTones()
{
    static const QList<SetupOption> tones{{QStringLiteral("relaxed"), QStringLiteral("Relaxed"), {}, true},
                                          {QStringLiteral("balanced"), QStringLiteral("Balanced"), {}, true},
                                          {QStringLiteral("confident"), QStringLiteral("Confident"), {}, true}};
    return tones;
}

} // namespace

LiveController::LiveController(AuthService &auth, AppEnvironment environment, LiveSessionParts parts,
                               UserDefaults &defaults, QObject *parent)
    : LiveController(auth, std::move(environment), std::move(parts), defaults, LiveDevices{}, parent)
{
}

// Members are initialised in the order the header declares them. m_clock and m_environment copy
// their values before m_session's initialiser moves the originals away; declaring m_session ahead
// of them would leave them with moved-from values.
LiveController::LiveController(AuthService &auth, AppEnvironment environment, LiveSessionParts parts,
                               UserDefaults &defaults, LiveDevices devices, QObject *parent)
    : QObject(parent), m_auth(auth), m_defaults(defaults), m_clock(parts.clock), m_environment(environment),
      m_session(std::make_unique<LiveSession>(&auth.api(), std::move(environment), std::move(parts.audio),
                                              std::move(parts.sockets), std::move(parts.clock))),
      m_hotKeyService(devices.hotKeys ? std::move(devices.hotKeys) : std::make_shared<GlobalHotKeyService>()),
      m_microphone(devices.microphone ? std::move(devices.microphone)
                                      : std::make_shared<SystemMicrophoneAccess>()),
      m_alerts(std::make_shared<DeclinedAlerts>())
{
    const QString storedMode = m_defaults.string(kModeKey).value_or(QString());
    // A missing or unknown stored mode falls back to the first known one, so m_mode starts as an
    // id that SessionMode can find.
    m_mode = SessionMode::find(storedMode) ? storedMode : SessionMode::all().first().id;
    // Restored as stored; whether the catalogue offers them is decided at start.
    m_languageID = m_defaults.string(kLanguageKey).value_or(QStringLiteral("auto"));
    m_toneID = m_defaults.string(kSuggestionStyleKey).value_or(QStringLiteral("balanced"));
    // Only the keys of known modes are read, for example "cadro.desktop.setup.sales" for the mode
    // "sales". A mode without a stored key gets no entry, which currentSetup reads as no choice.
    for (const SessionMode &mode : SessionMode::all()) {
        if (auto setup = m_defaults.string(kSetupKeyPrefix + mode.id))
            m_selectedSetupIDs.insert(mode.id, *setup);
    }

    // The derived lists change with their inputs.
    connect(this, &LiveController::modeChanged, this, &LiveController::modeSetupsChanged);
    connect(this, &LiveController::modeChanged, this, &LiveController::currentSetupChanged);
    connect(this, &LiveController::setupsChanged, this, &LiveController::modeSetupsChanged);
    connect(this, &LiveController::setupsChanged, this, &LiveController::currentSetupChanged);
    connect(this, &LiveController::selectedSetupIDsChanged, this, &LiveController::currentSetupChanged);
    connect(this, &LiveController::pinnedIDsChanged, this, &LiveController::pinnedSignalsChanged);
    connect(this, &LiveController::dropIDChanged, this, &LiveController::dropSignalChanged);
    // The pins and the dropped card are stored as ids and looked up in the session on each read,
    // so a new suggestion list can change the result while the ids stay the same.
    connect(m_session.get(), &LiveSession::liveSignalsChanged, this, &LiveController::pinnedSignalsChanged);
    connect(m_session.get(), &LiveSession::liveSignalsChanged, this, &LiveController::dropSignalChanged);

    // Following the session: see syncWithSession.
    connect(m_session.get(), &LiveSession::phaseChanged, this, &LiveController::sessionChanged);
    connect(m_session.get(), &LiveSession::liveSignalsChanged, this, &LiveController::sessionChanged);
    // Runs directly on the phase change instead of waiting for the queued sync. Moving from
    // connecting to live emits; moving from connecting to ending does not, as both count as idle.
    connect(m_session.get(), &LiveSession::phaseChanged, this, [this] {
        const IconState state = iconState();
        if (state == m_iconState)
            return;
        m_iconState = state;
        emit iconStateChanged();
    });
}

LiveController::~LiveController()
{
    m_lifetime.cancel();
    // The flash wait has a cancellation source of its own, so that it can be stopped without
    // ending the other waits; here it has to be cancelled separately.
    if (m_flashCancel)
        m_flashCancel->cancel();
    // The grabs go before the session, so that no key press reaches a half-gone controller.
    m_hotKeys.clear();
}

void LiveController::setAlerts(std::shared_ptr<toolkit::Alerts> alerts)
{
    m_alerts = alerts ? std::move(alerts) : std::make_shared<DeclinedAlerts>();
}

// --- Choices ---------------------------------------------------------------------------

void LiveController::setMode(const QString &mode)
{
    // Changes the choice in memory only; unlike selectSetup, this setter writes nothing to the
    // defaults. The template chosen for the previous mode stays in m_selectedSetupIDs and applies
    // again when that mode returns.
    if (mode == m_mode)
        return;
    m_mode = mode;
    emit modeChanged();
}

void LiveController::setLanguageID(const QString &id)
{
    if (id == m_languageID)
        return;
    m_languageID = id;
    emit languageIDChanged();
}

void LiveController::setToneID(const QString &id)
{
    if (id == m_toneID)
        return;
    m_toneID = id;
    emit toneIDChanged();
}

void LiveController::selectSetup(const std::optional<QString> &setupID)
{
    const QString key = kSetupKeyPrefix + m_mode;
    // Taken before the hash is changed, since the comparison at the end needs the old choice. The
    // optional keeps "no entry" apart from an entry that holds an empty string.
    const std::optional<QString> before =
        m_selectedSetupIDs.contains(m_mode) ? std::optional(m_selectedSetupIDs.value(m_mode)) : std::nullopt;
    if (setupID) {
        m_selectedSetupIDs.insert(m_mode, *setupID);
        m_defaults.setString(key, *setupID);
    } else {
        m_selectedSetupIDs.remove(m_mode);
        m_defaults.remove(key);
    }
    // The defaults are written even when the choice is the same, but the signal is not sent:
    // choosing "a" over "a" stores it again silently.
    if (before != setupID)
        emit selectedSetupIDsChanged();
}

void LiveController::selectSetup(const QString &setupID)
{
    // Both branches give an optional, so this calls the overload above and not itself.
    selectSetup(setupID.isEmpty() ? std::nullopt : std::optional(setupID));
}

// --- Catalogue ---------------------------------------------------------------------------

QList<SavedSetup> LiveController::modeSetups() const
{
    QList<SavedSetup> matching;
    for (const SavedSetup &setup : m_setups)
        if (setup.mode == m_mode)
            matching.append(setup);
    return matching;
}

// The stored choice is kept even when nothing matches, for instance before the templates are
// loaded or after one was deleted. It resolves again once setups() holds that id under the current
// mode.
std::optional<SavedSetup> LiveController::currentSetup() const
{
    const auto selected = m_selectedSetupIDs.constFind(m_mode);
    if (selected == m_selectedSetupIDs.constEnd())
        return std::nullopt;
    for (const SavedSetup &setup : m_setups)
        if (setup.id == *selected && setup.mode == m_mode)
            return setup;
    return std::nullopt;
}

// "auto" is left out of the list although m_languageID may hold it, and does by default, so a view
// has to offer that choice itself.
QList<SetupOption> LiveController::languages() const
{
    QList<SetupOption> offered;
    if (m_options)
        for (const SetupOption &language : m_options->languages)
            if (language.enabled && language.id != QLatin1String("auto"))
                offered.append(language);
    return offered;
}

QList<SetupOption> LiveController::tones() const
{
    QList<SetupOption> offered;
    if (m_options)
        for (const SetupOption &style : m_options->suggestionStyles)
            if (style.enabled)
                offered.append(style);
    // A catalogue whose styles are all disabled is treated like no catalogue, so the list is never
    // empty.
    return offered.isEmpty() ? fallbackTones() : offered;
}

// Ending still counts as under way, so the catalogue is not reloaded until the session has left
// that phase too.
bool LiveController::isUnderWay() const
{
    const LivePhase::Kind kind = m_session->phase().kind();
    return kind == LivePhase::Kind::Connecting || kind == LivePhase::Kind::Live || kind == LivePhase::Kind::Ending;
}

void LiveController::refreshSetups()
{
    // The returned task is dropped, which does not stop the coroutine: it runs on by itself and
    // handles the controller's destruction through its own checks.
    loadSetups();
}

QCoro::Task<> LiveController::loadSetups()
{
    if (!m_auth.currentUser() || isUnderWay())
        co_return;
    // The calls keep what they need in their own frames; `this` is touched only after a
    // check that it is still there.
    QPointer<LiveController> self(this);
    const SessionsAPI sessions = m_session->sessions();
    auto options = co_await sessions.fetchSetupOptions();
    // The controller may be destroyed while the call is waiting; the QPointer is then null and no
    // member may be touched. The same check is needed after each co_await.
    if (!self)
        co_return;
    // A failed options call does not end the load: the templates are still fetched, and either
    // result can arrive without the other.
    if (options)
        setOptions(std::move(*options));
    auto setups = co_await sessions.listSavedSetups();
    if (!self)
        co_return;
    if (setups)
        setSetups(std::move(*setups));
}

void LiveController::setOptions(std::optional<SetupOptions> options)
{
    if (options == m_options)
        return;
    m_options = std::move(options);
    emit optionsChanged();
}

void LiveController::setSetups(QList<SavedSetup> setups)
{
    if (setups == m_setups)
        return;
    m_setups = std::move(setups);
    // The constructor's connections pass this on as modeSetupsChanged and currentSetupChanged, so
    // neither is emitted here.
    emit setupsChanged();
}

// --- Environment ---------------------------------------------------------------------------

QString LiveController::environmentLabelFor(const AppEnvironment &environment)
{
    // The order of the tests decides the label. Production comes first and gives none; a loopback
    // host comes before the name, so an environment named "dev" on localhost reads "LOCAL", while
    // on another host it reads "DEV".
    if (environment == AppEnvironment::production())
        return {};
    // The host as written in the address; only these loopback spellings count.
    const QString host = environment.apiBaseURL.host(QUrl::FullyEncoded);
    if (host == QLatin1String("127.0.0.1") || host == QLatin1String("::1") || host == QLatin1String("localhost"))
        return QStringLiteral("LOCAL");
    if (environment == AppEnvironment::staging())
        return QStringLiteral("STAGING");
    return environment.name.toUpper();
}

QString LiveController::environmentToolTip() const
{
    return QStringLiteral("Connected to ") + m_environment.apiBaseURL.toString();
}

// --- Plain state -------------------------------------------------------------------------

void LiveController::setStarting(bool starting)
{
    if (starting == m_starting)
        return;
    m_starting = starting;
    emit startingChanged();
}

// Kept apart from m_mode, so choosing another mode for the next meeting does not relabel the
// session that is running.
void LiveController::setLiveMode(const QString &mode)
{
    if (mode == m_liveMode)
        return;
    m_liveMode = mode;
    emit liveModeChanged();
}

void LiveController::setLiveSetupName(const QString &name)
{
    if (name == m_liveSetupName)
        return;
    m_liveSetupName = name;
    emit liveSetupNameChanged();
}

// Sets the flag alone, without looking at the phase or the dropped card; toggleExpanded is the
// entry point that deals with those.
void LiveController::setExpanded(bool expanded)
{
    if (expanded == m_expanded)
        return;
    m_expanded = expanded;
    emit expandedChanged();
}

void LiveController::setTab(Tab tab)
{
    if (tab == m_tab)
        return;
    m_tab = tab;
    emit tabChanged();
}

void LiveController::setPinnedIDs(const QStringList &ids)
{
    // The comparison includes the order, so moving a pin counts as a change. The list is taken as
    // given: pinLimit is not applied here, and the caller has to keep to it.
    if (ids == m_pinnedIDs)
        return;
    m_pinnedIDs = ids;
    emit pinnedIDsChanged();
}

// An id the session does not hold yet is accepted; dropSignal stays empty until a later suggestion
// list contains it. An empty id clears the card.
void LiveController::setDropID(const QString &id)
{
    if (id == m_dropID)
        return;
    m_dropID = id;
    emit dropIDChanged();
}

void LiveController::setFlashLabel(const QString &label)
{
    if (label == m_flashLabel)
        return;
    m_flashLabel = label;
    emit flashLabelChanged();
}

void LiveController::setConfirmingEnd(bool confirming)
{
    if (confirming == m_confirmingEnd)
        return;
    m_confirmingEnd = confirming;
    emit confirmingEndChanged();
}

void LiveController::setDismissed(bool dismissed)
{
    if (dismissed == m_dismissed)
        return;
    m_dismissed = dismissed;
    emit dismissedChanged();
}

// Always computed from the session; m_iconState only remembers the value last announced, to tell
// whether a phase change matters to the icon.
LiveController::IconState LiveController::iconState() const
{
    return m_session->phase().kind() == LivePhase::Kind::Live ? IconState::Live : IconState::Idle;
}

QList<LiveSignal> LiveController::pinnedSignals() const
{
    QList<LiveSignal> pinned;
    // An id without a suggestion is skipped here but stays in m_pinnedIDs, so it still takes up a
    // pin.
    for (const QString &id : m_pinnedIDs)
        if (auto signal = signalWithID(id))
            pinned.append(*signal);
    return pinned;
}

std::optional<LiveSignal> LiveController::signalWithID(const QString &id) const
{
    // Empty means "no suggestion", so it must not match one whose own id happens to be empty.
    if (id.isEmpty())
        return std::nullopt;
    for (const LiveSignal &signal : m_session->liveSignals())
        if (signal.id == id)
            return signal;
    return std::nullopt;
}

} // namespace cadro::live
