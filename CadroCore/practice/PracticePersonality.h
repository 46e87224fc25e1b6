#pragma once

#include "CadroCore/json/JsonCodec.h"

#include <QHashFunctions>
#include <QList>
#include <QObject>
#include <QString>

namespace cadro {

// How the simulated buyer behaves: one of the three built-ins, or the user's own, read
// leniently from the server. `isBuiltIn` is never read from JSON.
struct PracticePersonality {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id FINAL)
    Q_PROPERTY(QString title MEMBER title FINAL)
    Q_PROPERTY(QString description MEMBER description FINAL)
    Q_PROPERTY(QString prompt MEMBER prompt FINAL)
    Q_PROPERTY(bool isBuiltIn MEMBER isBuiltIn FINAL)

public:
    QString id;
    QString title;
    QString description;
    QString prompt;
    bool isBuiltIn = false;

    // friendly, assertive, roast, in this order; made once, on first use.
    static const QList<PracticePersonality> &builtIns();
    // The first built-in ("friendly").
    static const PracticePersonality &defaultPersonality();

    friend bool operator==(const PracticePersonality &, const PracticePersonality &) = default;
    friend size_t qHash(const PracticePersonality &p, size_t seed = 0)
    {
        return qHashMulti(seed, p.id, p.title, p.description, p.prompt, p.isBuiltIn);
    }

    static constexpr auto jsonReading = json::Reading::Lenient;
    static auto jsonFields()
    {
        return std::tuple{CADRO_JSON_FIELD(PracticePersonality, id), CADRO_JSON_FIELD(PracticePersonality, title),
                          CADRO_JSON_FIELD(PracticePersonality, description),
                          CADRO_JSON_FIELD(PracticePersonality, prompt)};
    }
};

} // namespace cadro
