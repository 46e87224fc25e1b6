// The start of a meeting: the checks that may stop it and the start request.
#include "Cadro/live/LiveController.h"

#include "Cadro/live/MicrophoneAccess.h"
#include "Cadro/toolkit/Alerts.h"
#include "CadroCore/account/AuthService.h"
#include "CadroCore/api/UserDefaults.h"
#include "CadroCore/live/SetupContext.h"

namespace cadro::live {
namespace {

using toolkit::Alert;

const QString kAuto = QStringLiteral("auto");

Alert guestAlert()
{
    return Alert::question(Alert::Style::Informational, QStringLiteral("Create an account to start"),
                                QStringLiteral("Guest accounts can't use live coaching. Sign in with a full account."),
                                QStringLiteral("Open Settings"), QStringLiteral("Not now"));
}

Alert consentAlert()
{
    return Alert::question(
        Alert::Style::Informational, QStringLiteral("Before you start"),
        QStringLiteral("Make sure your use of CADRO complies with applicable privacy and recording laws. Depending on "
                       "your location, you may need to inform or get consent from other participants."),
        QStringLiteral("Start meeting"), QStringLiteral("Cancel"));
}

// Linux asks no permission for a microphone: the check fails only when there is no
// capture source at all, and the alert says so and where to fix it.
const QString kMicrophoneMessage = QStringLiteral("No microphone found");
const QString kMicrophoneInformative = QStringLiteral(
    "CADRO can't hear you on the call. Connect or enable a microphone in your desktop's sound settings, then start "
    "again.");

} // namespace

void LiveController::startMeeting()
{
    if (m_starting || isUnderWay())
        return;
    setStarting(true);
    // The press returns at once; the checks run from the event loop, as the bar's other
    // actions do. A controller gone by then drops the call.
    QMetaObject::invokeMethod(
        this, [this] { runStart(QPointer<LiveController>(this)); }, Qt::QueuedConnection);
}

QCoro::Task<> LiveController::runStart(QPointer<LiveController> self)
{
    co_await self->runStartChecks();
    // Whatever the checks and the start came to, the next press may start again.
    if (self)
        self->setStarting(false);
}

QCoro::Task<> LiveController::runStartChecks()
{
    QPointer<LiveController> self(this);
    // The frame keeps its own references: the alerts may be replaced while one shows.
    const std::shared_ptr<toolkit::Alerts> alerts = m_alerts;

    const std::optional<User> user = m_auth.currentUser();
    // Both callers offer a start only to a signed-in user; without one the service would
    // refuse every call of the session, so nothing starts.
    if (!user)
        co_return;
    if (user->isGuest) {
        const bool openSettingsChosen = co_await alerts->run(guestAlert());
        if (self && openSettingsChosen && self->openSettings)
            self->openSettings();
        co_return;
    }

    if (!m_defaults.boolean(kConsentKey).value_or(false)) {
        const toolkit::CheckedAnswer answer =
            co_await alerts->runWithCheckBox(consentAlert(), QStringLiteral("Don't show this again"));
        if (!self || !answer.firstButton)
            co_return;
        if (answer.checked)
            self->m_defaults.setBoolean(kConsentKey, true);
    }

    const bool microphone = co_await self->ensureMicrophoneAccess();
    if (!self || !microphone)
        co_return;
    co_await self->beginSession();
}

QCoro::Task<bool> LiveController::ensureMicrophoneAccess()
{
    const std::shared_ptr<MicrophoneAccess> microphone = m_microphone;
    const std::shared_ptr<toolkit::Alerts> alerts = m_alerts;
    if (co_await microphone->isAvailable())
        co_return true;
    // Linux grants no per-application permission: no source means nothing to allow, and
    // the way out is the desktop's sound settings, offered only when they exist.
    if (microphone->canOpenSoundSettings()) {
        const bool open = co_await alerts->run(Alert::question(Alert::Style::Informational,
                                                                    kMicrophoneMessage, kMicrophoneInformative,
                                                                    QStringLiteral("Open Settings"),
                                                                    QStringLiteral("Cancel")));
        if (open)
            microphone->openSoundSettings();
    } else {
        co_await alerts->run(Alert::notice(kMicrophoneMessage, kMicrophoneInformative));
    }
    co_return false;
}

SessionStartRequest LiveController::makeStartRequest() const
{
    const std::optional<SavedSetup> setup = currentSetup();

    // A language the catalogue does not offer (or no catalogue yet) leaves the choice to
    // the transcription.
    QString language = QStringLiteral("en-US");
    QString languageMode = kAuto;
    if (m_languageID != kAuto) {
        for (const SetupOption &offered : languages()) {
            if (offered.id == m_languageID) {
                language = m_languageID;
                languageMode = QStringLiteral("explicit");
                break;
            }
        }
    }

    // A cold-call template always tells the server its goal, in the context's own layout.
    std::optional<QString> notes;
    if (m_mode == SessionMode::coldCalling().id && setup && !setup->goals.isEmpty()) {
        SetupContext::Parts parts = SetupContext::parse(setup->context);
        if (parts.goal.isEmpty())
            parts.goal = setup->goals.first();
        notes = SetupContext::compose(parts);
    }

    QString style = QStringLiteral("balanced");
    for (const SetupOption &tone : tones()) {
        if (tone.id == m_toneID) {
            style = m_toneID;
            break;
        }
    }

    return SessionStartRequest(m_mode, setup, language, languageMode, notes, std::nullopt, style);
}

QCoro::Task<> LiveController::beginSession()
{
    QPointer<LiveController> self(this);
    const std::optional<SavedSetup> setup = currentSetup();
    SessionStartRequest request = makeStartRequest();

    if (sessionWillStart)
        sessionWillStart();
    resetForSession();
    setLiveMode(m_mode);
    setLiveSetupName(setup ? setup->name : QString());

    const SessionsAPI sessions = m_session->sessions();
    co_await m_session->start(std::move(request));
    if (!self)
        co_return;
    // The start marked the template as used: its count and last use changed.
    auto setups = co_await sessions.listSavedSetups();
    if (self && setups)
        self->setSetups(std::move(*setups));
}

void LiveController::resetForSession()
{
    setExpanded(false);
    setTab(Tab::Suggestions);
    setPinnedIDs({});
    setDropID({});
    setFlashLabel({});
    if (m_flashCancel)
        m_flashCancel->cancel();
    setConfirmingEnd(false);
    m_seenSignalIDs.clear();
}

} // namespace cadro::live
