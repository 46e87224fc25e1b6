/*
 * Carries the texts of a new personality to and from JSON, through a table that ties each key to
 * its member.
 */
#pragma once

#include "CadroCore/json/JsonCodec.h"

#include <QString>

namespace cadro {

// The body that creates a personality: all three texts, always.
struct PracticePersonalityInput {
    // Plain strings, unlike the optionals of PracticePersonalityUpdate: a text nobody set is still
    // present, as an empty one.
    QString title;
    QString description;
    QString prompt;

    friend bool operator==(const PracticePersonalityInput &, const PracticePersonalityInput &) = default;

    static constexpr auto jsonReading = json::Reading::Lenient;
    static auto jsonFields()
    {
        return std::tuple{CADRO_JSON_FIELD(PracticePersonalityInput, title),
                          CADRO_JSON_FIELD(PracticePersonalityInput, description),
                          CADRO_JSON_FIELD(PracticePersonalityInput, prompt)};
    }
};

} // namespace cadro
