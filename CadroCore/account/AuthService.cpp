/*
 * Keeps the signed-in state in step with the API client's tokens while account calls run as
 * coroutines. Sign-up, password sign-in and provider sign-in share one path: exchangeForSession
 * posts the credentials, then completeSignIn stores the tokens, reads the profile and publishes
 * the result through setState. This object can be destroyed, or the session replaced, while a call
 * is suspended. Methods that use members after a co_await therefore hold a QPointer to themselves,
 * and several also compare the client's generation, alone or in a SessionMark, before they change
 * the state.
 */
#include "CadroCore/account/AuthService.h"

#include "CadroCore/account/AuthRequests.h"
#include "CadroCore/account/CredentialRules.h"
#include "CadroCore/api/AppEnvironment.h"
#include "CadroCore/api/KeyringTokenStore.h"

#include <QPointer>

namespace cadro {
namespace {

// The calls of sign-up, sign-in and password reset: no bearer token, no refresh, so a
// refused password is an ordinary failure and never ends the stored session.
const APICallOptions kUnauthenticated{.authenticated = false};

const QString kProfilePath = QStringLiteral("/profile");

// Every key of `answers` replaces or joins the base; other keys of the base stay.
JSONValue::Object merged(JSONValue::Object base, const JSONValue::Object &answers)
{
    // The merge is shallow: a base of {a: 1, b: 2} with answers {b: 3, c: 4} gives {a: 1, b: 3, c:
    // 4}, and a nested object is replaced whole.
    for (auto it = answers.cbegin(); it != answers.cend(); ++it)
        base.insert(it.key(), it.value());
    return base;
}

} // namespace

AuthService::AuthService(std::unique_ptr<APIClient> api, PendingOnboardingAnswers pendingOnboardingAnswers,
                         OnboardingAnswersSynced onOnboardingAnswersSynced, QObject *parent)
    : QObject(parent), m_api(std::move(api)), m_pendingOnboardingAnswers(std::move(pendingOnboardingAnswers)),
      m_onOnboardingAnswersSynced(std::move(onOnboardingAnswersSynced))
{
    // Direct: the client raises the expiry after it has already forgotten the tokens, so
    // the state follows at once and no later sign-in can be overwritten by a late delivery.
    connect(m_api.get(), &APIClient::sessionExpired, this, &AuthService::onSessionExpired);
    // An expiry raised before the connection above existed reached nobody here, so it is collected
    // now. Asking after connecting leaves no gap between the two.
    if (m_api->takePendingExpiry())
        onSessionExpired();
    // The starting value that updateRestoring compares with; it is set without a signal.
    m_isRestoring = isRestoringSession();
}

AuthService::~AuthService() = default;

std::unique_ptr<AuthService> AuthService::create(const AppEnvironment &environment,
                                                 std::shared_ptr<TokenStore> tokenStore, std::shared_ptr<LiveClock> clock,
                                                 QNetworkAccessManager *network,
                                                 PendingOnboardingAnswers pendingOnboardingAnswers,
                                                 OnboardingAnswersSynced onOnboardingAnswersSynced, QObject *parent)
{
    // A store passed in wins, and the clock then goes unused: it serves only the keyring store
    // built here.
    if (!tokenStore)
        tokenStore = std::make_shared<KeyringTokenStore>(environment.keyringService(), std::move(clock));
    auto api = std::make_unique<APIClient>(environment.apiBaseURL, std::move(tokenStore), network,
                                           ClientIdentity::current());
    return std::make_unique<AuthService>(std::move(api), std::move(pendingOnboardingAnswers),
                                         std::move(onOnboardingAnswersSynced), parent);
}

// Returns a copy, because the next setState replaces the user that the state's pointer refers to.
std::optional<User> AuthService::currentUser() const
{
    if (const User *user = m_state.user())
        return *user;
    return std::nullopt;
}

// Can be true only in the unknown state, and then depends on the store: not read yet gives true,
// read and empty gives false, read with tokens gives true. The last case also covers a restore
// that failed for a passing reason.
bool AuthService::isRestoringSession() const
{
    if (m_state.kind() != AuthState::Kind::Unknown)
        return false;
    // Until the store has been read, a stored session may be there: the restore decides.
    const std::optional<StoredTokens> known = m_api->tokenStore().known();
    return !known || !known->isEmpty();
}

void AuthService::setState(AuthState state)
{
    // Compared before the move below, which leaves `state` without a dependable value.
    const bool changed = !(state == m_state);
    m_state = std::move(state);
    if (changed)
        emit stateChanged();
    // Runs even when the state is unchanged, since the result also depends on what the token store
    // holds.
    updateRestoring();
}

void AuthService::updateRestoring()
{
    const bool restoring = isRestoringSession();
    if (restoring == m_isRestoring)
        return;
    // Stored before the signal, so a slot that leads back here sees the new value and does not
    // emit a second time.
    m_isRestoring = restoring;
    emit isRestoringSessionChanged();
}

void AuthService::onSessionExpired() { setState(AuthState::signedOut()); }

// Taken before a request goes out and checked with isCurrent when the answer arrives. With nobody
// signed in the mark has no user, and such a mark never counts as current.
AuthService::SessionMark AuthService::markSession() const
{
    SessionMark mark{m_api->generation(), std::nullopt};
    if (const User *user = m_state.user())
        mark.userId = user->id;
    return mark;
}

// Both parts are needed: the same user signing out and in again has an equal id, and only the
// generation tells the two sessions apart. A true result also guarantees that the state has a
// user.
bool AuthService::isCurrent(const SessionMark &mark) const
{
    const User *user = m_state.user();
    return mark.userId && user && user->id == *mark.userId && m_api->generation() == mark.generation;
}

// --- Session ---------------------------------------------------------------------------

QCoro::Task<> AuthService::restoreSession()
{
    // Taken before the first suspension, so a sign-in or sign-out during the keyring read is
    // noticed as well as one during the profile request.
    const quint64 generation = m_api->generation();
    QPointer<AuthService> self(this);
    // The state stays unknown (and restoring) while the keyring is read.
    const auto stored = co_await m_api->tokenStore().read();
    if (!self || m_api->generation() != generation)
        co_return;
    // Nothing stored, or the keyring could not be read (locked and not unlocked, refused,
    // silent): signed out, and whatever is stored stays for a later read.
    if (!stored || stored->isEmpty()) {
        setState(AuthState::signedOut());
        co_return;
    }
    auto answer = co_await m_api->request<ProfileResponse>(HTTPMethod::Get, kProfilePath);
    // Someone signed in, out or was deleted meanwhile: their state stands.
    if (!self || m_api->generation() != generation)
        co_return;

    if (answer) {
        // A guest account is not restored as a session. The state changes before the logout call,
        // so nobody waits on the network to see it.
        if (answer->user.isGuest) {
            setState(AuthState::signedOut());
            co_await m_api->logout();
            if (self)
                updateRestoring();
            co_return;
        }
        setState(AuthState::signedIn(std::move(answer->user), std::move(answer->profile)));
        co_return;
    }

    // A lost connection or a status such as 503 says nothing about the session, so the state
    // returns to unknown and another restore can decide. A status such as 401 or 404 signs out.
    const APIError &error = answer.error();
    const bool transient = error.kind() == APIError::Kind::Network
        || (error.kind() == APIError::Kind::Http && error.status() >= 500);
    // Tokens stay either way: the client clears them itself when the session is over.
    setState(transient ? AuthState::unknown() : AuthState::signedOut());
}

QCoro::Task<> AuthService::signOut()
{
    // Comes before the logout call, so the user is signed out at once, however long that call
    // takes.
    setState(AuthState::signedOut());
    QPointer<AuthService> self(this);
    co_await m_api->logout();
    if (self)
        updateRestoring();
}

// --- Sign-up and sign-in ---------------------------------------------------------------

Expected<void, AuthInputError> AuthService::validateCredentials(const QString &email, const QString &password)
{
    return CredentialRules::validateCredentials(email, password);
}

QCoro::Task<Expected<User, AuthError>> AuthService::registerAccount(QString name, QString email, QString password)
{
    // Bad input ends here, before a request is built.
    if (auto valid = validateCredentials(email, password); !valid)
        co_return Unexpected{AuthError(valid.error())};
    const JsonBody body = JsonBody::of(RegisterRequest{name, email, Redacted{password}});
    co_return co_await exchangeForSession(QStringLiteral("/auth/register"), body);
}

// Makes no input check of its own, so even an empty email or password is sent and the server
// decides.
QCoro::Task<Expected<User, AuthError>> AuthService::signIn(QString email, QString password)
{
    const JsonBody body = JsonBody::of(LoginRequest{email, Redacted{password}});
    co_return co_await exchangeForSession(QStringLiteral("/auth/login"), body);
}

QCoro::Task<Expected<User, AuthError>> AuthService::signInWithProvider(SocialProvider provider, QString identityToken,
                                                                       std::optional<QString> displayName,
                                                                       std::optional<QString> nonce)
{
    const JsonBody body = JsonBody::of(SocialExchangeRequest{provider, Redacted{identityToken}, displayName, nonce});
    co_return co_await exchangeForSession(QStringLiteral("/auth/social/exchange"), body);
}

QCoro::Task<Expected<User, AuthError>> AuthService::exchangeForSession(QString path, JsonBody body)
{
    QPointer<AuthService> self(this);
    auto answer = co_await m_api->request<AuthResponse>(HTTPMethod::Post, std::move(path), {}, std::move(body),
                                                        kUnauthenticated);
    // A refused attempt returns before any token is stored or the state is touched, so whoever was
    // signed in stays so.
    if (!answer)
        co_return Unexpected{AuthError(answer.error())};
    // The service is gone, so the new tokens are dropped, though the caller still learns which
    // user the server answered with.
    if (!self)
        co_return answer->user;
    co_return co_await completeSignIn(std::move(*answer));
}

QCoro::Task<Expected<User, AuthError>> AuthService::completeSignIn(AuthResponse response)
{
    // An answer without an access token installs no session. Storing it would keep (or
    // drop) the previous session's tokens, and the profile read below would then go out
    // with credentials that belong to somebody else.
    if (!response.auth || !response.auth->accessToken)
        co_return response.user;

    QPointer<AuthService> self(this);
    auto stored = co_await m_api->storeTokens(response.auth);
    if (!self)
        co_return response.user;
    if (!stored) {
        // The store was cleared on the way: whoever was signed in has no session left.
        setState(AuthState::signedOut());
        co_return Unexpected{AuthError(stored.error())};
    }
    // Identifies the session just stored. The later steps compare with it to find out whether
    // another sign-in or a sign-out has overtaken this one.
    const quint64 generation = *stored;
    // The store now holds tokens while the state may still be unknown, which can turn the
    // restoring flag on until the state is published.
    updateRestoring();

    auto fetched = co_await m_api->request<std::optional<ProfileResponse>>(HTTPMethod::Get, kProfilePath);
    if (!self)
        co_return response.user;
    // A failed read and an empty answer both become none. Neither fails the sign-in, because the
    // tokens are already stored.
    std::optional<ProfileResponse> profile = fetched ? std::move(*fetched) : std::nullopt;

    // The pending answers need the profile just read as their base, so without one they are not
    // sent.
    if (profile && m_pendingOnboardingAnswers) {
        const std::optional<JSONValue::Object> answers = m_pendingOnboardingAnswers();
        // The answers belong to this sign-in: once its session no longer counts they must
        // not be merged into whoever is signed in now.
        if (answers && !answers->isEmpty() && m_api->generation() == generation) {
            const JsonBody body = JsonBody::of(
                ProfileUpdate{merged(profile->profile.conversationProfile, *answers), std::nullopt, std::nullopt});
            auto patched = co_await m_api->request<std::optional<ProfileResponse>>(HTTPMethod::Patch, kProfilePath, {},
                                                                                   body);
            if (!self)
                co_return response.user;
            // The outer check is for a failed request, the inner one for an empty answer. In
            // either case the sign-in goes on with the unpatched profile and the synced callback
            // is not run.
            if (patched && *patched) {
                profile = std::move(**patched);
                if (m_onOnboardingAnswersSynced)
                    m_onOnboardingAnswersSynced();
            }
        }
    }

    User user = profile ? profile->user : response.user;
    // Publishes only while the session stored above still counts and has tokens. The user is
    // returned in either case, so a successful result alone does not prove that the state is
    // signed in.
    if (m_api->generation() == generation && m_api->tokenStore().hasKnownTokens())
        setState(AuthState::signedIn(user, profile ? profile->profile : Profile{}));
    co_return user;
}

// --- Recovery and confirmation ---------------------------------------------------------

QCoro::Task<Expected<void, APIError>> AuthService::requestPasswordReset(QString email)
{
    const JsonBody body = JsonBody::of(PasswordResetRequest{email});
    co_return co_await m_api->send(HTTPMethod::Post, QStringLiteral("/auth/password/reset"), {}, body,
                                   kUnauthenticated);
}

QCoro::Task<Expected<ResetTokenResponse, APIError>> AuthService::validateResetToken(QString token)
{
    // The token travels in the query here, while resetPassword posts it to the same path in the
    // body.
    const QueryItems query{{QStringLiteral("token"), token}};
    co_return co_await m_api->request<ResetTokenResponse>(HTTPMethod::Get, QStringLiteral("/auth/password/reset/confirm"),
                                                          query, {}, kUnauthenticated);
}

QCoro::Task<Expected<void, AuthError>> AuthService::resetPassword(QString token, QString newPassword)
{
    if (auto valid = CredentialRules::validateNewPassword(newPassword); !valid)
        co_return Unexpected{AuthError(valid.error())};
    const JsonBody body = JsonBody::of(NewPasswordRequest{Redacted{token}, Redacted{newPassword}});
    QPointer<AuthService> self(this);
    auto answer = co_await m_api->send(HTTPMethod::Post, QStringLiteral("/auth/password/reset/confirm"), {}, body,
                                       kUnauthenticated);
    // A refused token or password leaves the stored session and the state as they were.
    if (!answer)
        co_return Unexpected{AuthError(answer.error())};
    if (!self)
        co_return Expected<void, AuthError>{};
    // The stored session was made with the old password: forget it, without a logout call.
    m_api->clearTokens();
    // Follows the clearing, so listeners to the state change find the old tokens already dropped.
    setState(AuthState::signedOut());
    co_return Expected<void, AuthError>{};
}

QCoro::Task<Expected<User, APIError>> AuthService::confirmEmail(QString token)
{
    const JsonBody body = JsonBody::of(EmailConfirmRequest{Redacted{token}});
    QPointer<AuthService> self(this);
    auto answer = co_await m_api->request<UserResponse>(HTTPMethod::Post, QStringLiteral("/auth/email/confirm"), {},
                                                        body);
    if (!answer)
        co_return Unexpected{answer.error()};
    if (self) {
        // The link may belong to another account than the one signed in. If user 7 is signed in
        // and the link confirms user 9, the state stays with 7 and the caller gets 9. On a match
        // the current profile is kept, since the answer carries only the user.
        const User *user = m_state.user();
        if (user && user->id == answer->user.id)
            setState(AuthState::signedIn(answer->user, *m_state.profile()));
    }
    co_return answer->user;
}

QCoro::Task<Expected<void, APIError>> AuthService::resendConfirmation()
{
    QPointer<AuthService> self(this);
    // Without readable tokens the call could not be authenticated, so a missing session and an
    // unreadable store both end in the same request to sign in again, with nothing sent.
    const auto stored = co_await m_api->tokenStore().read();
    if (!self || !stored || stored->isEmpty())
        co_return Unexpected{APIError::unauthorized(QStringLiteral("Please sign in again to resend confirmation."))};
    const JsonBody body = JsonBody::of(EmptyRequest{});
    co_return co_await m_api->send(HTTPMethod::Post, QStringLiteral("/auth/email/resend"), {}, body);
}

// --- Profile, developer mode, deletion -------------------------------------------------

QCoro::Task<Expected<ProfileResponse, APIError>> AuthService::updateProfile(
    std::optional<JSONValue::Object> conversationProfile, std::optional<bool> learn, std::optional<QString> frequency)
{
    // Taken before the request, so it names the session that asked for the change.
    const SessionMark mark = markSession();
    const JsonBody body = JsonBody::of(ProfileUpdate{std::move(conversationProfile), learn, std::move(frequency)});
    QPointer<AuthService> self(this);
    auto answer = co_await m_api->request<ProfileResponse>(HTTPMethod::Patch, kProfilePath, {}, body);
    if (!answer)
        co_return Unexpected{answer.error()};
    // An answer that outlived its session (a sign-out or another sign-in meanwhile) must
    // not put its user back on screen.
    if (self && isCurrent(mark))
        setState(AuthState::signedIn(answer->user, answer->profile));
    // The caller gets the server's answer even when it came too late to be applied to the state.
    co_return std::move(*answer);
}

QCoro::Task<Expected<ProfileResponse, APIError>> AuthService::updateConversationProfile(JSONValue::Object answers)
{
    const Profile *profile = m_state.profile();
    // Merged here because updateProfile sends the object as given. With nobody signed in the base
    // is empty and just the new answers go out. The profile pointer is used before any suspension,
    // while it is still valid.
    JSONValue::Object conversation = merged(profile ? profile->conversationProfile : JSONValue::Object{}, answers);
    co_return co_await updateProfile(std::move(conversation), std::nullopt, std::nullopt);
}

QCoro::Task<> AuthService::refreshProfile()
{
    if (!m_state.isSignedIn())
        co_return;
    const SessionMark mark = markSession();
    QPointer<AuthService> self(this);
    auto answer = co_await m_api->request<std::optional<ProfileResponse>>(HTTPMethod::Get, kProfilePath);
    // A failed or empty read is silent and leaves the last known profile in place.
    if (!self || !answer || !*answer)
        co_return;
    if (isCurrent(mark))
        setState(AuthState::signedIn((*answer)->user, (*answer)->profile));
}

QCoro::Task<Expected<bool, APIError>> AuthService::setDeveloperMode(bool enabled, std::optional<QString> password)
{
    const SessionMark mark = markSession();
    std::optional<Redacted> secret;
    if (password)
        secret = Redacted{*password};
    const JsonBody body = JsonBody::of(DeveloperModeRequest{enabled, secret});
    QPointer<AuthService> self(this);
    auto answer = co_await m_api->request<DeveloperModeResponse>(HTTPMethod::Post, QStringLiteral("/auth/developer"),
                                                                 {}, body);
    if (!answer)
        co_return Unexpected{answer.error()};
    if (self && isCurrent(mark)) {
        // The copy is made from the state as it is now, not as it was before the request, so a
        // profile change that arrived meanwhile is kept and only the mode is replaced. isCurrent
        // has just confirmed that a user is signed in.
        Profile profile = *m_state.profile();
        profile.developerMode = answer->developerMode;
        setState(AuthState::signedIn(*m_state.user(), std::move(profile)));
    }
    co_return answer->developerMode;
}

QCoro::Task<Expected<void, APIError>> AuthService::deleteAccount()
{
    QPointer<AuthService> self(this);
    auto answer = co_await m_api->send(HTTPMethod::Delete, QStringLiteral("/auth/account"));
    // On failure the tokens and the state stay, so the user is still signed in and can try again.
    if (!answer)
        co_return Unexpected{answer.error()};
    if (self) {
        // The account is gone: forget its tokens without a logout call.
        m_api->clearTokens();
        setState(AuthState::signedOut());
    }
    co_return Expected<void, APIError>{};
}

} // namespace cadro
