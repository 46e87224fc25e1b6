#pragma once

#include "CadroCore/json/JsonCodec.h"

#include <QString>

namespace cadro {

// Body of POST "/auth/refresh": {"refresh_token": ...}.
struct RefreshTokenRequest {
    QString refreshToken;

    static constexpr auto jsonReading = json::Reading::Strict;
    static auto jsonFields() { return std::tuple{CADRO_JSON_FIELD(RefreshTokenRequest, refreshToken)}; }
};

} // namespace cadro
