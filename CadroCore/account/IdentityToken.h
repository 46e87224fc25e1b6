#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

namespace cadro {

// The claims of an identity token (a JWT: header, claims and signature, each base64url),
// read without checking the signature: the client shows what they say (a name), and only
// the service, which verifies the token with its provider, may trust them. None when the
// token is not three parts or its claims are not a JSON object.
std::optional<QJsonObject> identityTokenClaims(const QString &token);

} // namespace cadro
