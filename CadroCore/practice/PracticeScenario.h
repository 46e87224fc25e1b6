#pragma once

#include "CadroCore/json/JsonCodec.h"
#include <QHashFunctions>

#include <QString>
#include <optional>

namespace cadro {

// One rehearsal situation: an element of the scenario list, the answer of creating or
// changing a scenario, and part of the answer of creating a practice session. Read
// leniently; the id may come as text or as an integer.
struct PracticeScenario {
    QString id;
    QString title;
    QString description;
    QString prospectOpener; // the buyer's opening line
    QString contextLabel;
    bool userDefined = false; // the user's own: it may be edited and deleted
    std::optional<QString> prompt; // an empty text is present

    friend bool operator==(const PracticeScenario &, const PracticeScenario &) = default;
    friend size_t qHash(const PracticeScenario &s, size_t seed = 0)
    {
        return qHashMulti(seed, s.id, s.title, s.description, s.prospectOpener, s.contextLabel, s.userDefined,
                          s.prompt.has_value(), s.prompt.value_or(QString()));
    }

    static constexpr auto jsonReading = json::Reading::Lenient;
    static auto jsonFields()
    {
        return std::tuple{json::field("id", &PracticeScenario::id, json::Accept::IntegerAsText),
                          CADRO_JSON_FIELD(PracticeScenario, title),
                          CADRO_JSON_FIELD(PracticeScenario, description),
                          CADRO_JSON_FIELD(PracticeScenario, prospectOpener),
                          CADRO_JSON_FIELD(PracticeScenario, contextLabel),
                          CADRO_JSON_FIELD(PracticeScenario, userDefined),
                          CADRO_JSON_FIELD(PracticeScenario, prompt)};
    }
};

} // namespace cadro
