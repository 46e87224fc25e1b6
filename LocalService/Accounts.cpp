/*
 * Keeps accounts and their tokens as database rows and turns a presented token back into its
 * account. Passwords and tokens are hashed before they reach SQL, so a check hashes what was
 * presented and compares it with what is stored. signIn issues an access and a refresh token;
 * bearer later resolves the access one, while redeem and revoke work on a token of a given kind.
 * Times come from the injected clock. A failing statement refuses inside Database, so the methods
 * here do not check for SQL errors.
 */
#include "LocalService/Accounts.h"

#include "LocalService/Database.h"
#include "LocalService/Refusal.h"
#include "ServiceKit/WireRequest.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QSqlQuery>

namespace cadro::local {

namespace {

// The count is not stored with the hash, so changing it makes the existing password hashes stop
// matching.
constexpr int kPasswordIterations = 20000;
// In seconds, as are the other lifetimes: 60 days is 5,184,000.
constexpr qint64 kRefreshLifetime = 60LL * 24 * 3600;
constexpr qint64 kLinkLifetime = 24LL * 3600;

// Returns two hex digits per byte, so 16 gives 32 characters. The buffer is filled in whole 32-bit
// words: `bytes` must be a multiple of 4, or the last bytes would stay uninitialised.
QString randomHex(int bytes)
{
    QByteArray raw(bytes, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(raw.data()), bytes / 4);
    return QString::fromLatin1(raw.toHex());
}

// Takes no salt, so a token gives the same hash each time and can be looked up by `hash = ?`.
QString tokenHash(const QString &token)
{
    return QString::fromLatin1(QCryptographicHash::hash(token.toUtf8(), QCryptographicHash::Sha256).toHex());
}

// The salt goes in as its hex text, not as decoded bytes. The 32-byte key is stored as 64 hex
// digits.
QString passwordHash(const QString &password, const QString &salt)
{
    return QString::fromLatin1(QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(),
                                                                   salt.toLatin1(), kPasswordIterations, 32)
                                   .toHex());
}

// These words are stored in tokens.kind, and bearer and revokeAll spell them out in their SQL, so
// both places must change together.
const char *kindName(Accounts::TokenKind kind)
{
    switch (kind) {
    case Accounts::TokenKind::Access: return "access";
    case Accounts::TokenKind::Refresh: return "refresh";
    case Accounts::TokenKind::Confirm: return "confirm";
    case Accounts::TokenKind::Reset: return "reset";
    }
    return "";
}

// accountFrom reads these by position: a column added or moved here needs the same change there.
const QString kAccountColumns = QStringLiteral(
    "id, email, name, email_confirmed, is_guest, developer_mode, profile, likes_count, rejects_count, created_at, "
    "updated_at");

// The query must already stand on a row. A profile text that does not parse as a JSON object
// becomes an empty object.
Account accountFrom(const QSqlQuery &query)
{
    Account account;
    account.id = query.value(0).toLongLong();
    account.email = query.value(1).toString();
    account.name = query.value(2).toString();
    account.emailConfirmed = query.value(3).toBool();
    account.isGuest = query.value(4).toBool();
    account.developerMode = query.value(5).toBool();
    account.profile = QJsonDocument::fromJson(query.value(6).toString().toUtf8()).object();
    account.likesCount = query.value(7).toLongLong();
    account.rejectsCount = query.value(8).toLongLong();
    account.createdAt = query.value(9).toString();
    account.updatedAt = query.value(10).toString();
    return account;
}

} // namespace

Accounts::Accounts(Database &db, ServiceClock clock, qint64 accessLifetimeSeconds)
    : m_db(db), m_clock(std::move(clock)), m_accessLifetime(accessLifetimeSeconds)
{
}

std::optional<Account> Accounts::byId(qint64 id) const
{
    QSqlQuery query = m_db.run(QStringLiteral("SELECT %1 FROM accounts WHERE id = ?").arg(kAccountColumns), {id});
    if (!query.next())
        return std::nullopt;
    return accountFrom(query);
}

// Trims as create does, and the column compares without regard to ASCII letter case, so spacing
// around the address and its capitals do not matter.
std::optional<Account> Accounts::byEmail(const QString &email) const
{
    QSqlQuery query =
        m_db.run(QStringLiteral("SELECT %1 FROM accounts WHERE email = ?").arg(kAccountColumns), {email.trimmed()});
    if (!query.next())
        return std::nullopt;
    return accountFrom(query);
}

Account Accounts::bearer(const service::WireRequest &request) const
{
    const QByteArray header = request.header("Authorization");
    const QByteArray prefix = "Bearer ";
    if (header.startsWith(prefix)) {
        // Only an access token counts here; a refresh token gets 401. The comparison is strict, so
        // a token is no longer accepted in the second it expires.
        const QVariant owner = m_db.scalar(
            QStringLiteral("SELECT account_id FROM tokens WHERE hash = ? AND kind = 'access' AND expires_at > ?"),
            {tokenHash(QString::fromUtf8(header.mid(prefix.size()))), m_clock().toSecsSinceEpoch()});
        if (owner.isValid())
            if (auto account = byId(owner.toLongLong()))
                return *account;
    }
    refuse(401, QStringLiteral("Not authenticated"), QStringLiteral("not_authenticated"));
}

