#pragma once

#include "LocalService/Account.h"
#include "LocalService/ServiceClock.h"

#include <QJsonObject>
#include <optional>

namespace cadro::service {
struct WireRequest;
}

namespace cadro::local {

class Database;

// The accounts and their tokens. Passwords are kept as salted PBKDF2 hashes and tokens as
// their SHA-256, so the file holds no secret that signs anybody in.
class Accounts {
public:
    // What a token is for, and how long it lasts.
    enum class TokenKind { Access, Refresh, Confirm, Reset };

    Accounts(Database &db, ServiceClock clock, qint64 accessLifetimeSeconds);

    std::optional<Account> byId(qint64 id) const;
    std::optional<Account> byEmail(const QString &email) const;
    // The account of the request's bearer token; refuses with 401 when there is none, or
    // it is unknown or expired.
    Account bearer(const service::WireRequest &request) const;

    // `password` empty: an account without one (a provider's sign-in, a guest).
    Account create(const QString &email, const QString &name, const QString &password, bool emailConfirmed,
                   bool isGuest);
    bool passwordMatches(qint64 account, const QString &password) const;
    void setPassword(qint64 account, const QString &password);
    // Writes the account's changeable fields back (name, e-mail, flags, profile, counts).
    void save(Account &account);
    void remove(qint64 account);

    // A new pair of tokens for a sign-in or a refresh: the answer's {"user", "auth"}.
    QJsonObject signIn(const Account &account);
    // Issues a one-off token of a kind; returns it in clear (only the hash is kept).
    QString issue(TokenKind kind, qint64 account);
    // The account of a live token of that kind; `consume` removes it (it works once).
    std::optional<qint64> redeem(TokenKind kind, const QString &token, bool consume);
    void revoke(TokenKind kind, const QString &token);
    void revokeAll(qint64 account);

private:
    qint64 lifetime(TokenKind kind) const;

    Database &m_db;
    ServiceClock m_clock;
    qint64 m_accessLifetime;
};

} // namespace cadro::local
