#pragma once

#include "CadroCore/json/JsonCodec.h"

#include <QString>
#include <optional>

namespace cadro {

// The body that changes a scenario: only the texts that are set are written (an empty
// one included), so the server keeps the others; nothing is written as null.
struct PracticeScenarioUpdate {
    std::optional<QString> title;
    std::optional<QString> description;
    std::optional<QString> prospectOpener;
    std::optional<QString> prompt;

    friend bool operator==(const PracticeScenarioUpdate &, const PracticeScenarioUpdate &) = default;

    static constexpr auto jsonReading = json::Reading::Lenient;
    static auto jsonFields()
    {
        return std::tuple{CADRO_JSON_FIELD(PracticeScenarioUpdate, title),
                          CADRO_JSON_FIELD(PracticeScenarioUpdate, description),
                          CADRO_JSON_FIELD(PracticeScenarioUpdate, prospectOpener),
                          CADRO_JSON_FIELD(PracticeScenarioUpdate, prompt)};
    }
};

} // namespace cadro
