/*
 * Runs a social sign-in through one of two browser helpers and turns either outcome into one
 * common credential or failure. signIn ends what is waiting, clears the browser's flag and hands
 * over to viaApple or viaGoogle, which await their helper and map its result. Both helpers open
 * pages through the same WatchedBrowser, and withBrowser reads its flag after the await to tell a
 * missing browser from other failures.
 */
#include "Cadro/onboarding/BrowserSocialSignIn.h"

#include "CadroCore/account/BrowserLauncher.h"

namespace cadro::onboarding {

// The desktop's browser, remembering whether the last address found no browser to open
// it: the helpers fold that into their generic failure, but the user can act on it.
class BrowserSocialSignIn::WatchedBrowser final : public BrowserLauncher {
public:
    explicit WatchedBrowser(std::shared_ptr<BrowserLauncher> browser) : m_browser(std::move(browser)) {}

    bool open(const QUrl &url) override
    {
        // Holds the latest attempt to open only: a later success clears an earlier miss.
        m_missing = !m_browser->open(url);
        return !m_missing;
    }
    bool missing() const { return m_missing; }
    void forget() { m_missing = false; }

private:
    std::shared_ptr<BrowserLauncher> m_browser;
    bool m_missing = false;
};

// Members are built in declaration order, so the watched browser exists before the two helpers
// that are given it, and is destroyed after them.
BrowserSocialSignIn::BrowserSocialSignIn(QUrl apiBaseUrl, GoogleSignInSettings google,
                                         std::shared_ptr<BrowserLauncher> browser, LiveClock &clock)
    : m_apiBaseUrl(std::move(apiBaseUrl)), m_browser(std::make_unique<WatchedBrowser>(std::move(browser))),
      m_apple(std::make_unique<AppleWebSignIn>(*m_browser, clock)),
      m_google(std::make_unique<GoogleSignIn>(std::move(google), *m_browser, clock))
{
}

// Defined here because deleting m_browser needs the complete WatchedBrowser, which the header only
// declares.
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

// Not a coroutine itself: the cancel and the reset run during the call, before the chosen helper
// starts. Without the reset, a browser missed in an earlier attempt could change the message of
// this one.
QCoro::Task<SocialSignInResult> BrowserSocialSignIn::signIn(SocialProvider provider)
{
    cancel();
    m_browser->forget();
    // The helpers and the browser outlive this frame's awaits by the interface's contract;
    // each helper guards its own state after resuming.
    if (provider == SocialProvider::apple)
        return viaApple(m_apple.get(), m_apiBaseUrl, m_browser.get());
    return viaGoogle(m_google.get(), m_browser.get());
}

SocialSignInFailure BrowserSocialSignIn::withBrowser(SocialSignInFailure failure, const WatchedBrowser *browser)
{
    // A cancellation passes through unchanged even when the flag is set, so it stays silent.
    if (failure.kind == SocialSignInFailure::Kind::failed && browser->missing())
        return SocialSignInFailure::failed(kNoBrowser);
    return failure;
}

// Static, with all it needs passed in, so nothing after the await goes through `this`. The address
// is taken by value, which keeps it in the coroutine's own frame.
QCoro::Task<SocialSignInResult> BrowserSocialSignIn::viaApple(AppleWebSignIn *apple, QUrl apiBaseUrl,
                                                              const WatchedBrowser *browser)
{
    auto outcome = co_await apple->signIn(std::move(apiBaseUrl));
    if (!outcome)
        co_return Unexpected{withBrowser(failureOf(outcome.error()), browser)};
    co_return SocialCredential{outcome->identityToken, outcome->displayName, outcome->rawNonce};
}

QCoro::Task<SocialSignInResult> BrowserSocialSignIn::viaGoogle(GoogleSignIn *google, const WatchedBrowser *browser)
{
    auto outcome = co_await google->signIn();
    if (!outcome)
        co_return Unexpected{withBrowser(failureOf(outcome.error()), browser)};
    // Only the Apple credential carries a raw nonce; here that field stays empty.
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
