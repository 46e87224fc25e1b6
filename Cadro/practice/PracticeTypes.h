#pragma once

#include "CadroCore/practice/PracticeFeedback.h"
#include "CadroCore/practice/PracticePersonality.h"
#include "CadroCore/practice/PracticePhase.h"
#include "CadroCore/practice/PracticeScenario.h"
#include "CadroCore/practice/PracticeSession.h"
#include "CadroCore/practice/PracticeTranscriptLine.h"
#include "CadroCore/practice/PracticeVoice.h"
#include "CadroCore/practice/PracticeVoiceCatalog.h"
#include "CadroCore/practice/PracticeVoiceFilters.h"

#include <QObject>
#include <QtQml/qqml.h>

// The practice engine's types under their QML names in the module Cadro.Practice. The
// engine lives in the core, which knows nothing of QML, so the names are given here, beside
// the views, as foreign types. Records are values (lower-case names, read whole); the
// phase's cases are reached through its upper-case name (PracticePhase.Live).
namespace cadro::practice::qml {

struct PracticeSessionForeign {
    Q_GADGET
    QML_FOREIGN(cadro::PracticeSession)
    QML_NAMED_ELEMENT(PracticeSession)
    QML_UNCREATABLE("A practice session is owned by the practice controller.")
};

struct PracticePhaseForeign {
    Q_GADGET
    QML_FOREIGN(cadro::PracticePhase)
    QML_VALUE_TYPE(practicePhase)
};

namespace PracticePhaseEnums {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(cadro::PracticePhase)
QML_NAMED_ELEMENT(PracticePhase)
} // namespace PracticePhaseEnums

struct PracticeScenarioForeign {
    Q_GADGET
    QML_FOREIGN(cadro::PracticeScenario)
    QML_VALUE_TYPE(practiceScenario)
};

struct PracticePersonalityForeign {
    Q_GADGET
    QML_FOREIGN(cadro::PracticePersonality)
    QML_VALUE_TYPE(practicePersonality)
};

struct PracticeVoiceForeign {
    Q_GADGET
    QML_FOREIGN(cadro::PracticeVoice)
    QML_VALUE_TYPE(practiceVoice)
};

struct PracticeVoiceCatalogForeign {
    Q_GADGET
    QML_FOREIGN(cadro::PracticeVoiceCatalog)
    QML_VALUE_TYPE(practiceVoiceCatalog)
};

struct PracticeVoiceFiltersForeign {
    Q_GADGET
    QML_FOREIGN(cadro::PracticeVoiceFilters)
    QML_VALUE_TYPE(practiceVoiceFilters)
};

struct PracticeFeedbackForeign {
    Q_GADGET
    QML_FOREIGN(cadro::PracticeFeedback)
    QML_VALUE_TYPE(practiceFeedback)
};

struct PracticeTranscriptLineForeign {
    Q_GADGET
    QML_FOREIGN(cadro::PracticeTranscriptLine)
    QML_VALUE_TYPE(practiceTranscriptLine)
};

} // namespace cadro::practice::qml
