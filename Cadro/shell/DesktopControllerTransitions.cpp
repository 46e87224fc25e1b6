// The moves of the overlay between the bar, the large panel and onboarding, the bar
// intro, and the profile edit through onboarding.
#include "Cadro/shell/DesktopController.h"

#include "Cadro/live/LiveController.h"
#include "Cadro/onboarding/OnboardingModel.h"
#include "Cadro/panel/AppPanelModel.h"
#include "Cadro/practice/PracticeController.h"
#include "Cadro/shell/AppPanelController.h"
#include "Cadro/shell/OverlayHost.h"
#include "Cadro/toolkit/Alerts.h"
#include "CadroCore/account/AuthService.h"
#include "CadroCore/api/AppConfigService.h"
#include "CadroCore/api/UserDefaults.h"
#include "CadroCore/common/LiveClock.h"

#include <QPointer>

namespace cadro::shell {
namespace {

using onboarding::OnboardingStep;
using panel::AppSection;
using namespace std::chrono_literals;

// After showBar the bar stays centred for 650 ms, and the hint follows 700 ms later, about 1350 ms
// in all.
constexpr LiveClock::Duration kIntroCentreDelay = 650ms;
constexpr LiveClock::Duration kIntroHintDelay = 700ms;
// Twenty checks of 50 ms bound the sleep in restoreOnboardingStep at about one second.
constexpr LiveClock::Duration kStepRestoreSleep = 50ms;
constexpr int kStepRestoreChecks = 20;

// The flow's order is the order of the stored numbers.
bool comesBefore(OnboardingStep a, OnboardingStep b) { return onboarding::storedValue(a) < onboarding::storedValue(b); }

// Only a target strictly earlier in the flow gives -1; the current step itself gives 1.
int directionTo(OnboardingStep target, OnboardingStep current) { return comesBefore(target, current) ? -1 : 1; }

} // namespace

// --- Bar and panel -----------------------------------------------------------------------

void DesktopController::showBar()
{
    if (m_profileEdit)
        endProfileEdit(false);

    bool intro = false;
    std::optional<BarHint> introHint;
    if (m_mode == DesktopMode::Panel && m_panelContent == PanelContent::Onboarding
        && m_onboardingPurpose == OnboardingPurpose::SetUp) {
        intro = true;
        // A signed-out user who finished onboarding (signed out later, or the session
        // expired) has nothing left to finish: the bar offers only "Sign in".
        if (isSignedIn())
            introHint = BarHint::Start;
        else if (!m_onboarding->isFinished())
            introHint = BarHint::FinishLater;
        // An earlier hint goes at once; the new one travels into runBarIntro by value and is set
        // only after both delays.
        setBarHint(std::nullopt);
        setBarCentred(true);
    }

    // The mode changes even without an overlay, which start makes only when its parts supply a
    // factory.
    setMode(DesktopMode::Bar);
    if (m_overlay) {
        m_overlay->setLevel(OverlayHost::kBarLevel);
        m_overlay->setSharingType(m_overlay->userAllowsCapture());
        m_overlay->orderFrontRegardless();
    }
    if (intro)
        runBarIntro(introHint);
}

QCoro::Task<> DesktopController::runBarIntro(std::optional<BarHint> hint)
{
    // A cancelled sleep still moves the intro on: its steps run either way.
    std::shared_ptr<LiveClock> clock = m_clock;
    // The task runs on after showBar has returned, so the controller may be destroyed during a
    // sleep. The local clock pointer outlives it, and self is checked after each wait before a
    // member is touched.
    QPointer<DesktopController> self(this);
    co_await clock->sleep(kIntroCentreDelay, m_lifetime.token());
    if (isGone(self))
        co_return;
    setBarCentred(false);
    co_await clock->sleep(kIntroHintDelay, m_lifetime.token());
    if (isGone(self))
        co_return;
    // The user moved on (opened the panel, hid the bar): the hint would point at nothing.
    if (hint && m_mode == DesktopMode::Bar)
        setBarHint(hint);
}

void DesktopController::hideBar()
{
    setMode(DesktopMode::Hidden);
    if (m_overlay)
        m_overlay->orderOut();
}

// Only Hidden leads to showBar: used while the large panel is up, this hides the overlay
// altogether instead of going back to the bar.
void DesktopController::toggleBar()
{
    if (m_mode == DesktopMode::Hidden)
        showBar();
    else
        hideBar();
}

// The last step of both openApp and showOnboarding, which set the content first so that the panel
// comes up already showing it. Unlike showBar, it also activates the window.
void DesktopController::raisePanel()
{
    setMode(DesktopMode::Panel);
    if (m_overlay) {
        m_overlay->setLevel(OverlayHost::kPanelLevel);
        m_overlay->setSharingType(m_overlay->userAllowsCapture());
        m_overlay->activateAndMakeKey();
    }
}

void DesktopController::openApp(panel::AppSection section, std::optional<panel::AppRoute> route)
{
    // The update gate has the screen.
    if (m_appConfig->isUpdateRequired())
        return;
    if (!isSignedIn()) {
        // Someone who finished onboarding has an account: the way back is signing in.
        if (m_onboarding->isFinished()) {
            setAccountMode(onboarding::AccountMode::SignIn);
            showOnboarding(OnboardingStep::CreateAccount);
        } else {
            // No step is given, so the unfinished flow reopens where it was left.
            showOnboarding(std::nullopt);
        }
        // The section and route asked for are not kept for after the sign-in.
        return;
    }
    m_appPanel->open(section, std::move(route));
    setPanelContent(PanelContent::App);
    raisePanel();
}

void DesktopController::openApp(int section)
{
    // A number that matches no section is ignored.
    if (auto known = panel::appSectionFromRaw(section))
        openApp(*known);
}

void DesktopController::showOnboarding(std::optional<onboarding::OnboardingStep> step)
{
    if (m_appConfig->isUpdateRequired())
        return;
    // Without a step, or with the one already showing, the model is left untouched and only the
    // panel is raised.
    if (step && *step != m_onboarding->step())
        m_onboarding->go(*step, directionTo(*step, m_onboarding->step()));
    setPanelContent(PanelContent::Onboarding);
    raisePanel();
}

void DesktopController::showOnboarding() { showOnboarding(std::nullopt); }

std::optional<panel::AppSection> DesktopController::currentBarSection() const
{
    if (m_mode != DesktopMode::Panel || m_panelContent != PanelContent::App)
        return std::nullopt;
    const AppSection section = m_appPanel->section();
    if (fixedBarSections().contains(section) || m_barShortcuts.contains(section))
        return section;
    // A section without a button of its own lights the home button.
    return AppSection::Home;
}

void DesktopController::toggleSection(panel::AppSection section)
{
    // The comparison is with the lit button, not the open section: while a section without its own
    // button is open, toggling Home closes the panel. With the bar or onboarding showing the
    // result is empty, which equals no section.
    if (currentBarSection() == section) {
        m_panelController->close();
        return;
    }
    // An open panel just switches section. From elsewhere Home goes through togglePanel, so that a
    // practice under way is opened in its place.
    if (m_mode == DesktopMode::Panel && m_panelContent == PanelContent::App)
        m_appPanel->select(section);
    else if (section == AppSection::Home)
        togglePanel();
    else
        openApp(section);
}

void DesktopController::toggleSection(int section)
{
    if (auto known = panel::appSectionFromRaw(section))
        toggleSection(*known);
}

void DesktopController::togglePanel()
{
    // Onboarding in the large panel does not count as open here; that case falls through to
    // openApp, which decides again what to show.
    if (m_mode == DesktopMode::Panel && m_panelContent == PanelContent::App) {
        m_panelController->close();
        return;
    }
    openApp(m_practice->session().phase().isUnderWay() ? AppSection::Practice : AppSection::Home);
}

// --- Live sessions -----------------------------------------------------------------------

void DesktopController::startLiveSession(const QString &modeID)
{
    // The refusals all come before showBar, so a refused start leaves the overlay, the stored mode
    // and the hint as they were.
    if (m_appConfig->isUpdateRequired() || !isSignedIn())
        return;
    if (!m_live->session().phase().canStart() || m_live->starting())
        return;
    if (m_practice->session().phase().isUnderWay())
        return;
    // This also ends a profile edit in progress, before the session starts.
    showBar();
    m_live->setMode(modeID);
    m_defaults->setString(kModeKey, modeID);
    setBarHint(std::nullopt);
    m_live->startMeeting();
}

// --- Onboarding --------------------------------------------------------------------------

void DesktopController::handleAccountReady()
{
    // Marked before showBar, which reads isFinished when it picks the hint for a signed-out user.
    m_onboarding->markFinished();
    showBar();
}

void DesktopController::editProfile(const std::optional<onboarding::OnboardingAnswers> &answers)
{
    // A second edit is refused while one is open: its snapshot would replace the user's original
    // step and answers with the half-edited ones.
    if (!isSignedIn() || m_profileEdit)
        return;
    // Taken before the calls below change the model; endProfileEdit restores from it.
    m_profileEdit = ProfileEdit{m_onboarding->step(), m_onboarding->answers()};
    m_profileEditSaved.reset();
    if (answers)
        m_onboarding->setAnswers(*answers);
    m_onboarding->setRoute(profileEditRoute());
    setOnboardingPurpose(OnboardingPurpose::EditProfile);
    showOnboarding(OnboardingStep::Role);
    // Should the jump to Role be reported only after tracking starts, it reads as Role to Role and
    // crosses nothing.
    m_profileEditPrevious = OnboardingStep::Role;
    trackProfileEditStep();
}

void DesktopController::trackProfileEditStep()
{
    // Drops the earlier connection, so that one step change is not handled twice.
    disconnect(m_profileEditWatch);
    // Queued: the step is read once the move that changed it has finished.
    m_profileEditWatch = connect(
        m_onboarding.get(), &onboarding::OnboardingModel::stepChanged, this,
        [this] {
            // A call already queued can still arrive after endProfileEdit has disconnected the
            // signal.
            if (!m_profileEdit)
                return;
            const OnboardingStep previous = m_profileEditPrevious;
            const OnboardingStep next = m_onboarding->step();
            // Two quick moves may both be queued before the first call runs: that call then reads
            // the final step, and the second sees previous equal to next.
            m_profileEditPrevious = next;
            profileEditStepChanged(previous, next);
        },
        Qt::QueuedConnection);
}

void DesktopController::profileEditStepChanged(OnboardingStep previous, OnboardingStep next)
{
    if (!m_profileEdit)
        return;
    // Saves on a forward move from before Potential to it or beyond, even when the move skips
    // Potential itself. Going back saves nothing. This must precede the route check, because
    // endProfileEdit uses up m_profileEditSaved.
    if (comesBefore(previous, OnboardingStep::Potential) && !comesBefore(next, OnboardingStep::Potential))
        saveProfileAnswers();
    if (!profileEditRoute().contains(next))
        endProfileEdit(true);
}

void DesktopController::saveProfileAnswers()
{
    const onboarding::OnboardingAnswers &answers = m_onboarding->answers();
    // An empty optional equals no answers, so the first crossing always sends. Going back and
    // crossing again sends only if the answers have changed.
    if (m_profileEditSaved == answers)
        return;
    m_profileEditSaved = answers;
    m_defaults->setBoolean(kProfileSyncedKey, true);
    sendProfileAnswers(answers.profilePayload());
}

// The payload is taken by value because the request outlasts the call from saveProfileAnswers.
QCoro::Task<> DesktopController::sendProfileAnswers(JSONValue::Object payload)
{
    QPointer<DesktopController> self(this);
    auto saved = co_await m_auth->updateConversationProfile(std::move(payload));
    if (isGone(self) || saved)
        co_return;
    std::shared_ptr<toolkit::Alerts> alerts = m_alerts;
    co_await alerts->run(toolkit::Alert::notice(QStringLiteral("Couldn't save your answers"), saved.error().message()));
}

void DesktopController::endProfileEdit(bool saved)
{
    if (!m_profileEdit)
        return;
    // Copied and cleared before anything else moves the overlay: a nested call, such as one
    // through showBar, then finds no edit and returns.
    const ProfileEdit edit = *m_profileEdit;
    m_profileEdit.reset();
    disconnect(m_profileEditWatch);

    m_onboarding->setRoute(std::nullopt);
    setOnboardingPurpose(OnboardingPurpose::SetUp);
    if (saved) {
        setPanelContent(PanelContent::App);
        openApp(AppSection::Settings);
    }
    // Answers already sent win over the snapshot even when saved is false. Someone who passes
    // Potential and then closes to the bar keeps the sent answers; someone who closes before it
    // gets the old ones back.
    m_onboarding->setAnswers(m_profileEditSaved.value_or(edit.answers));
    m_profileEditSaved.reset();
    restoreOnboardingStep(edit.step);
}

QCoro::Task<> DesktopController::restoreOnboardingStep(OnboardingStep step)
{
    // The model drops a move while another settles: wait for it, a bounded while.
    std::shared_ptr<LiveClock> clock = m_clock;
    QPointer<DesktopController> self(this);
    for (int check = 0; check < kStepRestoreChecks; ++check) {
        if (!m_onboarding->isTransitioning())
            continue;
        co_await clock->sleep(kStepRestoreSleep, m_lifetime.token());
        if (isGone(self))
            co_return;
    }
    m_onboarding->go(step, directionTo(step, m_onboarding->step()));
}

void DesktopController::applyScreenShareVisibility()
{
    if (!m_overlay)
        return;
    // The permission is stored on the overlay, where showBar and raisePanel read it back at each
    // change of face; the next call applies it to the present one.
    m_overlay->setUserAllowsCapture(m_visibleInScreenShare);
    m_overlay->setSharingType(m_visibleInScreenShare);
}

} // namespace cadro::shell
