#include "CadroCore/account/GoogleSignIn.h"

#include "CadroCore/account/BrowserLauncher.h"
#include "CadroCore/account/GoogleAuthorizationFlow.h"

#include <QPointer>

#include <memory>

namespace cadro {
namespace {

// What the attempt's wait is answered with: the fields of the token answer, or the code
// of the failure that ended it.
QVariant failure(int code)
{
    return QVariant(code);
}

// Acts on the browser's answer on the loopback port; one without the attempt's state is
// refused unread and the attempt goes on waiting.
void readCallback(BrowserWait &wait, GoogleAuthorizationFlow &flow, const QVariantMap &query)
{
    const auto answer = GoogleAnswer::readCallback(query, flow.state());
    if (!answer)
        return;
    if (!*answer) {
        wait.answer(failure(answer->error().code));
        return;
    }
    flow.exchange(answer->value());
}

} // namespace

GoogleSignIn::GoogleSignIn(GoogleSignInSettings settings, BrowserLauncher &browser, LiveClock &clock,
                           QObject *parent)
    : QObject(parent), m_settings(std::move(settings)), m_browser(browser), m_wait(clock)
{
}

GoogleSignIn::~GoogleSignIn() = default;

QCoro::Task<Expected<GoogleSignIn::Result, GoogleSignInError>> GoogleSignIn::signIn()
{
    const auto slot = m_wait.begin();
    // Owned here, not by this object: the flow goes when the attempt ends, however it ends.
    // Deleted later, since the attempt may end inside one of the flow's own signals.
    const std::unique_ptr<GoogleAuthorizationFlow, void (*)(GoogleAuthorizationFlow *)> flow(
        new GoogleAuthorizationFlow(m_settings), [](GoogleAuthorizationFlow *f) { f->deleteLater(); });
    BrowserWait *wait = &m_wait;
    GoogleAuthorizationFlow *rawFlow = flow.get();
    // The flow may outlive this object by a turn of the event loop, the wait may not; a
    // slot that is not ended is the wait's current one, so the wait is reached only then.
    flow->onCallback = [wait, rawFlow, slot](const QVariantMap &query) {
        if (!slot->end.isCancelled())
            readCallback(*wait, *rawFlow, query);
    };
    flow->onTokens = [wait, slot](const std::optional<QVariantMap> &tokens) {
        if (slot->end.isCancelled())
            return;
        wait->answer(tokens ? QVariant(*tokens) : failure(GoogleSignInError::failed));
    };
    bool opened = false;
    const auto opening = connect(flow.get(), &QAbstractOAuth::authorizeWithBrowser, this,
                                 [this, &opened](const QUrl &url) { opened = m_browser.open(url); });
    if (flow->isListening())
        flow->grant();
    disconnect(opening);
    if (!opened) {
        m_wait.release(slot);
        co_return Unexpected{GoogleSignInError{GoogleSignInError::failed}};
    }

    QPointer<GoogleSignIn> self(this);
    const auto answer = co_await BrowserWait::until(m_wait.clock(), slot);
    if (self)
        self->m_wait.release(slot);
    if (!answer)
        co_return Unexpected{GoogleSignInError{GoogleSignInError::cancelled}};
    if (answer->typeId() == QMetaType::Int)
        co_return Unexpected{GoogleSignInError{answer->toInt()}};

    co_return GoogleAnswer::readTokens(answer->toMap());
}

} // namespace cadro
