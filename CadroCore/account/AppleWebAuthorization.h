#pragma once

#include "CadroCore/common/Expected.h"

#include <QString>
#include <QUrl>

#include <optional>

namespace cadro {

// One attempt of the web sign-in with Apple: a fresh raw nonce and state, the address that
// starts the flow in the browser, and the reading of the `cadro://auth/apple-web` callback
// that ends it. Only the SHA-256 digest of the raw nonce goes to Apple; the raw value goes
// to our server with the identity token, which lets the server tie the two together.
class AppleWebAuthorization {
public:
    // The scheme the browser hand-off comes back on.
    static QString callbackScheme() { return QStringLiteral("cadro"); }

    struct Failure {
        enum class Kind {
            apple,           // Apple reported an error; `message` is its text as received
            cancelled,       // the user cancelled at Apple
            invalidResponse, // the callback cannot be read or does not belong to this attempt
        };
        Kind kind = Kind::invalidResponse;
        QString message;

        bool operator==(const Failure &) const = default;
    };

    struct Result {
        QString identityToken;
        std::optional<QString> displayName; // trimmed; none when Apple gave no name

        bool operator==(const Result &) const = default;
    };

    // 32 bytes from the system's secure random source in Base64url without padding:
    // 43 characters of A-Z a-z 0-9 "-" "_".
    static QString makeRawNonce();

    // Lower-case hexadecimal SHA-256 of the UTF-8 bytes of `rawNonce`.
    static QString hashedNonce(const QString &rawNonce);

    // `servicesId` is the identifier Apple issued for our web sign-in (the "client_id").
    AppleWebAuthorization(const QUrl &apiBaseUrl, QString rawNonce, QString state,
                          QString servicesId = defaultServicesId());

    // The build setting CADRO_APPLE_SERVICES_ID.
    static QString defaultServicesId();

    const QString &rawNonce() const { return m_rawNonce; }
    const QString &state() const { return m_state; }
    const QUrl &authorizeUrl() const { return m_authorizeUrl; }

    // Reads the callback text as the system opened it; the state must match this attempt.
    Expected<Result, Failure> parseCallback(const QString &callbackUrl) const;

private:
    QString m_rawNonce;
    QString m_state;
    QUrl m_authorizeUrl;
};

} // namespace cadro
