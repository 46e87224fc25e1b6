#pragma once

#include "CadroCore/account/AuthDeepLink.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>

namespace cadro::shell {

class DesktopController;

// The account links the service e-mails (cadro://auth/...): confirming the e-mail address
// and choosing a new password. Each opened address is first offered to the sign-in (a
// waiting sign-in with Apple takes its callback there), then parsed as an account link;
// anything else, a sign-in callback that nobody waits for included, is ignored without a
// word. Each link runs its own task, which talks to the
// account service and reports in the shell's alerts; the reset link asks for the new
// password in its alert.
//
// A link that arrives while the stored session is still being restored (a link that
// opened the application) waits for the restore's answer before it asks who is signed in.
//
// Main thread only. The controller is held weakly: a task that resumes after it went
// away stops.
class AccountLinkHandler : public QObject {
    Q_OBJECT

public:
    explicit AccountLinkHandler(DesktopController &desktop, QObject *parent = nullptr);

    // True when the sign-in took the address as its own answer: a waiting sign-in with
    // Apple takes its callback first. The desktop's social sign-in unless a test sets another.
    std::function<bool(const QString &url)> offerToSignIn;

    // Handles each address in order; returns at once (the links run on by themselves).
    void handleOpenedURLs(const QStringList &urls);
    // Starts the link's task.
    void handleAuthLink(const AuthDeepLink &link);

    // The two flows, awaitable for tests.
    QCoro::Task<> confirmEmailLink(QString token);
    QCoro::Task<> resetPasswordLink(QString token);

private:
    // Returns once the sign-in state is decided: at launch the stored session is still
    // being restored, and until it is, nobody seems signed in.
    static QCoro::Task<> sessionDecided(QPointer<DesktopController> desktop);

    QPointer<DesktopController> m_desktop;
};

} // namespace cadro::shell
