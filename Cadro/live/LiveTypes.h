#pragma once

#include "CadroCore/live/LanguageState.h"
#include "CadroCore/live/LivePhase.h"
#include "CadroCore/live/LiveSession.h"
#include "CadroCore/live/LiveSignal.h"
#include "CadroCore/live/LiveSummary.h"
#include "CadroCore/live/SavedSetup.h"
#include "CadroCore/live/SessionEndResult.h"
#include "CadroCore/live/SetupOption.h"
#include "CadroCore/live/TranscriptLine.h"

#include <QObject>
#include <QtQml/qqml.h>

// The live engine's types under their QML names in the module Cadro.Live. The engine
// lives in the core, which knows nothing of QML, so the names are given here, beside
// the views, as foreign types. Records are values (lower-case names, read whole); the
// enumerations of a record are reached through its upper-case name (LivePhase.Live).
namespace cadro::qml {

struct LiveSessionForeign {
    Q_GADGET
    QML_FOREIGN(cadro::LiveSession)
    QML_NAMED_ELEMENT(LiveSession)
    QML_UNCREATABLE("A live session is owned by the application.")
};

struct LivePhaseForeign {
    Q_GADGET
    QML_FOREIGN(cadro::LivePhase)
    QML_VALUE_TYPE(livePhase)
};

namespace LivePhaseEnums {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(cadro::LivePhase)
QML_NAMED_ELEMENT(LivePhase)
} // namespace LivePhaseEnums

struct LiveSignalForeign {
    Q_GADGET
    QML_FOREIGN(cadro::LiveSignal)
    QML_VALUE_TYPE(liveSignal)
};

namespace LiveSignalEnums {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(cadro::LiveSignal)
QML_NAMED_ELEMENT(LiveSignal)
} // namespace LiveSignalEnums

struct TranscriptLineForeign {
    Q_GADGET
    QML_FOREIGN(cadro::TranscriptLine)
    QML_VALUE_TYPE(transcriptLine)
};

struct LiveSummaryForeign {
    Q_GADGET
    QML_FOREIGN(cadro::LiveSummary)
    QML_VALUE_TYPE(liveSummary)
};

struct SummarySectionForeign {
    Q_GADGET
    QML_FOREIGN(cadro::SummarySection)
    QML_VALUE_TYPE(summarySection)
};

struct LanguageStateForeign {
    Q_GADGET
    QML_FOREIGN(cadro::LanguageState)
    QML_VALUE_TYPE(languageState)
};

struct SessionEndResultForeign {
    Q_GADGET
    QML_FOREIGN(cadro::SessionEndResult)
    QML_VALUE_TYPE(sessionEndResult)
};

struct SetupOptionForeign {
    Q_GADGET
    QML_FOREIGN(cadro::SetupOption)
    QML_VALUE_TYPE(setupOption)
};

struct SavedSetupForeign {
    Q_GADGET
    QML_FOREIGN(cadro::SavedSetup)
    QML_VALUE_TYPE(savedSetup)
};

} // namespace cadro::qml
