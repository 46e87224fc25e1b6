#pragma once

#include "CadroCore/account/BrowserWait.h"
#include "CadroCore/account/GoogleAnswer.h"
#include "CadroCore/account/GoogleSignInError.h"
#include "CadroCore/account/GoogleSignInSettings.h"
#include "CadroCore/common/Expected.h"

#include <QCoroTask>
#include <QObject>

#include <optional>

namespace cadro {

class BrowserLauncher;
class LiveClock;

// Sign-in with Google in the system browser: the authorization-code flow with PKCE,
// answered on a loopback port of this machine (GoogleAuthorizationFlow). It gives the
// Google ID token for the service's token exchange, and the user's name read from the
// token's claims for display; the service verifies the token, we do not.
//
// Every answer that reaches the loopback port is read here: one without this attempt's
// state is refused unread and the attempt goes on waiting. A browser never tells that the
// user gave up: cancel(), a new attempt or the ten-minute limit end the attempt as
// cancelled (-5), like the user's refusal at Google ("access_denied"). One attempt at a
// time; main thread only.
class GoogleSignIn : public QObject {
    Q_OBJECT
public:
    using Result = GoogleIdentity;

    // The browser and the clock outlive this object.
    GoogleSignIn(GoogleSignInSettings settings, BrowserLauncher &browser, LiveClock &clock,
                 QObject *parent = nullptr);
    ~GoogleSignIn() override;

    QCoro::Task<Expected<Result, GoogleSignInError>> signIn();

    bool isWaiting() const { return m_wait.isWaiting(); }
    // Ends a waiting attempt as cancelled.
    void cancel() { m_wait.cancel(); }

private:
    GoogleSignInSettings m_settings;
    BrowserLauncher &m_browser;
    BrowserWait m_wait;
};

} // namespace cadro
