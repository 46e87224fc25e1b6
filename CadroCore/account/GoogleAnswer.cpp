/*
 * Reads a sign-in attempt's browser answer, then its token answer. The first yields nothing for a
 * foreign state, an error that ends the attempt, or a code that GoogleSignIn has exchanged; the
 * second yields the ID token with a display name from its claims.
 */
#include "CadroCore/account/GoogleAnswer.h"

#include "CadroCore/account/IdentityToken.h"

#include <QJsonObject>
#include <QUrl>

namespace cadro {
namespace {

QString queryValue(const QVariantMap &query, const char *name)
{
    // A missing key gives an empty string, which the error and code checks treat as absent;
    // "4%2Fab" becomes "4/ab".
    return QUrl::fromPercentEncoding(query.value(QString::fromLatin1(name)).toByteArray());
}

} // namespace

std::optional<Expected<QString, GoogleSignInError>> GoogleAnswer::readCallback(const QVariantMap &query,
                                                                               const QString &state)
{
    // The state is compared before anything else.
    if (queryValue(query, "state") != state)
        return std::nullopt;
    // Tested before the code, so an answer carrying both ends the attempt.
    const QString error = queryValue(query, "error");
    if (!error.isEmpty())
        return Unexpected{GoogleSignInError{error == QLatin1String("access_denied") ? GoogleSignInError::cancelled
                                                                                    : GoogleSignInError::failed}};
    const QString code = queryValue(query, "code");
    if (code.isEmpty())
        return Unexpected{GoogleSignInError{GoogleSignInError::failed}};
    return code;
}

Expected<GoogleIdentity, GoogleSignInError> GoogleAnswer::readTokens(const QVariantMap &tokens)
{
    const QString idToken = tokens.value(QStringLiteral("id_token")).toString();
    if (idToken.isEmpty())
        return Unexpected{GoogleSignInError{GoogleSignInError::noIdToken}};
    // A token without a readable name still succeeds, with the name left unset.
    return GoogleIdentity{idToken, nameFromIdToken(idToken)};
}

std::optional<QString> GoogleAnswer::nameFromIdToken(const QString &idToken)
{
    const std::optional<QJsonObject> claims = identityTokenClaims(idToken);
    const QString name = claims ? claims->value(QLatin1String("name")).toString() : QString();
    if (name.isEmpty())
        return std::nullopt;
    return name;
}

} // namespace cadro
