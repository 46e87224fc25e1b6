/*
 * Cuts a token at its dots and decodes the middle part into a JSON object, ignoring the other two.
 */
#include "CadroCore/account/IdentityToken.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QStringList>

namespace cadro {

std::optional<QJsonObject> identityTokenClaims(const QString &token)
{
    const QStringList parts = token.split(u'.');
    if (parts.size() != 3)
        return std::nullopt;
    // Without the abort flag Qt would skip invalid characters and decode whatever is left.
    const auto payload = QByteArray::fromBase64Encoding(
        parts[1].toLatin1(), QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!payload)
        return std::nullopt;
    const QJsonDocument claims = QJsonDocument::fromJson(*payload);
    if (!claims.isObject())
        return std::nullopt;
    return claims.object();
}

} // namespace cadro
