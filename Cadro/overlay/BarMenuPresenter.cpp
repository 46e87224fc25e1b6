/*
 * Works out the rows of the bar's menu and runs the one the user picks, keeping no state of its
 * own. Small getters read the sign-in, account, set-up and session state from the desktop
 * controller, and `rows` assembles their answers into a list. `trigger` builds that list again
 * before it acts, so what is shown and what may run follow the same rules. `follow` names the
 * signals on which those answers depend.
 */
#include "Cadro/overlay/BarMenuPresenter.h"

#include "Cadro/live/LiveController.h"
#include "Cadro/onboarding/OnboardingModel.h"
#include "Cadro/panel/AppSection.h"
#include "Cadro/shell/DesktopController.h"
#include "Cadro/toolkit/KeyNames.h"
#include "CadroCore/account/AuthService.h"

#include <QCoreApplication>

#include <algorithm>

namespace cadro::overlay {

using Kind = LivePhase::Kind;
using shell::DesktopController;
using toolkit::KeyNames;

namespace {

// The session's own phase, not the bar phase: a finished meeting still on the bar does
// not hold sign-out back.
bool isUnderWay(Kind kind) { return kind == Kind::Connecting || kind == Kind::Live || kind == Kind::Ending; }

} // namespace

// A getter that starts to read another object needs that object's change signal here too, or its
// property could go stale in QML.
void BarMenuPresenter::follow(shell::DesktopController &desktop)
{
    track(desktop, {&DesktopController::isSignedInChanged});
    // The user record (its e-mail confirmation) changes with the account state.
    track(desktop.auth(), {&AuthService::stateChanged});
    track(desktop.onboarding(), {&onboarding::OnboardingModel::isFinishedChanged});
    track(desktop.live().session(), {&LiveSession::phaseChanged});
}

// No controller counts as signed out, so getters that test this first can use `desktop()` without
// a null check of their own.
bool BarMenuPresenter::signedIn() const { return desktop() && desktop()->isSignedIn(); }

QString BarMenuPresenter::email() const
{
    if (!signedIn())
        return {};
    const std::optional<User> user = desktop()->auth().currentUser();
    // Signed in without a user record gives an empty address; `rows` still adds the line, with no
    // text.
    return user ? user->email : QString();
}

bool BarMenuPresenter::showsResend() const
{
    if (!signedIn())
        return false;
    // Without a user record nothing says the address is unconfirmed, so the row stays away.
    const std::optional<User> user = desktop()->auth().currentUser();
    return user && !user->emailConfirmed;
}

bool BarMenuPresenter::showsEndSession() const
{
    if (!signedIn())
        return false;
    // Ending is left out because the end is already under way: the row disappears then, while
    // sign-out stays disabled.
    const Kind kind = desktop()->live().session().phase().kind();
    return kind == Kind::Connecting || kind == Kind::Live;
}

bool BarMenuPresenter::signOutEnabled() const
{
    // The sign-in test must come first, since it also rules out a null controller before the
    // session is read.
    return signedIn() && !isUnderWay(desktop()->live().session().phase().kind());
}

QString BarMenuPresenter::setupTitle() const
{
    const bool finished = desktop() && desktop()->onboarding().isFinished();
    return finished ? QStringLiteral("Sign in…") : QStringLiteral("Continue setup…");
}

QString BarMenuPresenter::hideShortcut()
{
    return KeyNames::modifier() + QLatin1Char('+') + KeyNames::shift() + QStringLiteral("+W");
}

QString BarMenuPresenter::quitShortcut() { return KeyNames::shortcut(QStringLiteral("Q")); }

// Email and SetupOrSignIn have no fixed text, so their title is empty here and `rows` fills in
// `email()` and `setupTitle()` instead.
QString BarMenuPresenter::titleOf(Action action)
{
    switch (action) {
    case Action::Home: return QStringLiteral("Home");
    case Action::Meetings: return QStringLiteral("Meetings");
    case Action::Practice: return QStringLiteral("Practice");
    case Action::Templates: return QStringLiteral("Meeting templates");
    case Action::Settings: return QStringLiteral("Settings");
    case Action::Email: return {};
    case Action::ResendConfirmation: return QStringLiteral("Resend confirmation email");
    case Action::EndSession: return QStringLiteral("End session");
    case Action::SignOut: return QStringLiteral("Sign out");
    case Action::SetupOrSignIn: return {};
    case Action::HideBar: return QStringLiteral("Hide bar");
    case Action::Quit: return QStringLiteral("Quit CADRO");
    }
    return {};
}

// Signed in with an unconfirmed address during a live meeting, this gives 13 rows: five sections,
// a divider, the address, resend, end session, a disabled sign-out, a divider, hide and quit.
// Signed out it gives four: the set-up row, a divider, hide and quit.
QList<BarMenuPresenter::Row> BarMenuPresenter::rows() const
{
    const auto row = [](Action action, bool enabled = true, QString shortcut = {}) {
        return Row{false, action, titleOf(action), enabled, std::move(shortcut)};
    };
    // Home is only a filler here, so code that looks a row up by its action has to skip dividers
    // first.
    const Row divider{true, Action::Home, {}, false, {}};

    QList<Row> rows;
    if (signedIn()) {
        for (Action action : {Action::Home, Action::Meetings, Action::Practice, Action::Templates, Action::Settings})
            rows.append(row(action));
        rows.append(divider);
        rows.append(Row{false, Action::Email, email(), false, {}});
        if (showsResend())
            rows.append(row(Action::ResendConfirmation));
        if (showsEndSession())
            rows.append(row(Action::EndSession));
        rows.append(row(Action::SignOut, signOutEnabled()));
    } else {
        rows.append(Row{false, Action::SetupOrSignIn, setupTitle(), true, {}});
    }
    rows.append(divider);
    rows.append(row(Action::HideBar, true, hideShortcut()));
    rows.append(row(Action::Quit, true, quitShortcut()));
    return rows;
}

void BarMenuPresenter::trigger(Action action)
{
    if (!desktop())
        return;
    // The menu is rebuilt on every change, but a choice may still arrive from a row that
    // went away meanwhile (a meeting ended while the menu was open): it counts only while
    // its row is shown and enabled.
    const QList<Row> shown = rows();
    // For example, once a meeting has gone from live to ending, the fresh list has no EndSession
    // row and a late choice of it ends here.
    const bool available = std::any_of(shown.cbegin(), shown.cend(), [action](const Row &row) {
        return !row.divider && row.action == action && row.enabled;
    });
    if (!available)
        return;

    using panel::AppSection;
    switch (action) {
    case Action::Home: desktop()->openApp(AppSection::Home); break;
    case Action::Meetings: desktop()->openApp(AppSection::Sessions); break;
    case Action::Practice: desktop()->openApp(AppSection::Practice); break;
    case Action::Templates: desktop()->openApp(AppSection::Setups); break;
    case Action::Settings: desktop()->openApp(AppSection::Settings); break;
    // The e-mail row is built disabled, so the check above already turns this action away; the
    // case completes the switch.
    case Action::Email: break;
    case Action::ResendConfirmation: desktop()->resendConfirmationEmail(); break;
    case Action::EndSession: desktop()->live().requestEnd(); break;
    case Action::SignOut: desktop()->signOut(); break;
    case Action::SetupOrSignIn: openSetupOrSignIn(); break;
    case Action::HideBar: desktop()->hideBar(); break;
    case Action::Quit: QCoreApplication::quit(); break;
    }
}

// Tests the same flag as `setupTitle`, so the action matches its label. The caller must have ruled
// out a null controller.
void BarMenuPresenter::openSetupOrSignIn()
{
    if (desktop()->onboarding().isFinished()) {
        desktop()->setAccountMode(onboarding::AccountMode::SignIn);
        desktop()->showOnboarding(onboarding::OnboardingStep::CreateAccount);
    } else {
        desktop()->showOnboarding(std::nullopt);
    }
}

} // namespace cadro::overlay
