/*
 * Gives plain C++ types their QML names at build time, without touching the types themselves. The
 * structs hold no data: each is a carrier for macros, where QML_FOREIGN points at the real type
 * and QML_VALUE_TYPE names it. A type whose enumerations QML needs gets a separate namespace
 * entry, since one registration cannot serve both as a lower-case value and as an upper-case
 * scope. The full definition of every type named here must be included above.
 */
#pragma once

#include "Cadro/panel/AppRoute.h"
#include "Cadro/panel/AppSection.h"
#include "Cadro/panel/LoadState.h"
#include "CadroCore/live/SessionMode.h"
#include "CadroCore/account/AccountAPI.h"
#include "CadroCore/history/HomeResponse.h"
#include "CadroCore/history/SessionDetail.h"
#include "CadroCore/live/SavedSetup.h"
#include "CadroCore/live/SummarySection.h"

#include <QObject>
#include <QtQml/qqml.h>

// The panel's value types and the history records its pages show, under their QML names
// in the module Cadro.Panel. Records are values read whole (lower-case names); the
// enumerations are reached through the upper-case name (AppSection.Sessions,
// LoadState.Failed, AppRoute.SessionDetail). The history records live in the core, which
// knows nothing of QML, so all of them are named here as foreign types.
namespace cadro::panel::qml {

namespace AppSectionEnums {
// AppSections holds nothing but its enumeration, so it has this entry and no value type.
// Q_NAMESPACE supplies the meta-object in which the registration macros below are recorded.
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(cadro::panel::AppSections)
QML_NAMED_ELEMENT(AppSection)
} // namespace AppSectionEnums

struct AppRouteForeign {
    // The registration macros are stored as class information in the meta-object that Q_GADGET
    // declares; without it there would be nothing to register from.
    Q_GADGET
    QML_FOREIGN(cadro::panel::AppRoute)
    QML_VALUE_TYPE(appRoute)
};

namespace AppRouteEnums {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(cadro::panel::AppRoute)
QML_NAMED_ELEMENT(AppRoute)
} // namespace AppRouteEnums

// Lets a binding read a state's kind and message; the kind is then compared with a name from
// LoadStateEnums below, so the two entries are used together.
struct LoadStateForeign {
    Q_GADGET
    QML_FOREIGN(cadro::panel::LoadState)
    QML_VALUE_TYPE(loadState)
};

namespace LoadStateEnums {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(cadro::panel::LoadState)
QML_NAMED_ELEMENT(LoadState)
} // namespace LoadStateEnums

// The qualified name matters: cadro::panel has a SessionMode struct too, and the one registered
// here is the core's, which PanelValues.sessionModes returns.
struct SessionModeForeign {
    Q_GADGET
    QML_FOREIGN(cadro::SessionMode)
    QML_VALUE_TYPE(sessionMode)
};

// SessionListModel wraps this type in each of its rows, and the functions of SessionText take it
// as their argument.
struct SessionSummaryForeign {
    Q_GADGET
    QML_FOREIGN(cadro::SessionSummary)
    QML_VALUE_TYPE(sessionSummary)
};

struct HomeResponseForeign {
    Q_GADGET
    QML_FOREIGN(cadro::HomeResponse)
    QML_VALUE_TYPE(homeResponse)
};

// Registering a record names that record alone. A gadget type held in one of its properties needs
// an entry of its own before QML can treat it as a named value type.
struct ThreeCScoreForeign {
    Q_GADGET
    QML_FOREIGN(cadro::ThreeCScore)
    QML_VALUE_TYPE(threeCScore)
};

struct RecentPerformanceForeign {
    Q_GADGET
    QML_FOREIGN(cadro::RecentPerformance)
    QML_VALUE_TYPE(recentPerformance)
};

struct RecentPerformanceAnalysisForeign {
    Q_GADGET
    QML_FOREIGN(cadro::RecentPerformanceAnalysis)
    QML_VALUE_TYPE(recentPerformanceAnalysis)
};

struct SalesProgressForeign {
    Q_GADGET
    QML_FOREIGN(cadro::SalesProgress)
    QML_VALUE_TYPE(salesProgress)
};

struct SalesProgressPointForeign {
    Q_GADGET
    QML_FOREIGN(cadro::SalesProgressPoint)
    QML_VALUE_TYPE(salesProgressPoint)
};

struct SalesProgressLatestCallForeign {
    Q_GADGET
    QML_FOREIGN(cadro::SalesProgressLatestCall)
    QML_VALUE_TYPE(salesProgressLatestCall)
};

struct SkillProfileForeign {
    Q_GADGET
    QML_FOREIGN(cadro::SkillProfile)
    QML_VALUE_TYPE(skillProfile)
};

struct SkillProfileItemForeign {
    Q_GADGET
    QML_FOREIGN(cadro::SkillProfileItem)
    QML_VALUE_TYPE(skillProfileItem)
};

struct SessionDetailForeign {
    Q_GADGET
    QML_FOREIGN(cadro::SessionDetail)
    QML_VALUE_TYPE(sessionDetail)
};

struct HistoryTranscriptLineForeign {
    Q_GADGET
    QML_FOREIGN(cadro::HistoryTranscriptLine)
    QML_VALUE_TYPE(historyTranscriptLine)
};

struct SummarySectionForeign {
    Q_GADGET
    QML_FOREIGN(cadro::SummarySection)
    QML_VALUE_TYPE(summarySection)
};

struct HistorySignalForeign {
    Q_GADGET
    QML_FOREIGN(cadro::HistorySignal)
    QML_VALUE_TYPE(historySignal)
};

struct JourneyAnalyticsForeign {
    Q_GADGET
    QML_FOREIGN(cadro::JourneyAnalytics)
    QML_VALUE_TYPE(journeyAnalytics)
};

struct JourneyPointForeign {
    Q_GADGET
    QML_FOREIGN(cadro::JourneyPoint)
    QML_VALUE_TYPE(journeyPoint)
};

// The row type of SetupListModel, which hands each template to QML as one of these values.
struct SavedSetupForeign {
    Q_GADGET
    QML_FOREIGN(cadro::SavedSetup)
    QML_VALUE_TYPE(savedSetup)
};

struct PersonalizationForeign {
    Q_GADGET
    QML_FOREIGN(cadro::Personalization)
    QML_VALUE_TYPE(personalization)
};

} // namespace cadro::panel::qml
