#pragma once

#include "CadroCore/practice/PracticePersonality.h"
#include "CadroCore/practice/PracticeVoice.h"

#include <QHashFunctions>
#include <QString>
#include <optional>

namespace cadro {

// What the practice controller hands to the session engine to start a practice. Never
// sent as it stands: the REST client derives its create body from it.
struct PracticeStartRequest {
    QString scenarioID;
    PracticePersonality personality;
    std::optional<PracticeVoice> voice; // none: the server's standard practice voice

    PracticeStartRequest(QString scenarioID, PracticePersonality personality,
                         std::optional<PracticeVoice> voice = std::nullopt)
        : scenarioID(std::move(scenarioID)), personality(std::move(personality)), voice(std::move(voice))
    {
    }

    friend bool operator==(const PracticeStartRequest &, const PracticeStartRequest &) = default;
    friend size_t qHash(const PracticeStartRequest &r, size_t seed = 0)
    {
        seed = qHashMulti(seed, r.scenarioID, r.personality, r.voice.has_value());
        return r.voice ? qHash(*r.voice, seed) : seed;
    }
};

} // namespace cadro
