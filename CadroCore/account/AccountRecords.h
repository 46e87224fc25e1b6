#pragma once

#include "CadroCore/api/AuthRecords.h"
#include "CadroCore/api/JSONValue.h"
#include "CadroCore/json/JsonCodec.h"

#include <QString>

#include <optional>

// The account answers the service sends about the signed-in user. All are read strictly:
// a required field that is missing, null or mistyped fails the whole answer.
namespace cadro {

// The user's coaching profile. Only `conversationProfile` has a default; the other fields
// are absent when the server leaves them out.
struct Profile {
    // The onboarding answers as the server stores them; member names are kept as sent.
    JSONValue::Object conversationProfile;
    std::optional<bool> learn;
    std::optional<QString> frequency;
    std::optional<bool> developerMode;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;

    bool operator==(const Profile &) const = default;

    static constexpr auto jsonReading = json::Reading::Strict;
    static auto jsonFields()
    {
        return std::tuple{json::field("conversationProfile", &Profile::conversationProfile, json::Presence::Defaulted),
                          CADRO_JSON_FIELD(Profile, learn),
                          CADRO_JSON_FIELD(Profile, frequency),
                          CADRO_JSON_FIELD(Profile, developerMode),
                          CADRO_JSON_FIELD(Profile, createdAt),
                          CADRO_JSON_FIELD(Profile, updatedAt)};
    }
};

// The answer of reading and of updating the profile.
struct ProfileResponse {
    User user;
    Profile profile;

    bool operator==(const ProfileResponse &) const = default;

    static constexpr auto jsonReading = json::Reading::Strict;
    static auto jsonFields()
    {
        return std::tuple{CADRO_JSON_FIELD(ProfileResponse, user), CADRO_JSON_FIELD(ProfileResponse, profile)};
    }
};

// The body of a profile update: only the fields that are set are written, so an absent
// field leaves that part of the stored profile as it is.
struct ProfileUpdate {
    std::optional<JSONValue::Object> conversationProfile;
    std::optional<bool> learn;
    std::optional<QString> frequency;

    bool operator==(const ProfileUpdate &) const = default;

    static constexpr auto jsonReading = json::Reading::Strict;
    static auto jsonFields()
    {
        return std::tuple{CADRO_JSON_FIELD(ProfileUpdate, conversationProfile), CADRO_JSON_FIELD(ProfileUpdate, learn),
                          CADRO_JSON_FIELD(ProfileUpdate, frequency)};
    }
};

// The answer of the e-mail confirmation.
struct UserResponse {
    User user;

    bool operator==(const UserResponse &) const = default;

    static constexpr auto jsonReading = json::Reading::Strict;
    static auto jsonFields() { return std::tuple{CADRO_JSON_FIELD(UserResponse, user)}; }
};

// The answer of the password-reset token check. A token that is not valid is an answer
// like any other; what to show is the caller's decision.
struct ResetTokenResponse {
    bool valid = false;
    QString email;

    bool operator==(const ResetTokenResponse &) const = default;

    static constexpr auto jsonReading = json::Reading::Strict;
    static auto jsonFields()
    {
        return std::tuple{CADRO_JSON_FIELD(ResetTokenResponse, valid), CADRO_JSON_FIELD(ResetTokenResponse, email)};
    }
};

} // namespace cadro