// The e-mail is unique, so a second account with the same one fails the insert and refuses with a
// storage error; a caller wanting a clearer answer has to look with byEmail first.
Account Accounts::create(const QString &email, const QString &name, const QString &password, bool emailConfirmed,
                         bool isGuest)
{
    const QString now = m_clock().toString(Qt::ISODate);
    const QString salt = password.isEmpty() ? QString() : randomHex(16);
    const QString hash = password.isEmpty() ? QString() : passwordHash(password, salt);
    const QSqlQuery query = m_db.run(
        QStringLiteral("INSERT INTO accounts (email, name, password_hash, password_salt, email_confirmed, is_guest, "
                       "created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
        {email.trimmed(), name, hash, salt, emailConfirmed, isGuest, now, now});
    // Reads the row back, so that the result carries the new id and the defaults the table filled
    // in, such as the zero counts.
    return *byId(query.lastInsertId().toLongLong());
}

bool Accounts::passwordMatches(qint64 account, const QString &password) const
{
    QSqlQuery query =
        m_db.run(QStringLiteral("SELECT password_hash, password_salt FROM accounts WHERE id = ?"), {account});
    // An account without a password stores an empty hash and matches nothing, not even an empty
    // password.
    if (!query.next() || query.value(0).toString().isEmpty())
        return false;
    return passwordHash(password, query.value(1).toString()) == query.value(0).toString();
}

// Draws a new salt each time. Tokens already issued stay valid until revokeAll is called.
void Accounts::setPassword(qint64 account, const QString &password)
{
    const QString salt = randomHex(16);
    m_db.run(QStringLiteral("UPDATE accounts SET password_hash = ?, password_salt = ? WHERE id = ?"),
             {passwordHash(password, salt), salt, account});
}

// Writes all the listed columns at once, so an Account read earlier overwrites what changed in
// them since. The new update time is set on the caller's object too; the password is left alone.
void Accounts::save(Account &account)
{
    account.updatedAt = m_clock().toString(Qt::ISODate);
    m_db.run(QStringLiteral("UPDATE accounts SET email = ?, name = ?, email_confirmed = ?, is_guest = ?, "
                            "developer_mode = ?, profile = ?, likes_count = ?, rejects_count = ?, updated_at = ? "
                            "WHERE id = ?"),
             {account.email, account.name, account.emailConfirmed, account.isGuest, account.developerMode,
              QString::fromUtf8(QJsonDocument(account.profile).toJson(QJsonDocument::Compact)), account.likesCount,
              account.rejectsCount, account.updatedAt, account.id});
}

void Accounts::remove(qint64 account)
{
    m_db.run(QStringLiteral("DELETE FROM accounts WHERE id = ?"), {account});
}

// Older tokens stay valid: a caller that renews a pair has to redeem or revoke the old refresh
// token itself. `expires_in` describes the access token only.
QJsonObject Accounts::signIn(const Account &account)
{
    const QString access = issue(TokenKind::Access, account.id);
    const QString refresh = issue(TokenKind::Refresh, account.id);
    return {{"user", account.user()},
            {"auth", QJsonObject{{"token_type", "bearer"},
                                 {"access_token", access},
                                 {"refresh_token", refresh},
                                 {"expires_in", m_accessLifetime}}}};
}

QString Accounts::issue(TokenKind kind, qint64 account)
{
    const QString token = randomHex(32);
    m_db.run(QStringLiteral("INSERT INTO tokens (hash, account_id, kind, expires_at) VALUES (?, ?, ?, ?)"),
             {tokenHash(token), account, QString::fromLatin1(kindName(kind)),
              m_clock().toSecsSinceEpoch() + lifetime(kind)});
    return token;
}

// The kind is part of the lookup, so a confirm token cannot be used for a reset. Unknown, expired
// and wrong-kind tokens all give the same empty result, and nothing is deleted for them.
std::optional<qint64> Accounts::redeem(TokenKind kind, const QString &token, bool consume)
{
    const QString hash = tokenHash(token);
    const QVariant owner =
        m_db.scalar(QStringLiteral("SELECT account_id FROM tokens WHERE hash = ? AND kind = ? AND expires_at > ?"),
                    {hash, QString::fromLatin1(kindName(kind)), m_clock().toSecsSinceEpoch()});
    if (!owner.isValid())
        return std::nullopt;
    if (consume)
        m_db.run(QStringLiteral("DELETE FROM tokens WHERE hash = ?"), {hash});
    return owner.toLongLong();
}

// A token that is unknown or of another kind deletes no row and is no error.
void Accounts::revoke(TokenKind kind, const QString &token)
{
    m_db.run(QStringLiteral("DELETE FROM tokens WHERE hash = ? AND kind = ?"),
             {tokenHash(token), QString::fromLatin1(kindName(kind))});
}

// Ends the account's sign-ins; its confirm and reset tokens stay usable.
void Accounts::revokeAll(qint64 account)
{
    m_db.run(QStringLiteral("DELETE FROM tokens WHERE account_id = ? AND kind IN ('access', 'refresh')"), {account});
}

qint64 Accounts::lifetime(TokenKind kind) const
{
    switch (kind) {
    case TokenKind::Access: return m_accessLifetime;
    case TokenKind::Refresh: return kRefreshLifetime;
    case TokenKind::Confirm:
    case TokenKind::Reset: return kLinkLifetime;
    }
    // Reached only by a value outside the enum. Zero seconds would make such a token expired from
    // the start.
    return 0;
}

} // namespace cadro::local
