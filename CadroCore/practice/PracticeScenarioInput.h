#pragma once

#include "CadroCore/json/JsonCodec.h"

#include <QString>

namespace cadro {

// The body that creates a scenario: all four texts, always, also when empty.
struct PracticeScenarioInput {
    QString title;
    QString description;
    QString prospectOpener;
    QString prompt;

    friend bool operator==(const PracticeScenarioInput &, const PracticeScenarioInput &) = default;

    static constexpr auto jsonReading = json::Reading::Lenient;
    static auto jsonFields()
    {
        return std::tuple{CADRO_JSON_FIELD(PracticeScenarioInput, title),
                          CADRO_JSON_FIELD(PracticeScenarioInput, description),
                          CADRO_JSON_FIELD(PracticeScenarioInput, prospectOpener),
                          CADRO_JSON_FIELD(PracticeScenarioInput, prompt)};
    }
};

} // namespace cadro
