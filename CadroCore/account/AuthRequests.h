/*
 * Describes the JSON bodies that AuthService sends, and the one small answer of the developer-mode
 * call. AuthService fills each struct by position and hands it to JsonBody::of, while jsonFields
 * tells the JSON code which members take part. A new member therefore needs an entry in jsonFields
 * too, and reordering members means changing the places that build the struct.
 */
#pragma once

#include "CadroCore/common/Redacted.h"
#include "CadroCore/account/SocialProvider.h"
#include "CadroCore/json/JsonCodec.h"

#include <QString>

#include <optional>

// Request bodies of the account calls; they are only ever encoded. Passwords travel as
// Redacted, so no description of a body can show one.
namespace cadro {

// Name and email have the same type, so swapping their order here would still compile and would
// send each in the other's place.
struct RegisterRequest {
    QString name;
    QString email;
    Redacted password;

    static constexpr auto jsonReading = json::Reading::Strict;
    static auto jsonFields()
    {
        return std::tuple{CADRO_JSON_FIELD(RegisterRequest, name), CADRO_JSON_FIELD(RegisterRequest, email),
                          CADRO_JSON_FIELD(RegisterRequest, password)};
    }
};

struct LoginRequest {
    QString email;
    Redacted password;

    static constexpr auto jsonReading = json::Reading::Strict;
    static auto jsonFields() { return std::tuple{CADRO_JSON_FIELD(LoginRequest, email), CADRO_JSON_FIELD(LoginRequest, password)}; }
};

// The identity token of a provider exchanged for a session of ours.
struct SocialExchangeRequest {
    SocialProvider provider = SocialProvider::apple;
    Redacted identityToken;
    std::optional<QString> displayName;
    // The raw nonce, not its digest: the server hashes it to compare with the one inside the
    // identity token.
    std::optional<QString> nonce;

    static constexpr auto jsonReading = json::Reading::Strict;
    static auto jsonFields()
    {
        return std::tuple{CADRO_JSON_FIELD(SocialExchangeRequest, provider),
                          CADRO_JSON_FIELD(SocialExchangeRequest, identityToken),
                          CADRO_JSON_FIELD(SocialExchangeRequest, displayName),
                          CADRO_JSON_FIELD(SocialExchangeRequest, nonce)};
    }
};

struct PasswordResetRequest {
    QString email;

    static constexpr auto jsonReading = json::Reading::Strict;
    static auto jsonFields() { return std::tuple{CADRO_JSON_FIELD(PasswordResetRequest, email)}; }
};

// Finishes a reset: the token comes from the link, the password has already passed the
// new-password check.
struct NewPasswordRequest {
    Redacted token;
    Redacted password;

    static constexpr auto jsonReading = json::Reading::Strict;
    static auto jsonFields()
    {
        return std::tuple{CADRO_JSON_FIELD(NewPasswordRequest, token), CADRO_JSON_FIELD(NewPasswordRequest, password)};
    }
};

struct EmailConfirmRequest {
    Redacted token;

    static constexpr auto jsonReading = json::Reading::Strict;
    static auto jsonFields() { return std::tuple{CADRO_JSON_FIELD(EmailConfirmRequest, token)}; }
};

// "{}": some calls want an object body even when they have nothing to say.
struct EmptyRequest {
    static constexpr auto jsonReading = json::Reading::Strict;
    static auto jsonFields() { return std::tuple{}; }
};

struct DeveloperModeRequest {
    bool enabled = false;
    std::optional<Redacted> password; // omitted when none was typed

    static constexpr auto jsonReading = json::Reading::Strict;
    static auto jsonFields()
    {
        return std::tuple{CADRO_JSON_FIELD(DeveloperModeRequest, enabled), CADRO_JSON_FIELD(DeveloperModeRequest, password)};
    }
};

// The mode the server settled on, which setDeveloperMode puts into the profile instead of the
// requested value.
struct DeveloperModeResponse {
    bool developerMode = false;

    static constexpr auto jsonReading = json::Reading::Strict;
    static auto jsonFields() { return std::tuple{CADRO_JSON_FIELD(DeveloperModeResponse, developerMode)}; }
};

} // namespace cadro
