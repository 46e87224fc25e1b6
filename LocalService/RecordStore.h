#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

namespace cadro::local {

class Database;

// What accounts own, kept as JSON objects by kind (one generic store for templates,
// meetings, practice scenarios, personalities, voice presets and practice sessions).
// Every read and write names the owner: another account's id is not found.
class RecordStore {
public:
    explicit RecordStore(Database &db) : m_db(db) {}

    // The owner's records of a kind, newest first.
    QList<QJsonObject> list(const QString &kind, qint64 account) const;
    std::optional<QJsonObject> find(const QString &kind, qint64 account, const QString &id) const;
    // As find, or refuses the request with 404 and `notFound`.
    QJsonObject get(const QString &kind, qint64 account, const QString &id, const QString &notFound) const;
    // A record of any owner, with its owner's id (for the sockets, which carry no bearer).
    std::optional<std::pair<qint64, QJsonObject>> findAnyOwner(const QString &kind, const QString &id) const;

    // `body` must hold the record's "id".
    void insert(const QString &kind, qint64 account, qint64 createdAtMs, const QJsonObject &body);
    void update(const QString &kind, qint64 account, const QJsonObject &body);
    bool remove(const QString &kind, qint64 account, const QString &id);
    void removeAll(const QString &kind, qint64 account);

    // A new id: the prefix and 16 random hex digits.
    static QString newId(const QString &prefix);

private:
    Database &m_db;
};

} // namespace cadro::local
