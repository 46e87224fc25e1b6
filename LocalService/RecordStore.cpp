/*
 * Keeps each record as compact JSON text in one SQL table and turns it back into an object when it
 * is read. Kind, id, account and creation time stand in columns beside the body, and the queries
 * filter and sort on those columns, not on the JSON. The writing methods take the id from the body
 * itself, so column and body agree. A missing record is an empty optional from the finding methods
 * and a refusal from get.
 */
#include "LocalService/RecordStore.h"

#include "LocalService/Database.h"
#include "LocalService/Refusal.h"

#include <QJsonDocument>
#include <QRandomGenerator>

namespace cadro::local {

namespace {

QJsonObject parsedRecord(const QVariant &text)
{
    // Text that does not parse as a JSON object gives an empty object and no error, so the caller
    // sees a record without fields.
    return QJsonDocument::fromJson(text.toString().toUtf8()).object();
}

QString compactJson(const QJsonObject &body)
{
    return QString::fromUtf8(QJsonDocument(body).toJson(QJsonDocument::Compact));
}

} // namespace

QList<QJsonObject> RecordStore::list(const QString &kind, qint64 account) const
{
    // The rowid settles ties: of two records created in the same millisecond, the higher rowid,
    // normally the later insert, comes first.
    QSqlQuery query = m_db.run(QStringLiteral("SELECT body FROM records WHERE kind = ? AND account_id = ? "
                                              "ORDER BY created_at DESC, rowid DESC"),
                               {kind, account});
    QList<QJsonObject> records;
    while (query.next())
        records.append(parsedRecord(query.value(0)));
    return records;
}

std::optional<QJsonObject> RecordStore::find(const QString &kind, qint64 account, const QString &id) const
{
    const QVariant body = m_db.scalar(
        QStringLiteral("SELECT body FROM records WHERE kind = ? AND account_id = ? AND id = ?"), {kind, account, id});
    if (!body.isValid())
        return std::nullopt;
    return parsedRecord(body);
}

QJsonObject RecordStore::get(const QString &kind, qint64 account, const QString &id, const QString &notFound) const
{
    auto record = find(kind, account, id);
    // refuse throws, so the dereference below is reached only with a record.
    if (!record)
        refuse(404, notFound, QStringLiteral("not_found"));
    return *record;
}

std::optional<std::pair<qint64, QJsonObject>> RecordStore::findAnyOwner(const QString &kind, const QString &id) const
{
    QSqlQuery query = m_db.run(QStringLiteral("SELECT account_id, body FROM records WHERE kind = ? AND id = ?"),
                               {kind, id});
    if (!query.next())
        return std::nullopt;
    return std::pair{query.value(0).toLongLong(), parsedRecord(query.value(1))};
}

void RecordStore::insert(const QString &kind, qint64 account, qint64 createdAtMs, const QJsonObject &body)
{
    // The creation time is written only here. An update leaves it alone, so an edited record keeps
    // its place in the list.
    m_db.run(QStringLiteral("INSERT INTO records (kind, id, account_id, created_at, body) VALUES (?, ?, ?, ?, ?)"),
             {kind, body.value(QLatin1String("id")).toString(), account, createdAtMs, compactJson(body)});
}

void RecordStore::update(const QString &kind, qint64 account, const QJsonObject &body)
{
    // An id the account does not own matches no row and changes nothing, without an error; a
    // caller that must report it calls get first.
    m_db.run(QStringLiteral("UPDATE records SET body = ? WHERE kind = ? AND account_id = ? AND id = ?"),
             {compactJson(body), kind, account, body.value(QLatin1String("id")).toString()});
}

bool RecordStore::remove(const QString &kind, qint64 account, const QString &id)
{
    return m_db.run(QStringLiteral("DELETE FROM records WHERE kind = ? AND account_id = ? AND id = ?"),
                    {kind, account, id})
               .numRowsAffected()
           > 0;
}

void RecordStore::removeAll(const QString &kind, qint64 account)
{
    m_db.run(QStringLiteral("DELETE FROM records WHERE kind = ? AND account_id = ?"), {kind, account});
}

QString RecordStore::newId(const QString &prefix)
{
    const quint64 random = QRandomGenerator::system()->generate64();
    // Pads with zeros to a fixed width: a random value of 255 gives the prefix and
    // 00000000000000ff.
    return prefix + QStringLiteral("%1").arg(random, 16, 16, QLatin1Char('0'));
}

} // namespace cadro::local
