#include "CadroCore/account/AppleWebSignIn.h"

#include "CadroCore/account/BrowserLauncher.h"
#include "CadroCore/account/LinkComponents.h"

#include <QPointer>

namespace cadro {

AppleWebSignIn::AppleWebSignIn(BrowserLauncher &browser, LiveClock &clock, QObject *parent)
    : QObject(parent), m_browser(browser), m_wait(clock)
{
}

AppleWebSignIn::~AppleWebSignIn() = default;

bool AppleWebSignIn::isCallbackAddress(const QString &url)
{
    const auto parts = LinkComponents::split(url);
    // The scheme in any letter case, as the hand-over carries it: the attempt's parsing
    // then refuses all but the exact one.
    return parts && parts->scheme.compare(AppleWebAuthorization::callbackScheme(), Qt::CaseInsensitive) == 0
        && parts->host == QLatin1String("auth") && parts->path == QLatin1String("/apple-web");
}

bool AppleWebSignIn::takeCallback(const QString &url)
{
    return isWaiting() && isCallbackAddress(url) && m_wait.answer(url);
}

QCoro::Task<Expected<AppleWebSignIn::Result, AppleWebSignIn::Failure>> AppleWebSignIn::signIn(QUrl apiBaseUrl)
{
    // Two independent values: the nonce ties the token to this attempt at the service, the
    // state ties the callback to this attempt here.
    const AppleWebAuthorization authorization(apiBaseUrl, AppleWebAuthorization::makeRawNonce(),
                                              AppleWebAuthorization::makeRawNonce());
    const auto slot = m_wait.begin();
    if (!m_browser.open(authorization.authorizeUrl())) {
        m_wait.release(slot);
        co_return Unexpected{Failure{Failure::Kind::invalidResponse, {}}};
    }

    QPointer<AppleWebSignIn> self(this);
    const auto answer = co_await BrowserWait::until(m_wait.clock(), slot);
    if (self)
        self->m_wait.release(slot);
    if (!answer)
        co_return Unexpected{Failure{Failure::Kind::cancelled, {}}};

    // Only the attempt's own value is read from here on.
    auto parsed = authorization.parseCallback(answer->toString());
    if (!parsed)
        co_return Unexpected{parsed.error()};
    co_return Result{parsed->identityToken, authorization.rawNonce(), parsed->displayName};
}

} // namespace cadro
