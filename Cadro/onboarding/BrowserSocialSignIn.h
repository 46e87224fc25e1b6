#pragma once

#include "Cadro/onboarding/SocialSignIn.h"
#include "CadroCore/account/AppleWebSignIn.h"
#include "CadroCore/account/GoogleSignIn.h"

#include <QUrl>

#include <memory>

namespace cadro {
class BrowserLauncher;
class LiveClock;
} // namespace cadro

namespace cadro::onboarding {

// "Continue with Apple" and "Continue with Google" in the system browser: the web sign-in
// with Apple against the service at `apiBaseUrl`, and Google's code flow with PKCE on a
// loopback port. Their failures become the form's two kinds: the user's cancellation (or
// a wait that was cancelled, overtaken or ran out) is silent; a desktop with no browser to
// open is told so (kNoBrowser); everything else is the generic failure, since neither
// provider's errors have a text for the user.
//
// The Apple answer comes back as a `cadro:` link handed to takeCallback by the link
// router, before the account links. Main thread only.
class BrowserSocialSignIn final : public SocialSignIn {
public:
    static inline const QString kNoBrowser =
        QStringLiteral("Couldn't open a web browser to sign in. Set up a default web browser and try again.");

    // The browser and the clock outlive this object.
    BrowserSocialSignIn(QUrl apiBaseUrl, GoogleSignInSettings google, std::shared_ptr<BrowserLauncher> browser,
                        LiveClock &clock);
    ~BrowserSocialSignIn() override;

    // Ends a waiting attempt of either provider first: one attempt at a time.
    QCoro::Task<SocialSignInResult> signIn(SocialProvider provider) override;
    void cancel() override;

    // True when a waiting Apple attempt took the opened link as its answer.
    bool takeCallback(const QString &url);
    bool isWaiting() const;

    static SocialSignInFailure failureOf(const AppleWebAuthorization::Failure &failure);
    static SocialSignInFailure failureOf(const GoogleSignInError &error);

private:
    class WatchedBrowser;

    static QCoro::Task<SocialSignInResult> viaApple(AppleWebSignIn *apple, QUrl apiBaseUrl,
                                                    const WatchedBrowser *browser);
    static QCoro::Task<SocialSignInResult> viaGoogle(GoogleSignIn *google, const WatchedBrowser *browser);
    static SocialSignInFailure withBrowser(SocialSignInFailure failure, const WatchedBrowser *browser);

    QUrl m_apiBaseUrl;
    std::unique_ptr<WatchedBrowser> m_browser;
    std::unique_ptr<AppleWebSignIn> m_apple;
    std::unique_ptr<GoogleSignIn> m_google;
};

} // namespace cadro::onboarding
