#include "Cadro/onboarding/BrowserSocialSignIn.h"

#include "CadroCore/account/BrowserLauncher.h"

namespace cadro::onboarding {

BrowserSocialSignIn::BrowserSocialSignIn(QUrl apiBaseUrl, GoogleSignInSettings google,
                                         std::shared_ptr<BrowserLauncher> browser, LiveClock &clock)
    : m_apiBaseUrl(std::move(apiBaseUrl)), m_browser(std::move(browser)),
      m_apple(std::make_unique<AppleWebSignIn>(*m_browser, clock)),
      m_google(std::make_unique<GoogleSignIn>(std::move(google), *m_browser, clock))
{
}

BrowserSocialSignIn::~BrowserSocialSignIn() = default;

SocialSignInFailure BrowserSocialSignIn::failureOf(const AppleWebAuthorization::Failure &failure)
{
    return failure.kind == AppleWebAuthorization::Failure::Kind::cancelled ? SocialSignInFailure::cancelled()
                                                                           : SocialSignInFailure::failed();
}

SocialSignInFailure BrowserSocialSignIn::failureOf(const GoogleSignInError &error)
{
    return isGoogleSignInCancellation(error) ? SocialSignInFailure::cancelled() : SocialSignInFailure::failed();
}

QCoro::Task<SocialSignInResult> BrowserSocialSignIn::signIn(SocialProvider provider)
{
    cancel();
    // The helpers outlive this frame's awaits by the interface's contract; each guards its
    // own state after resuming.
    if (provider == SocialProvider::apple)
        return viaApple(m_apple.get(), m_apiBaseUrl);
    return viaGoogle(m_google.get());
}

QCoro::Task<SocialSignInResult> BrowserSocialSignIn::viaApple(AppleWebSignIn *apple, QUrl apiBaseUrl)
{
    auto outcome = co_await apple->signIn(std::move(apiBaseUrl));
    if (!outcome)
        co_return Unexpected{failureOf(outcome.error())};
    co_return SocialCredential{outcome->identityToken, outcome->displayName, outcome->rawNonce};
}

QCoro::Task<SocialSignInResult> BrowserSocialSignIn::viaGoogle(GoogleSignIn *google)
{
    auto outcome = co_await google->signIn();
    if (!outcome)
        co_return Unexpected{failureOf(outcome.error())};
    co_return SocialCredential{outcome->idToken, outcome->name, std::nullopt};
}

void BrowserSocialSignIn::cancel()
{
    m_apple->cancel();
    m_google->cancel();
}

bool BrowserSocialSignIn::takeCallback(const QString &url)
{
    return m_apple->takeCallback(url);
}

bool BrowserSocialSignIn::isWaiting() const
{
    return m_apple->isWaiting() || m_google->isWaiting();
}

} // namespace cadro::onboarding
