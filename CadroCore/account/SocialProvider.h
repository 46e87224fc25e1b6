#pragma once

#include "CadroCore/json/JsonCodec.h"

#include <QString>

#include <optional>

namespace cadro {

// The provider of an identity token handed to the token exchange.
enum class SocialProvider {
    apple,
    google,
};

// Exactly "apple" or "google" (case-sensitive); any other text is no provider.
std::optional<SocialProvider> socialProviderFromString(QStringView text);
QString socialProviderName(SocialProvider provider);

} // namespace cadro

template <>
struct cadro::json::EnumStrings<cadro::SocialProvider> {
    static constexpr std::array values{std::pair{SocialProvider::apple, "apple"},
                                       std::pair{SocialProvider::google, "google"}};
};
