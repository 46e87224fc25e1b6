#pragma once

#include "CadroCore/json/JsonCodec.h"

#include <QString>
#include <optional>

class QDebug;

namespace cadro {

// The user an account belongs to.
struct User {
    qint64 id = 0;
    QString email;
    QString name;
    bool emailConfirmed = false;
    bool isGuest = false;
    std::optional<QString> createdAt; // the server's text, not interpreted

    bool operator==(const User &) const = default;

    static constexpr auto jsonReading = json::Reading::Strict;
    static auto jsonFields()
    {
        return std::tuple{CADRO_JSON_FIELD(User, id), CADRO_JSON_FIELD(User, email), CADRO_JSON_FIELD(User, name),
                          CADRO_JSON_FIELD(User, emailConfirmed), CADRO_JSON_FIELD(User, isGuest),
                          CADRO_JSON_FIELD(User, createdAt)};
    }
};

// The tokens handed out at sign-in and at refresh. Its text form never shows a token.
struct AuthTokens {
    std::optional<QString> accessToken;
    std::optional<QString> refreshToken;
    std::optional<QString> tokenType;
    std::optional<qint64> expiresIn;

    // "AuthTokens(access: <redacted>|nil, refresh: <redacted>|nil)"
    QString toString() const;

    bool operator==(const AuthTokens &) const = default;

    static constexpr auto jsonReading = json::Reading::Strict;
    static auto jsonFields()
    {
        return std::tuple{CADRO_JSON_FIELD(AuthTokens, accessToken), CADRO_JSON_FIELD(AuthTokens, refreshToken),
                          CADRO_JSON_FIELD(AuthTokens, tokenType), CADRO_JSON_FIELD(AuthTokens, expiresIn)};
    }
};

// Prints only the redacted text form.
QDebug operator<<(QDebug debug, const AuthTokens &tokens);

// The answer of every sign-in and of the token refresh.
struct AuthResponse {
    User user;
    std::optional<AuthTokens> auth;

    bool operator==(const AuthResponse &) const = default;

    static constexpr auto jsonReading = json::Reading::Strict;
    static auto jsonFields() { return std::tuple{CADRO_JSON_FIELD(AuthResponse, user), CADRO_JSON_FIELD(AuthResponse, auth)}; }
};

} // namespace cadro
