#include "Cadro/shell/AccountLinkHandler.h"

#include "Cadro/shell/DesktopController.h"
#include "Cadro/toolkit/Alerts.h"
#include "CadroCore/account/AuthService.h"

#include <QCoroSignal>

namespace cadro::shell {
namespace {

toolkit::Alert notice(const char *message, QString informative)
{
    return toolkit::Alert::notice(QString::fromUtf8(message), std::move(informative));
}

} // namespace

AccountLinkHandler::AccountLinkHandler(DesktopController &desktop, QObject *parent)
    : QObject(parent), m_desktop(&desktop)
{
    offerToSignIn = [desktop = m_desktop](const QString &url) {
        return desktop && desktop->takeSignInCallback(url);
    };
}

void AccountLinkHandler::handleOpenedURLs(const QStringList &urls)
{
    for (const QString &url : urls) {
        if (offerToSignIn && offerToSignIn(url))
            continue;
        if (const auto link = AuthDeepLink::parse(url))
            handleAuthLink(*link);
    }
}

void AccountLinkHandler::handleAuthLink(const AuthDeepLink &link)
{
    // Not awaited: every link of a batch gets its own task.
    if (link.kind == AuthDeepLink::Kind::confirmEmail)
        confirmEmailLink(link.token);
    else
        resetPasswordLink(link.token);
}

QCoro::Task<> AccountLinkHandler::sessionDecided(QPointer<DesktopController> desktop)
{
    // A restore always ends in a new state; its own flag is not told when tokens were
    // stored behind the service's back, so the state is what is waited for.
    while (desktop && desktop->auth().isRestoringSession())
        co_await qCoro(&desktop->auth(), &AuthService::stateChanged);
}

QCoro::Task<> AccountLinkHandler::confirmEmailLink(QString token)
{
    QPointer<DesktopController> desktop = m_desktop;
    if (!desktop)
        co_return;
    auto confirmed = co_await desktop->auth().confirmEmail(std::move(token));
    if (!desktop)
        co_return;
    if (!confirmed) {
        co_await desktop->alerts()->run(notice("Couldn't confirm your email", confirmed.error().message()));
        co_return;
    }
    // The address shown is the one the server confirmed, whoever is signed in here.
    const QString email = confirmed->email;
    co_await sessionDecided(desktop);
    if (!desktop)
        co_return;
    if (desktop->auth().currentUser()) {
        co_await desktop->auth().restoreSession();
        if (!desktop)
            co_return;
    }
    co_await desktop->alerts()->run(notice("Email confirmed", email + QStringLiteral(" is confirmed.")));
}

QCoro::Task<> AccountLinkHandler::resetPasswordLink(QString token)
{
    QPointer<DesktopController> desktop = m_desktop;
    if (!desktop)
        co_return;
    std::shared_ptr<toolkit::Alerts> alerts = desktop->alerts();
    auto checked = co_await desktop->auth().validateResetToken(token);
    if (!desktop)
        co_return;
    if (!checked) {
        co_await alerts->run(notice("This reset link has expired", checked.error().message()));
        co_return;
    }
    // The service may answer that the token is not valid without failing the request:
    // asking for a password it would refuse helps nobody.
    if (!checked->valid) {
        co_await alerts->run(notice("This reset link has expired",
                                    QStringLiteral("Ask for a new link from the sign-in screen.")));
        co_return;
    }

    const QString linkEmail = checked->email;
    co_await sessionDecided(desktop);
    if (!desktop)
        co_return;
    if (const auto user = desktop->auth().currentUser();
        user && user->email.compare(linkEmail, Qt::CaseInsensitive) != 0) {
        co_await alerts->run(notice("This link is for another account",
                                    QStringLiteral("The reset link is for ") + linkEmail
                                        + QStringLiteral(", but you're signed in as ") + user->email
                                        + QStringLiteral(". Sign out first to use it.")));
        co_return;
    }

    const toolkit::TypedAnswer answer = co_await alerts->runWithSecret(
        toolkit::Alert::question(toolkit::Alert::Style::Informational, QStringLiteral("Choose a new password"), linkEmail,
                             QStringLiteral("Save password"), QStringLiteral("Cancel")),
        QStringLiteral("New password (min 6)"));
    if (!desktop || !answer.firstButton)
        co_return;

    // Exactly as typed: the account service judges the length, and spaces are allowed.
    auto reset = co_await desktop->auth().resetPassword(std::move(token), answer.text);
    if (!desktop)
        co_return;
    if (!reset) {
        co_await alerts->run(notice("Couldn't change your password", reset.error().message()));
        co_return;
    }
    co_await alerts->run(notice("Password changed", QStringLiteral("Sign in with your new password.")));
    if (!desktop)
        co_return;
    desktop->setAccountMode(onboarding::AccountMode::SignIn);
    desktop->showOnboarding(onboarding::OnboardingStep::CreateAccount);
}

} // namespace cadro::shell
