#pragma once

#include "CadroCore/account/AppleWebAuthorization.h"
#include "CadroCore/account/BrowserWait.h"
#include "CadroCore/common/Expected.h"

#include <QCoroTask>
#include <QObject>
#include <QUrl>

#include <optional>

namespace cadro {

class BrowserLauncher;
class LiveClock;

// Sign in with Apple as a web flow in the system browser. Each attempt makes a fresh raw
// nonce and state, opens Apple's authorize address, and waits for the service to send the
// answer back as a `cadro://auth/apple-web` link, which reaches this object through
// takeCallback (the link router offers every opened link here before the account links).
//
// A browser never tells that the user gave up: cancel(), a new attempt or the ten-minute
// limit of BrowserWait end the waiting attempt as `cancelled`, which the caller keeps
// silent. One attempt at a time; main thread only.
class AppleWebSignIn : public QObject {
    Q_OBJECT
public:
    using Failure = AppleWebAuthorization::Failure;

    struct Result {
        QString identityToken;
        QString rawNonce; // the value hashed into the request; the service wants it back
        std::optional<QString> displayName;

        bool operator==(const Result &) const = default;
    };

    // The browser and the clock outlive this object.
    AppleWebSignIn(BrowserLauncher &browser, LiveClock &clock, QObject *parent = nullptr);
    ~AppleWebSignIn() override;

    // One attempt against the service at `apiBaseUrl`. Fails with `invalidResponse` when no
    // browser could be opened or the answer does not belong to this attempt, `cancelled`
    // when the user cancelled at Apple or the wait ended, and `apple` with Apple's error.
    QCoro::Task<Expected<Result, Failure>> signIn(QUrl apiBaseUrl);

    // Takes an opened link when an attempt waits and the link is addressed to the web
    // sign-in; the attempt's own parsing then decides. False otherwise: the link is not
    // ours, or nobody waits for it (a late or replayed answer is dropped by the caller).
    bool takeCallback(const QString &url);

    bool isWaiting() const { return m_wait.isWaiting(); }
    // Ends a waiting attempt as cancelled.
    void cancel() { m_wait.cancel(); }

    // Whether a link is addressed to the web sign-in (`cadro://auth/apple-web`).
    static bool isCallbackAddress(const QString &url);

private:
    BrowserLauncher &m_browser;
    BrowserWait m_wait;
};

} // namespace cadro
