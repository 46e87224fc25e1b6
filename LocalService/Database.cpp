#include "LocalService/Database.h"

#include "LocalService/Refusal.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QUuid>

namespace cadro::local {

namespace {

// The schema, one statement each. Accounts and what they own go together: deleting an
// account deletes its tokens and records by the foreign keys' cascade.
constexpr const char *kSchema[] = {
    "CREATE TABLE IF NOT EXISTS accounts ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " email TEXT NOT NULL UNIQUE COLLATE NOCASE,"
    " name TEXT NOT NULL DEFAULT '',"
    " password_hash TEXT NOT NULL DEFAULT '',"
    " password_salt TEXT NOT NULL DEFAULT '',"
    " email_confirmed INTEGER NOT NULL DEFAULT 0,"
    " is_guest INTEGER NOT NULL DEFAULT 0,"
    " developer_mode INTEGER NOT NULL DEFAULT 0,"
    " profile TEXT NOT NULL DEFAULT '{}',"
    " likes_count INTEGER NOT NULL DEFAULT 0,"
    " rejects_count INTEGER NOT NULL DEFAULT 0,"
    " created_at TEXT NOT NULL,"
    " updated_at TEXT NOT NULL)",
    // Tokens are kept as their SHA-256 only; `kind` is access, refresh, confirm or reset.
    "CREATE TABLE IF NOT EXISTS tokens ("
    " hash TEXT PRIMARY KEY,"
    " account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,"
    " kind TEXT NOT NULL,"
    " expires_at INTEGER NOT NULL)",
    // Everything an account owns, as JSON by kind: templates, meetings, practice
    // scenarios, personalities, voice presets and practice sessions.
    "CREATE TABLE IF NOT EXISTS records ("
    " kind TEXT NOT NULL,"
    " id TEXT NOT NULL,"
    " account_id INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,"
    " created_at INTEGER NOT NULL,"
    " body TEXT NOT NULL,"
    " PRIMARY KEY (kind, id))",
    "CREATE INDEX IF NOT EXISTS records_by_owner ON records(account_id, kind, created_at)",
};

[[noreturn]] void storageFailed(const QSqlError &error)
{
    refuse(500, QStringLiteral("Storage failed: %1").arg(error.text()), QStringLiteral("storage_error"));
}

} // namespace

Database::~Database()
{
    if (m_connection.isEmpty())
        return;
    QSqlDatabase::database(m_connection, false).close();
    QSqlDatabase::removeDatabase(m_connection);
}

QString Database::open(const QString &path)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return QStringLiteral("cannot create the folder of %1").arg(path);
    // A connection of its own, so that two services in one process (tests) keep apart.
    m_connection = QStringLiteral("local-service-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    if (!db.isValid())
        return QStringLiteral("Qt's SQLite driver is missing (Debian package libqt6sql6-sqlite)");
    db.setDatabaseName(path);
    if (!db.open())
        return db.lastError().text();
    QSqlQuery query(db);
    // Write-ahead logging: an answered request's commit is on disk even if the process is
    // killed right after it.
    for (const char *pragma : {"PRAGMA foreign_keys = ON", "PRAGMA journal_mode = WAL", "PRAGMA synchronous = FULL"})
        if (!query.exec(QString::fromLatin1(pragma)))
            return query.lastError().text();
    for (const char *statement : kSchema)
        if (!query.exec(QString::fromLatin1(statement)))
            return query.lastError().text();
    return {};
}

QSqlQuery Database::run(const QString &sql, std::initializer_list<QVariant> values)
{
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    if (!query.prepare(sql))
        storageFailed(query.lastError());
    // A null QString binds as SQL NULL; the tables keep texts, empty or not.
    for (const QVariant &value : values)
        query.addBindValue(value.typeId() == QMetaType::QString && value.toString().isNull()
                               ? QVariant(QStringLiteral(""))
                               : value);
    if (!query.exec())
        storageFailed(query.lastError());
    return query;
}

QVariant Database::scalar(const QString &sql, std::initializer_list<QVariant> values)
{
    QSqlQuery query = run(sql, values);
    return query.next() ? query.value(0) : QVariant();
}

void Database::begin()
{
    if (!QSqlDatabase::database(m_connection, false).transaction())
        storageFailed(QSqlDatabase::database(m_connection, false).lastError());
}

void Database::commit()
{
    if (!QSqlDatabase::database(m_connection, false).commit())
        storageFailed(QSqlDatabase::database(m_connection, false).lastError());
}

void Database::rollback()
{
    QSqlDatabase::database(m_connection, false).rollback();
}

} // namespace cadro::local
