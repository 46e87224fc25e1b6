/*
 * Holds the account form's fields and runs its actions one at a time. An action goes from run()
 * through the static coroutines runAction() and perform(), and for a provider also
 * signInWithProvider(), and its result comes back as an outcome or a failure that runAction()
 * turns into messages, flags or the ready call. The coroutines work on copies of the services and
 * the request and reach the form only through a QPointer, which they test after every wait.
 * Setters that feed a derived property end in updateDerived().
 */
#include "Cadro/onboarding/AccountForm.h"

#include "CadroCore/account/AuthService.h"
#include "CadroCore/account/CredentialRules.h"

namespace cadro::onboarding {

AccountForm::AccountForm(Services services, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
{
    // Stored now so that the first updateDerived() does not report a title that never changed. The
    // other two derived values start false, which already fits an empty form.
    m_primaryTitle = primaryTitle();
}

AccountForm::~AccountForm() = default;

// --- Fields ----------------------------------------------------------------------------------

void AccountForm::setMode(AccountMode mode)
{
    // An unchanged value stops here, so a two-way binding that writes the same mode back does not
    // go round again.
    if (m_mode == mode)
        return;
    m_mode = mode;
    emit modeChanged();
    updateDerived();
}

void AccountForm::setName(const QString &name)
{
    if (m_name == name)
        return;
    m_name = name;
    emit nameChanged();
    updateDerived();
}

void AccountForm::setEmail(const QString &email)
{
    if (m_email == email)
        return;
    m_email = email;
    emit emailChanged();
    updateDerived();
}

void AccountForm::setPassword(const QString &password)
{
    if (m_password == password)
        return;
    m_password = password;
    emit passwordChanged();
    updateDerived();
}

QString AccountForm::primaryTitle() const
{
    if (m_awaitingConfirmation)
        return QStringLiteral("Continue");
    return m_mode == AccountMode::SignIn ? QStringLiteral("Sign in") : QStringLiteral("Create account");
}

void AccountForm::updateDerived()
{
    // The getters compute their values afresh; the stored copies serve only to tell whether a
    // change signal is due. Typing a further character into a valid password therefore emits no
    // canSubmitChanged.
    if (const bool value = canSubmit(); value != m_canSubmit) {
        m_canSubmit = value;
        emit canSubmitChanged();
    }
    if (QString title = primaryTitle(); title != m_primaryTitle) {
        m_primaryTitle = std::move(title);
        emit primaryTitleChanged();
    }
    if (const bool value = primaryEnabled(); value != m_primaryEnabled) {
        m_primaryEnabled = value;
        emit primaryEnabledChanged();
    }
}

// --- Rules -----------------------------------------------------------------------------------

bool AccountForm::canSubmit(AccountMode mode, const QString &name, const QString &email, const QString &password)
{
    if (!email.contains(QLatin1Char('@')))
        return false;
    if (CredentialRules::characterCount(password) < CredentialRules::minimumPasswordLength)
        return false;
    // With "a@b", a six-character password and an empty name, sign-in mode passes and create mode
    // fails here.
    return mode == AccountMode::SignIn || !CredentialRules::trimmedName(name).isEmpty();
}

std::optional<QString> AccountForm::messageFor(const Failure &failure)
{
    if (const auto *social = std::get_if<SocialSignInFailure>(&failure)) {
        if (social->kind == SocialSignInFailure::Kind::cancelled)
            return std::nullopt;
        // The provider's own errors, an unreadable answer and a missing browser carry no
        // text a user could act on.
        return social->message.isEmpty() ? kSignInFailed : social->message;
    }
    if (const auto *api = std::get_if<APIError>(&failure))
        return api->message();
    // The other two alternatives are ruled out above, so this std::get finds the type it asks for.
    return std::get<AuthError>(failure).message();
}

QString AccountForm::confirmationNotice(const QString &email)
{
    return QStringLiteral("We sent a confirmation link to %1. You can confirm it later.").arg(email);
}

QString AccountForm::resetNotice(const QString &email)
{
    return QStringLiteral("If an account exists for %1, we've sent a reset link.").arg(email);
}

// --- Actions ---------------------------------------------------------------------------------

void AccountForm::submit()
{
    // The account exists and only waits for its confirmation: the user goes on without it.
    if (m_awaitingConfirmation) {
        if (m_services.onReady)
            m_services.onReady();
        return;
    }
    // Return in a field can call submit() while the fields are incomplete, so the rule is tested
    // here as well as for the button.
    if (!canSubmit())
        return;
    // Only the name is trimmed; the e-mail and password go as typed.
    if (m_mode == AccountMode::SignIn)
        run({Action::signIn, {}, m_email, m_password, true});
    else
        run({Action::registerAccount, CredentialRules::trimmedName(m_name), m_email, m_password, true});
}

void AccountForm::forgotPassword()
{
    if (!m_email.contains(QLatin1Char('@'))) {
        setError(kForgotWithoutEmail);
        return;
    }
    // The last value marks the request as one that does not finish the step, so its success never
    // calls the ready handler.
    run({Action::resetPassword, {}, m_email, {}, false});
}

void AccountForm::continueWithApple() { run({Action::apple, {}, {}, {}, true}); }

void AccountForm::continueWithGoogle() { run({Action::google, {}, {}, {}, true}); }

void AccountForm::cancelProviderSignIn()
{
    // The flag is true only between the start and the end of the provider's browser step, so a
    // call at another time does nothing. The cancelled sign-in then comes back through
    // signInWithProvider() as its failure.
    if (m_waitsForProvider && m_services.socialSignIn)
        m_services.socialSignIn->cancel();
}

void AccountForm::toggleMode()
{
    // The mode does not change here; it does when setMode() is called with the new one.
    emit modeRequested(m_mode == AccountMode::SignIn ? AccountMode::Create : AccountMode::SignIn);
}

void AccountForm::run(Request request)
{
    // The one guard against a second action: tested and set before anything starts.
    if (m_busy)
        return;
    // Busy is set before the messages are cleared, so a handler of those signals that starts
    // another action is turned away.
    setBusy(true);
    setError({});
    setNotice({});
    // The task is not kept: a QCoro coroutine starts at once and runs on without its task object.
    // It takes its arguments by value, since references to members would dangle once the form is
    // gone.
    runAction(QPointer<AccountForm>(this), m_services, std::move(request), m_awaitingConfirmation);
}

QCoro::Task<> AccountForm::runAction(QPointer<AccountForm> self, Services services, Request request,
                                     bool awaitingConfirmation)
{
    // Read before the request is moved into perform(), as it is needed after the wait.
    const bool finishes = request.finishes;
    const Expected<Outcome, Failure> result = co_await perform(self, services, std::move(request));
    // From here `self` may be gone: the page left while the action ran. The ready handler
    // is still told; the form is not.
    if (!result) {
        if (const std::optional<QString> message = messageFor(result.error()); message && self)
            self->setError(*message);
    } else {
        if (result->notice && self)
            self->setNotice(*result->notice);
        // The local flag is raised as well as the form's, because the test below must also hold
        // when the form is gone.
        if (result->awaitsConfirmation) {
            awaitingConfirmation = true;
            if (self)
                self->setAwaitingConfirmation();
        }
        // A fresh account with an unconfirmed e-mail stops here, and submit() calls the ready
        // handler later. A sign-in goes on to the check for a user.
        if (finishes && !awaitingConfirmation) {
            if (services.auth && services.auth->currentUser()) {
                if (services.onReady)
                    services.onReady();
            } else if (self) {
                self->setError(kSignInFailed);
            }
        }
    }
    // Busy ends last, so the messages are in place before another action can start. The ready
    // handler may have removed the form, hence one more test of the pointer.
    if (self)
        self->setBusy(false);
}

QCoro::Task<Expected<AccountForm::Outcome, AccountForm::Failure>>
AccountForm::perform(QPointer<AccountForm> self, Services services, Request request)
{
    // Reported as cancelled, for which messageFor() gives no text, so the form becomes idle again
    // without an error line.
    if (!services.auth)
        co_return Unexpected{SocialSignInFailure::cancelled()};
    switch (request.action) {
    case Action::signIn: {
        // The user is read from the service afterwards, not from the answer.
        const auto user = co_await services.auth->signIn(request.email, request.password);
        if (!user)
            co_return Unexpected{user.error()};
        co_return Outcome{};
    }
    case Action::registerAccount: {
        const auto user = co_await services.auth->registerAccount(request.name, request.email, request.password);
        if (!user)
            co_return Unexpected{user.error()};
        if (user->emailConfirmed)
            co_return Outcome{};
        // The address as the service keeps it, which may differ from what was typed.
        co_return Outcome{confirmationNotice(user->email), true};
    }
    case Action::resetPassword: {
        const auto sent = co_await services.auth->requestPasswordReset(request.email);
        if (!sent)
            co_return Unexpected{sent.error()};
        // The field is disabled while the request runs, so this is the address sent.
        co_return Outcome{resetNotice(request.email), false};
    }
    case Action::apple:
        co_return co_await signInWithProvider(self, std::move(services), SocialProvider::apple);
    case Action::google:
        co_return co_await signInWithProvider(self, std::move(services), SocialProvider::google);
    }
    // Reached only if the action is none of the enumerators, as every case above returns.
    co_return Unexpected{SocialSignInFailure::failed()};
}

QCoro::Task<Expected<AccountForm::Outcome, AccountForm::Failure>>
AccountForm::signInWithProvider(QPointer<AccountForm> self, Services services, SocialProvider provider)
{
    // Unlike a missing account service, this is reported as a failure, so the user sees an error
    // line after pressing a provider button.
    if (!services.socialSignIn)
        co_return Unexpected{SocialSignInFailure::failed()};
    if (self)
        self->setWaitsForProvider(true);
    // The waiting flag covers just this step. It is down again before the account service is
    // asked, so cancelProviderSignIn() has no effect on that later request.
    const SocialSignInResult credential = co_await services.socialSignIn->signIn(provider);
    if (self)
        self->setWaitsForProvider(false);
    if (!credential)
        co_return Unexpected{credential.error()};
    // The service may have gone while the browser was open (the application quitting).
    if (!services.auth)
        co_return Unexpected{SocialSignInFailure::cancelled()};
    // The provider's answer alone signs nobody in: its token, name and nonce go to the account
    // service, whose error, if any, becomes the result.
    const auto user = co_await services.auth->signInWithProvider(provider, credential->identityToken,
                                                                 credential->displayName, credential->nonce);
    if (!user)
        co_return Unexpected{user.error()};
    co_return Outcome{};
}

// --- State -----------------------------------------------------------------------------------

void AccountForm::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit busyChanged();
    // Busy is an input of primaryEnabled, so the button has to be worked out again.
    updateDerived();
}

void AccountForm::setWaitsForProvider(bool waits)
{
    if (m_waitsForProvider == waits)
        return;
    // No derived property reads this flag, so updateDerived() is not needed; the same holds for
    // the error and the notice.
    m_waitsForProvider = waits;
    emit waitsForProviderChanged();
}

void AccountForm::setError(const QString &error)
{
    if (m_error == error)
        return;
    m_error = error;
    emit errorChanged();
}

void AccountForm::setNotice(const QString &notice)
{
    if (m_notice == notice)
        return;
    m_notice = notice;
    emit noticeChanged();
}

void AccountForm::setAwaitingConfirmation()
{
    if (m_awaitingConfirmation)
        return;
    m_awaitingConfirmation = true;
    emit awaitingConfirmationChanged();
    // The title becomes "Continue" and the button is enabled whatever the fields hold.
    updateDerived();
}

} // namespace cadro::onboarding
