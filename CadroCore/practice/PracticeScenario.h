#pragma once

#include "CadroCore/json/JsonCodec.h"
#include <QHashFunctions>
#include <QObject>
#include <QString>
#include <optional>

namespace cadro {

// One rehearsal situation: an element of the scenario list, the answer of creating or
// changing a scenario, and part of the answer of creating a practice session. Read
// leniently; the id may come as text or as an integer. Views read it as a value; an
// absent prompt reads as the empty text beside `hasPrompt`.
struct PracticeScenario {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id FINAL)
    Q_PROPERTY(QString title MEMBER title FINAL)
    Q_PROPERTY(QString description MEMBER description FINAL)
    Q_PROPERTY(QString prospectOpener MEMBER prospectOpener FINAL)
    Q_PROPERTY(QString contextLabel MEMBER contextLabel FINAL)
    Q_PROPERTY(bool userDefined MEMBER userDefined FINAL)
    Q_PROPERTY(QString prompt READ promptText FINAL)
    Q_PROPERTY(bool hasPrompt READ hasPrompt FINAL)

public:
    QString id;
    QString title;
    QString description;
    QString prospectOpener; // the buyer's opening line
    QString contextLabel;
    bool userDefined = false; // the user's own: it may be edited and deleted
    std::optional<QString> prompt; // an empty text is present

    QString promptText() const { return prompt.value_or(QString()); }
    bool hasPrompt() const { return prompt.has_value(); }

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
