/*
 * Makes a random token with its hash, and later decides whether a socket's upgrade may go ahead by
 * hashing the token it brings and comparing that with the session's record. The caller of issue
 * must store the hash under "ws_token_hash", or no upgrade for that session will match.
 */
#include "LocalService/SocketTokens.h"

#include "LocalService/RecordStore.h"
#include "ServiceKit/WireRequest.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QUrl>

namespace cadro::local::SocketTokens {

namespace {

// Both issuing and admitting use this, so a change here makes the hashes already stored useless.
QString socketTokenHash(const QString &token)
{
    return QString::fromLatin1(QCryptographicHash::hash(token.toUtf8(), QCryptographicHash::Sha256).toHex());
}

} // namespace

Issued issue()
{
    // 24 bytes are six 32-bit words for the generator and exactly 32 Base64 characters. The
    // generator overwrites all of them, so they need no initial value.
    QByteArray raw(24, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(raw.data()), raw.size() / 4);
    const QString token = QString::fromLatin1(raw.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
    return {token, socketTokenHash(token)};
}

namespace {

// The percent-decoded path segment after `prefix`.
QString idInPath(const QString &path, const QString &prefix)
{
    if (!path.startsWith(prefix))
        return {};
    const QString rest = path.mid(prefix.size());
    // Checked before decoding, so the id must be the path's last segment.
    if (rest.contains(u'/'))
        return {};
    return QUrl::fromPercentEncoding(rest.toUtf8());
}

} // namespace

std::optional<service::WireReply> admit(const RecordStore &records, const QString &kind, const QString &prefix,
                                        const service::WireRequest &request)
{
    const QString id = idInPath(request.path, prefix);
    const auto found = id.isEmpty() ? std::nullopt : records.findAnyOwner(kind, id);
    const std::optional<QJsonObject> record = found ? std::optional(found->second) : std::nullopt;
    const QString token = request.queryItem(QStringLiteral("token"));
    // A record without a hash reads as empty text, which no 64-digit hash equals.
    if (record && !record->contains("ended_at") && !token.isEmpty()
        && record->value("ws_token_hash").toString() == socketTokenHash(token))
        return std::nullopt;
    // An unknown id, an ended session and a wrong token all get this same answer.
    return service::WireReply::error(403, QStringLiteral("Invalid session token."), QStringLiteral("invalid_token"));
}

} // namespace cadro::local::SocketTokens
