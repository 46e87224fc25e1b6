// The page interface: the account actions the panel pages ask of the shell.
#include "Cadro/shell/DesktopController.h"

#include "Cadro/live/LiveController.h"
#include "Cadro/panel/AppPanelModel.h"
#include "Cadro/toolkit/Alerts.h"
#include "Cadro/toolkit/DeleteGuard.h"
#include "CadroCore/account/AuthService.h"
#include "CadroCore/api/UserDefaults.h"

#include <QPointer>

namespace cadro::shell {

QString DesktopController::liveMode() const { return m_live->mode(); }

void DesktopController::setLiveMode(const QString &modeID, const std::optional<QString> &setupID)
{
    m_live->setMode(modeID);
    m_defaults->setString(kModeKey, modeID);
    m_live->selectSetup(setupID);
}

void DesktopController::signOut()
{
    // Signing out mid-meeting would cut the session off its account: refused silently.
    if (!m_live->session().phase().canStart())
        return;
    setBarHint(std::nullopt);
    // Runs on by itself: the service publishes signed out at once, then logs out.
    m_auth->signOut();
}

void DesktopController::resendConfirmationEmail() { resendConfirmationTask(); }

QCoro::Task<> DesktopController::resendConfirmationTask()
{
    QPointer<DesktopController> self(this);
    auto sent = co_await m_auth->resendConfirmation();
    if (isGone(self))
        co_return;
    std::shared_ptr<toolkit::Alerts> alerts = m_alerts;
    if (sent)
        co_await alerts->run(toolkit::Alert::notice(QStringLiteral("Confirmation email sent"),
                                                QStringLiteral("Check your inbox to confirm your email.")));
    else
        co_await alerts->run(toolkit::Alert::notice(QStringLiteral("Couldn't send the email"), sent.error().message()));
}

QCoro::Task<bool> DesktopController::confirmAccountDeletion()
{
    std::shared_ptr<toolkit::Alerts> alerts = m_alerts;
    const bool goOn = co_await alerts->run(
        toolkit::Alert::question(toolkit::Alert::Style::Critical, QStringLiteral("Delete your account?"),
                             QStringLiteral("This permanently deletes your account, meetings and meeting templates. "
                                            "It can't be undone."),
                             QStringLiteral("Continue"), QStringLiteral("Cancel")));
    if (!goOn)
        co_return false;

    toolkit::DeleteGuard guard;
    const toolkit::TypedAnswer answer = co_await alerts->runWithField(
        toolkit::Alert::question(toolkit::Alert::Style::Critical, QStringLiteral("Type DELETE to confirm"),
                             QStringLiteral("Your account and all of its data will be removed for good."),
                             QStringLiteral("Delete account"), QStringLiteral("Cancel")),
        toolkit::DeleteGuard::kWord, &guard);
    // The field is read again as it stands once the alert has closed: Return in a field
    // whose button was disabled must not confirm.
    co_return answer.firstButton && toolkit::DeleteGuard::matches(answer.text);
}

} // namespace cadro::shell
