#pragma once

#include "CadroCore/json/JsonCodec.h"

#include <QString>
#include <optional>

namespace cadro {

// The body that changes a personality: only the texts that are set are written.
struct PracticePersonalityUpdate {
    std::optional<QString> title;
    std::optional<QString> description;
    std::optional<QString> prompt;

    friend bool operator==(const PracticePersonalityUpdate &, const PracticePersonalityUpdate &) = default;

    static constexpr auto jsonReading = json::Reading::Lenient;
    static auto jsonFields()
    {
        return std::tuple{CADRO_JSON_FIELD(PracticePersonalityUpdate, title),
                          CADRO_JSON_FIELD(PracticePersonalityUpdate, description),
                          CADRO_JSON_FIELD(PracticePersonalityUpdate, prompt)};
    }
};

} // namespace cadro
