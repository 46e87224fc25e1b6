/*
 * Prepares a sign-in with Apple in the browser and reads the link that comes back. The constructor
 * builds the authorize URL from the API address, a raw nonce and a state, and keeps the nonce and
 * state; parseCallback later accepts only a link that carries the same state. Both steps must
 * therefore use the same object, or one built with the same values.
 */
#include "CadroCore/account/AppleWebAuthorization.h"

#include "CadroCore/account/CredentialRules.h"
#include "CadroCore/account/LinkComponents.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

#include <array>

#ifndef CADRO_APPLE_SERVICES_ID
#define CADRO_APPLE_SERVICES_ID "app.cadro.desktop.web"
#endif

namespace cadro {
namespace {

// Apple's published authorization endpoint for web sign-in.
constexpr auto authorizeEndpoint = "https://appleid.apple.com/auth/authorize";

// Query components keep ":" "/" "@" "?" and the sub-delimiters that carry no meaning
// inside a value; "&", "=", "+", "#" and spaces are escaped.
QByteArray queryComponent(const QString &text)
{
    // For example, "code id_token" becomes "code%20id_token", while the colon and slashes of the
    // redirect address stay readable.
    return QUrl::toPercentEncoding(text, QByteArrayLiteral(":/@?!$'()*,;"));
}

QString redirectUri(const QUrl &apiBaseUrl)
{
    QUrl url = apiBaseUrl;
    QString path = url.path();
    // Adds the slash only where it is missing: base paths "/v1" and "/v1/" both give
    // "/v1/auth/apple/web/callback", and an empty path gives "/auth/apple/web/callback".
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    path += QStringLiteral("auth/apple/web/callback");
    url.setPath(path);
    return url.toString(QUrl::FullyEncoded);
}

AppleWebAuthorization::Failure failure(AppleWebAuthorization::Failure::Kind kind, QString message = {})
{
    return {kind, std::move(message)};
}

} // namespace

QString AppleWebAuthorization::defaultServicesId() { return QStringLiteral(CADRO_APPLE_SERVICES_ID); }

// Draws eight 32-bit words from the operating system's generator, 256 bits in all. The 32 bytes
// give 43 base64 characters once the single padding sign is dropped, all of them usable in a URL
// without escaping.
QString AppleWebAuthorization::makeRawNonce()
{
    std::array<quint32, 8> words{};
    QRandomGenerator::system()->fillRange(words.data(), qsizetype(words.size()));
    const QByteArray bytes(reinterpret_cast<const char *>(words.data()), qsizetype(sizeof(words)));
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// Hashes the nonce's text as UTF-8, not the bytes it was encoded from, and gives 64 lowercase hex
// digits. Whoever compares the two must hash the same text.
QString AppleWebAuthorization::hashedNonce(const QString &rawNonce)
{
    return QString::fromLatin1(QCryptographicHash::hash(rawNonce.toUtf8(), QCryptographicHash::Sha256).toHex());
}

AppleWebAuthorization::AppleWebAuthorization(const QUrl &apiBaseUrl, QString rawNonce, QString state,
                                             QString servicesId)
    : m_rawNonce(std::move(rawNonce)), m_state(std::move(state))
{
    // Only the hash of the nonce goes into the URL; the raw value stays in the object. It is read
    // from m_rawNonce because the parameter has already been moved from. Apple requires the
    // form_post mode when the name or e-mail scope is requested.
    const std::pair<const char *, QString> items[] = {
        {"client_id", servicesId},
        {"redirect_uri", redirectUri(apiBaseUrl)},
        {"response_type", QStringLiteral("code id_token")},
        {"response_mode", QStringLiteral("form_post")},
        {"scope", QStringLiteral("name email")},
        {"nonce", hashedNonce(m_rawNonce)},
        {"state", m_state},
    };
    QByteArray query;
    for (const auto &[name, value] : items) {
        if (!query.isEmpty())
            query += '&';
        query += queryComponent(QString::fromLatin1(name)) + '=' + queryComponent(value);
    }
    // The query is already percent-encoded, so it is parsed as encoded text; a second encoding
    // would turn "%20" into "%2520".
    m_authorizeUrl = QUrl::fromEncoded(QByteArray(authorizeEndpoint) + '?' + query, QUrl::StrictMode);
}

Expected<AppleWebAuthorization::Result, AppleWebAuthorization::Failure>
AppleWebAuthorization::parseCallback(const QString &callbackUrl) const
{
    using Kind = Failure::Kind;
    const auto parts = LinkComponents::split(callbackUrl);
    if (!parts)
        return Unexpected{failure(Kind::invalidResponse)};
    // Scheme, host and path must all match exactly, so a link with a trailing slash after
    // "/apple-web" is refused.
    if (parts->scheme != callbackScheme() || !parts->host || *parts->host != QLatin1String("auth")
        || parts->path != QLatin1String("/apple-web"))
        return Unexpected{failure(Kind::invalidResponse)};

    // The state is checked before anything else in the query, so an error or a token from
    // another attempt is never acted on.
    const LinkQueryItem *state = parts->firstItem(u"state");
    if (!state || !state->value || *state->value != m_state)
        return Unexpected{failure(Kind::invalidResponse)};

    // An error item without a value is passed over, and the link is then judged by its token.
    if (const LinkQueryItem *error = parts->firstItem(u"error"); error && error->value) {
        // The user's own cancelling gets a separate kind, so callers can tell it from a failure
        // reported by Apple, which carries the error code as its message.
        if (*error->value == QLatin1String("user_cancelled_authorize"))
            return Unexpected{failure(Kind::cancelled)};
        return Unexpected{failure(Kind::apple, *error->value)};
    }

    const LinkQueryItem *token = parts->firstItem(u"id_token");
    if (!token || !token->value || token->value->isEmpty())
        return Unexpected{failure(Kind::invalidResponse)};

    Result result{*token->value, std::nullopt};
    // The name is optional: if it is absent or trims to nothing, displayName stays unset and the
    // sign-in still succeeds.
    if (const LinkQueryItem *name = parts->firstItem(u"name"); name && name->value) {
        QString trimmed = CredentialRules::trimmedName(*name->value);
        if (!trimmed.isEmpty())
            result.displayName = std::move(trimmed);
    }
    return result;
}

} // namespace cadro
