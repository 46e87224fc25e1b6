/*
 * Turns the desktop controller's state into what the bar displays and passes its button presses
 * back. The getters fetch current values, and the choices among them are made by static functions
 * that depend on their arguments alone, so those rules can run without a controller. The session
 * phase first goes through `barPhaseFor`, whose result then feeds `contentFor`. With no controller
 * the getters fall back to idle, welcome, zero progress and no pulse, and the buttons do nothing.
 */
#include "Cadro/overlay/BarPresenter.h"

#include "Cadro/live/LiveController.h"
#include "Cadro/onboarding/OnboardingModel.h"
#include "Cadro/panel/AppRoute.h"
#include "Cadro/panel/AppSection.h"
#include "Cadro/shell/DesktopController.h"
#include "CadroCore/format/NumberFormat.h"

#include <cmath>

namespace cadro::overlay {

using Kind = LivePhase::Kind;
using shell::DesktopController;

void BarPresenter::follow(shell::DesktopController &desktop)
{
    track(desktop, {&DesktopController::isSignedInChanged, &DesktopController::barHintChanged,
                    &DesktopController::modeChanged, &DesktopController::barCentredChanged});
    track(desktop.onboarding(), {&onboarding::OnboardingModel::stepChanged,
                                 &onboarding::OnboardingModel::isFinishedChanged,
                                 &onboarding::OnboardingModel::pageChanged});
    // Putting a meeting away can change the bar phase while the session's own phase stays as it
    // was, so both signals are followed.
    track(desktop.live(), {&live::LiveController::dismissedChanged});
    track(desktop.live().session(), {&LiveSession::phaseChanged});
}

Kind BarPresenter::barPhase() const
{
    if (!desktop())
        return Kind::Idle;
    return barPhaseFor(desktop()->live().session().phase().kind(), desktop()->live().dismissed());
}

BarPresenter::Content BarPresenter::content() const
{
    if (!desktop())
        return Content::Welcome;
    const onboarding::OnboardingModel &onboarding = desktop()->onboarding();
    return contentFor(desktop()->isSignedIn(), onboarding.isFinished(), onboarding.step(), barPhase());
}

double BarPresenter::progress() const { return desktop() ? desktop()->onboarding().progress() : 0.0; }

QString BarPresenter::percentText() const { return percentTextFor(progress()); }

bool BarPresenter::pulseVisible() const
{
    return desktop() && pulseVisibleFor(desktop()->barHint(), desktop()->mode(), desktop()->barCentred());
}

void BarPresenter::continueSetup()
{
    if (desktop())
        desktop()->showOnboarding(std::nullopt);
}

void BarPresenter::signIn()
{
    if (!desktop())
        return;
    // The setter notifies only on a real change.
    desktop()->setAccountMode(onboarding::AccountMode::SignIn);
    desktop()->showOnboarding(onboarding::OnboardingStep::CreateAccount);
}

void BarPresenter::openSummary(const QString &sessionID)
{
    if (!desktop())
        return;
    if (sessionID.isEmpty())
        desktop()->openApp(panel::AppSection::Sessions);
    else
        desktop()->openApp(panel::AppSection::Sessions, panel::AppRoute::sessionDetail(sessionID, true));
}

// Dismissal counts only for a meeting that is no longer running: Complete with `dismissed` set
// becomes Idle, but Live stays Live, so a leftover flag can't hide a running meeting.
Kind BarPresenter::barPhaseFor(Kind phase, bool dismissed)
{
    switch (phase) {
    case Kind::Idle:
    case Kind::Cancelled:
    case Kind::Complete:
    case Kind::Failed:
        return dismissed ? Kind::Idle : phase;
    case Kind::Connecting:
    case Kind::Live:
    case Kind::Ending:
        break;
    }
    return phase;
}

// The order of the tests sets the precedence: sign-in outranks set-up, and a finished set-up
// outranks its step. A signed-in user whose meeting failed gets the Live content until it is
// dismissed, since the bar phase is still Failed.
BarPresenter::Content BarPresenter::contentFor(bool signedIn, bool onboardingFinished, onboarding::OnboardingStep step,
                                               Kind barPhase)
{
    if (signedIn)
        return barPhase == Kind::Idle ? Content::Idle : Content::Live;
    if (onboardingFinished)
        return Content::SignIn;
    return step == onboarding::OnboardingStep::Welcome ? Content::Welcome : Content::FinishSetup;
}

// A progress of 0.125 becomes 12.5 and shows as 13 percent. The value is not clamped, so one above
// 1 would show more than 100.
QString BarPresenter::percentTextFor(double progress, const QLocale &locale)
{
    // std::round rounds halves away from zero.
    return format::percent(qint64(std::round(progress * 100.0)), locale);
}

bool BarPresenter::pulseVisibleFor(std::optional<shell::BarHint> hint, shell::DesktopMode mode, bool barCentred)
{
    return hint.has_value() && mode == shell::DesktopMode::Bar && !barCentred;
}

} // namespace cadro::overlay
