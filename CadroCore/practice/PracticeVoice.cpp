/*
 * Builds a voice from its parts, then applies the same name rule that reading from JSON ends with.
 */
#include "CadroCore/practice/PracticeVoice.h"

namespace cadro {

PracticeVoice::PracticeVoice(QString provider, QString voiceID, QString name, QList<QString> languages,
                             QList<QString> languageLabels, QList<QString> accents, QString gender, QString age,
                             QString description, QList<QString> tags, QString presetID)
    : provider(std::move(provider)), voiceID(std::move(voiceID)), name(std::move(name)),
      languages(std::move(languages)), languageLabels(std::move(languageLabels)), accents(std::move(accents)),
      gender(std::move(gender)), age(std::move(age)), description(std::move(description)), tags(std::move(tags)),
      presetID(std::move(presetID))
{
    // Must run as a member call: in this body `name` and `voiceID` mean the parameters, which have
    // already been moved from.
    applyNameRule();
}

} // namespace cadro
