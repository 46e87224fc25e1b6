#pragma once

#include "CadroCore/account/AccountRecords.h"
#include "CadroCore/account/AuthError.h"
#include "CadroCore/account/AuthState.h"
#include "CadroCore/account/SocialProvider.h"
#include "CadroCore/api/APIClient.h"
#include "CadroCore/api/APIError.h"
#include "CadroCore/api/JSONValue.h"
#include "CadroCore/common/Expected.h"

#include <QCoroTask>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;

namespace cadro {

struct AppEnvironment;
class LiveClock;

// Holds the sign-in state the whole application observes and owns the one APIClient.
//
// Main thread only. Operations are coroutines that may overlap; a result that arrives
// after the credentials changed under it (a sign-in, sign-out, deletion or expiry
// meanwhile) is dropped rather than applied: each flow notes the client's credential
// generation before its request and compares it after. Failures are returned as values;
// restoreSession, signOut and refreshProfile never fail and fold everything into `state`.
class AuthService : public QObject {
    Q_OBJECT
    Q_PROPERTY(cadro::AuthState state READ state NOTIFY stateChanged FINAL)
    // Unknown state while tokens are stored, or while the store has not been read yet:
    // the shell restores again on activation and on network recovery while this holds.
    Q_PROPERTY(bool isRestoringSession READ isRestoringSession NOTIFY isRestoringSessionChanged FINAL)

public:
    // The onboarding answers still to be sent as the conversation profile, or none.
    using PendingOnboardingAnswers = std::function<std::optional<JSONValue::Object>()>;
    // Told once the server accepted those answers.
    using OnboardingAnswersSynced = std::function<void()>;

    // Takes the client and starts listening for expired sessions. Sends nothing.
    AuthService(std::unique_ptr<APIClient> api, PendingOnboardingAnswers pendingOnboardingAnswers,
                OnboardingAnswersSynced onOnboardingAnswersSynced, QObject *parent = nullptr);
    ~AuthService() override;

    // The service the application runs: a client for the environment's REST base with the
    // running application's identity, over `tokenStore`, or over the keyring under the
    // environment's service name when none is given (its waits on `clock`). `network`
    // must outlive the service.
    static std::unique_ptr<AuthService> create(const AppEnvironment &environment,
                                               std::shared_ptr<TokenStore> tokenStore,
                                               std::shared_ptr<LiveClock> clock,
                                               QNetworkAccessManager *network,
                                               PendingOnboardingAnswers pendingOnboardingAnswers,
                                               OnboardingAnswersSynced onOnboardingAnswersSynced,
                                               QObject *parent = nullptr);

    const AuthState &state() const { return m_state; }
    std::optional<User> currentUser() const;
    bool isRestoringSession() const;

    // The one client of the service API; other REST wrappers are built over it.
    APIClient &api() const { return *m_api; }

    // --- Session -----------------------------------------------------------------------

    // Reads the stored tokens, then the profile with them: signedIn on success (signedOut
    // for a guest, whose tokens are then dropped), unknown on a server error (500 and up)
    // or a network failure, signedOut on any other failure, and signedOut with nothing
    // deleted when the store cannot be read. Never fails.
    QCoro::Task<> restoreSession();
    // Publishes signedOut at once, then forgets the tokens and tells the server.
    QCoro::Task<> signOut();

    // --- Sign-up and sign-in -----------------------------------------------------------

    // An e-mail containing "@" and a password of at least six characters.
    static Expected<void, AuthInputError> validateCredentials(const QString &email, const QString &password);

    // Each returns the signed-in user. A session is installed only when the answer carries
    // an access token; otherwise the user is returned and nothing else changes.
    QCoro::Task<Expected<User, AuthError>> registerAccount(QString name, QString email, QString password);
    QCoro::Task<Expected<User, AuthError>> signIn(QString email, QString password);
    QCoro::Task<Expected<User, AuthError>> signInWithProvider(SocialProvider provider, QString identityToken,
                                                              std::optional<QString> displayName,
                                                              std::optional<QString> nonce);

    // --- Recovery and confirmation -----------------------------------------------------

    QCoro::Task<Expected<void, APIError>> requestPasswordReset(QString email);
    QCoro::Task<Expected<ResetTokenResponse, APIError>> validateResetToken(QString token);
    // On success whoever is signed in is signed out locally: the password changed.
    QCoro::Task<Expected<void, AuthError>> resetPassword(QString token, QString newPassword);
    QCoro::Task<Expected<User, APIError>> confirmEmail(QString token);
    QCoro::Task<Expected<void, APIError>> resendConfirmation();

    // --- Profile, developer mode, deletion ---------------------------------------------

    // Sends only the fields given. The answer replaces the signed-in user and profile
    // only while the same session and user are signed in as when the request started.
    QCoro::Task<Expected<ProfileResponse, APIError>> updateProfile(std::optional<JSONValue::Object> conversationProfile,
                                                                   std::optional<bool> learn,
                                                                   std::optional<QString> frequency);
    // Merges the answers over the signed-in conversation profile and saves the result.
    QCoro::Task<Expected<ProfileResponse, APIError>> updateConversationProfile(JSONValue::Object answers);
    // Re-reads the signed-in user's profile; failures are dropped.
    QCoro::Task<> refreshProfile();
    // Returns the server's flag, which may differ from the one asked for.
    QCoro::Task<Expected<bool, APIError>> setDeveloperMode(bool enabled, std::optional<QString> password);
    QCoro::Task<Expected<void, APIError>> deleteAccount();

signals:
    void stateChanged();
    void isRestoringSessionChanged();

private:
    // Who a request started for: answers that change the signed-in state are applied only
    // while both still hold.
    struct SessionMark {
        quint64 generation = 0;
        std::optional<qint64> userId;
    };

    // Posts an unauthenticated sign-in body and adopts the session it answers with.
    QCoro::Task<Expected<User, AuthError>> exchangeForSession(QString path, JsonBody body);
    QCoro::Task<Expected<User, AuthError>> completeSignIn(AuthResponse response);
    // Stores the state; observers hear of it only when it differs from the old one.
    void setState(AuthState state);
    // Re-evaluates isRestoringSession after the state or the stored tokens changed.
    void updateRestoring();
    void onSessionExpired();
    SessionMark markSession() const;
    bool isCurrent(const SessionMark &mark) const;

    std::unique_ptr<APIClient> m_api;
    PendingOnboardingAnswers m_pendingOnboardingAnswers;
    OnboardingAnswersSynced m_onOnboardingAnswersSynced;
    AuthState m_state;
    bool m_isRestoring = false;
};

} // namespace cadro
