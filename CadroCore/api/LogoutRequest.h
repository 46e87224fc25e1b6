#pragma once

#include "CadroCore/json/JsonCodec.h"

#include <QString>
#include <optional>

namespace cadro {

// Body of POST "/auth/logout": the refresh token being forgotten, or {} without one.
struct LogoutRequest {
    std::optional<QString> refreshToken;

    static constexpr auto jsonReading = json::Reading::Strict;
    static auto jsonFields() { return std::tuple{CADRO_JSON_FIELD(LogoutRequest, refreshToken)}; }
};

} // namespace cadro
