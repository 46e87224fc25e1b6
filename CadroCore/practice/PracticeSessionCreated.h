#pragma once

#include "CadroCore/json/JsonCodec.h"
#include "CadroCore/practice/PracticeScenario.h"

#include <QHashFunctions>
#include <QString>
#include <optional>

namespace cadro {

// The answer of creating a practice session. A "scenario" that is not an object is left
// out; the other fields are still read.
struct PracticeSessionCreated {
    QString sessionID;                  // in the socket path and the finish call
    std::optional<PracticeScenario> scenario;
    QString wsToken;                    // the practice socket's token
    QString voicePipeline = QStringLiteral("standard"); // anything else is not supported

    friend bool operator==(const PracticeSessionCreated &, const PracticeSessionCreated &) = default;
    friend size_t qHash(const PracticeSessionCreated &c, size_t seed = 0)
    {
        seed = qHashMulti(seed, c.sessionID, c.wsToken, c.voicePipeline, c.scenario.has_value());
        return c.scenario ? qHash(*c.scenario, seed) : seed;
    }

    static constexpr auto jsonReading = json::Reading::Lenient;
    static auto jsonFields()
    {
        return std::tuple{json::field("sessionId", &PracticeSessionCreated::sessionID),
                          CADRO_JSON_FIELD(PracticeSessionCreated, scenario),
                          CADRO_JSON_FIELD(PracticeSessionCreated, wsToken),
                          CADRO_JSON_FIELD(PracticeSessionCreated, voicePipeline)};
    }
};

} // namespace cadro
