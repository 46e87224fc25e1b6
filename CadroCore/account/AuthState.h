#pragma once

#include "CadroCore/account/AccountRecords.h"
#include "CadroCore/api/AuthRecords.h"

#include <QObject>
#include <QVariant>

#include <optional>

namespace cadro {

// Who is signed in, as every account-dependent screen sees it. A value: states compare
// equal when they are the same case and, when signed in, the users and profiles are equal
// field by field. Views read it through the gadget properties below.
class AuthState {
    Q_GADGET
    Q_PROPERTY(Kind kind READ kind CONSTANT FINAL)
    Q_PROPERTY(bool isSignedIn READ isSignedIn CONSTANT FINAL)
    Q_PROPERTY(bool isSignedOut READ isSignedOut CONSTANT FINAL)
    Q_PROPERTY(qint64 userId READ userId CONSTANT FINAL)
    Q_PROPERTY(QString email READ email CONSTANT FINAL)
    Q_PROPERTY(QString name READ name CONSTANT FINAL)
    Q_PROPERTY(bool emailConfirmed READ emailConfirmed CONSTANT FINAL)
    Q_PROPERTY(bool isGuest READ isGuest CONSTANT FINAL)
    // Undefined in QML while the profile does not say.
    Q_PROPERTY(QVariant learn READ learn CONSTANT FINAL)
    Q_PROPERTY(QVariant frequency READ frequency CONSTANT FINAL)
    Q_PROPERTY(bool developerMode READ developerMode CONSTANT FINAL)

public:
    // Capitalised so that QML can name them (AuthState.SignedIn).
    enum class Kind {
        SignedIn,
        Unknown,  // not determined yet, or left open by a server or network failure
        SignedOut,
    };
    Q_ENUM(Kind)

    // A default state is Unknown.
    AuthState() = default;
    static AuthState unknown() { return {}; }
    static AuthState signedOut() { return AuthState(Kind::SignedOut, {}, {}); }
    static AuthState signedIn(User user, Profile profile) { return AuthState(Kind::SignedIn, std::move(user), std::move(profile)); }

    Kind kind() const { return m_kind; }
    bool isSignedIn() const { return m_kind == Kind::SignedIn; }
    bool isSignedOut() const { return m_kind == Kind::SignedOut; }

    // The user and profile of a signed-in state; none otherwise.
    const User *user() const { return isSignedIn() ? &m_user : nullptr; }
    const Profile *profile() const { return isSignedIn() ? &m_profile : nullptr; }

    qint64 userId() const { return isSignedIn() ? m_user.id : 0; }
    QString email() const { return isSignedIn() ? m_user.email : QString(); }
    QString name() const { return isSignedIn() ? m_user.name : QString(); }
    bool emailConfirmed() const { return isSignedIn() && m_user.emailConfirmed; }
    bool isGuest() const { return isSignedIn() && m_user.isGuest; }
    QVariant learn() const;
    QVariant frequency() const;
    bool developerMode() const { return isSignedIn() && m_profile.developerMode.value_or(false); }

    bool operator==(const AuthState &other) const;

private:
    AuthState(Kind kind, User user, Profile profile)
        : m_kind(kind), m_user(std::move(user)), m_profile(std::move(profile)) {}

    Kind m_kind = Kind::Unknown;
    User m_user;
    Profile m_profile;
};

} // namespace cadro
