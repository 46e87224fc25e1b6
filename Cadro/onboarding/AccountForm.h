#pragma once

#include "Cadro/onboarding/AccountMode.h"
#include "Cadro/onboarding/SocialSignIn.h"
#include "CadroCore/account/AuthError.h"
#include "CadroCore/account/SocialProvider.h"
#include "CadroCore/api/APIError.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>
#include <variant>

namespace cadro {
class AuthService;
}

namespace cadro::onboarding {

// The form of the onboarding account step: create an account or sign in with e-mail and
// password, continue with Apple or Google, or ask for a password reset. The step's page
// gets a fresh one each time it is built (AccountStepModel::makeForm), so the fields and
// messages start empty, and binds to it; the mode itself lives with the step, which the
// form follows.
//
// Every action goes through one runner: a second action while one runs starts nothing;
// the error and notice are cleared when an action starts; a failure becomes the error
// line (a cancelled provider sign-in shows nothing); a finishing action that succeeds
// calls the ready handler when the account service has a user. An action outlives its
// form: when the page goes meanwhile, the action still runs to its end and calls the
// ready handler, and reports nothing to the form that is gone.
//
// Main thread only.
class AccountForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the account step for its page")
    Q_PROPERTY(cadro::onboarding::AccountModes::Mode mode READ mode WRITE setMode NOTIFY modeChanged FINAL)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged FINAL)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY emailChanged FINAL)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY passwordChanged FINAL)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY canSubmitChanged FINAL)
    Q_PROPERTY(bool busy READ isBusy NOTIFY busyChanged FINAL)
    // True while a provider's sign-in waits in the browser: the page offers Cancel.
    Q_PROPERTY(bool waitsForProvider READ waitsForProvider NOTIFY waitsForProviderChanged FINAL)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged FINAL)
    Q_PROPERTY(QString notice READ notice NOTIFY noticeChanged FINAL)
    // A new account waits for its e-mail to be confirmed; never cleared once set.
    Q_PROPERTY(bool awaitingConfirmation READ awaitingConfirmation NOTIFY awaitingConfirmationChanged FINAL)
    // The footer's main button.
    Q_PROPERTY(QString primaryTitle READ primaryTitle NOTIFY primaryTitleChanged FINAL)
    Q_PROPERTY(bool primaryEnabled READ primaryEnabled NOTIFY primaryEnabledChanged FINAL)

public:
    // Any failure of an action.
    using Failure = std::variant<AuthError, APIError, SocialSignInFailure>;

    // What the form acts through: the account service, the provider sign-in (none: the
    // provider buttons fail with the generic line) and the handler told when an account is
    // ready. The service and the sign-in outlive every form.
    struct Services {
        QPointer<AuthService> auth;
        SocialSignIn *socialSignIn = nullptr;
        std::function<void()> onReady;
    };

    explicit AccountForm(Services services, QObject *parent = nullptr);
    ~AccountForm() override;

    static inline const QString kSignInFailed = QStringLiteral("Couldn't sign in. Please try again.");
    static inline const QString kForgotWithoutEmail = QStringLiteral("Enter your email above, then choose Forgot password.");

    AccountMode mode() const { return m_mode; }
    void setMode(AccountMode mode);
    const QString &name() const { return m_name; }
    void setName(const QString &name);
    const QString &email() const { return m_email; }
    void setEmail(const QString &email);
    const QString &password() const { return m_password; }
    void setPassword(const QString &password);

    bool canSubmit() const { return canSubmit(m_mode, m_name, m_email, m_password); }
    bool isBusy() const { return m_busy; }
    bool waitsForProvider() const { return m_waitsForProvider; }
    const QString &error() const { return m_error; }
    const QString &notice() const { return m_notice; }
    bool awaitingConfirmation() const { return m_awaitingConfirmation; }
    QString primaryTitle() const;
    bool primaryEnabled() const { return m_awaitingConfirmation || (canSubmit() && !m_busy); }

    // The primary button and Return in a field: "Continue" once a new account waits for
    // its confirmation, else the credentials when they may be sent.
    Q_INVOKABLE void submit();
    // "Forgot password?": the reset request for the e-mail typed, which stays on the step.
    Q_INVOKABLE void forgotPassword();
    Q_INVOKABLE void continueWithApple();
    Q_INVOKABLE void continueWithGoogle();
    // Ends a provider's sign-in that waits in the browser, silently.
    Q_INVOKABLE void cancelProviderSignIn();
    // The footer link: asks for the other mode (the step holds it).
    Q_INVOKABLE void toggleMode();

    // The e-mail holds "@", the password has six characters (as a reader counts them) and,
    // in create mode, the name is more than spaces and tabs.
    static bool canSubmit(AccountMode mode, const QString &name, const QString &email, const QString &password);
    // The error line for a failure; none for a cancelled provider sign-in.
    static std::optional<QString> messageFor(const Failure &failure);
    static QString confirmationNotice(const QString &email);
    static QString resetNotice(const QString &email);

signals:
    void modeChanged();
    void nameChanged();
    void emailChanged();
    void passwordChanged();
    void canSubmitChanged();
    void busyChanged();
    void waitsForProviderChanged();
    void errorChanged();
    void noticeChanged();
    void awaitingConfirmationChanged();
    void primaryTitleChanged();
    void primaryEnabledChanged();
    // The footer link asks the step for this mode.
    void modeRequested(cadro::onboarding::AccountModes::Mode mode);

private:
    enum class Action { signIn, registerAccount, resetPassword, apple, google };
    struct Request {
        Action action = Action::signIn;
        QString name;
        QString email;
        QString password;
        // Whether success ends the step.
        bool finishes = true;
    };
    // What a successful action leaves on the form.
    struct Outcome {
        std::optional<QString> notice;
        bool awaitsConfirmation = false;
    };

    void run(Request request);
    static QCoro::Task<> runAction(QPointer<AccountForm> self, Services services, Request request,
                                   bool awaitingConfirmation);
    static QCoro::Task<Expected<Outcome, Failure>> perform(QPointer<AccountForm> self, Services services,
                                                          Request request);
    static QCoro::Task<Expected<Outcome, Failure>> signInWithProvider(QPointer<AccountForm> self, Services services,
                                                                     SocialProvider provider);

    void setBusy(bool busy);
    void setWaitsForProvider(bool waits);
    void setError(const QString &error);
    void setNotice(const QString &notice);
    void setAwaitingConfirmation();
    // Re-reads the derived properties after one of their inputs changed.
    void updateDerived();

    Services m_services;
    AccountMode m_mode = AccountMode::Create;
    QString m_name;
    QString m_email;
    QString m_password;
    bool m_busy = false;
    bool m_waitsForProvider = false;
    QString m_error;
    QString m_notice;
    bool m_awaitingConfirmation = false;
    bool m_canSubmit = false;
    QString m_primaryTitle;
    bool m_primaryEnabled = false;
};

} // namespace cadro::onboarding
