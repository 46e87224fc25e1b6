#pragma once

#include "CadroCore/history/RecentPerformance.h"
#include "CadroCore/history/RecentPerformanceAnalysis.h"
#include "CadroCore/history/SalesProgress.h"
#include "CadroCore/history/SessionSummary.h"
#include "CadroCore/history/SkillProfile.h"
#include "CadroCore/json/JsonCodec.h"
#include "CadroCore/json/RecordHash.h"
#include "CadroCore/live/SavedSetup.h"

#include <QList>
#include <optional>

namespace cadro {

// The body of GET "/home": everything the Home page shows. Compared deeply, so that a poll
// replaces the cached value only when something changed.
struct HomeResponse {
    std::optional<SessionSummary> latestSession;
    QList<SavedSetup> savedSetups;
    qint64 sessionCount = 0;
    qint64 suggestionsRated = 0;
    bool lastSessionReviewed = false;
    std::optional<RecentPerformance> recentPerformance;
    std::optional<RecentPerformanceAnalysis> recentPerformanceAnalysis;
    std::optional<SalesProgress> salesProgress;
    std::optional<SkillProfile> skillProfile;

    friend bool operator==(const HomeResponse &, const HomeResponse &) = default;
    friend size_t qHash(const HomeResponse &h, size_t seed = 0) { return json::hashRecord(h, seed); }

    static constexpr auto jsonReading = json::Reading::Lenient;
    static auto jsonFields()
    {
        return std::tuple{CADRO_JSON_FIELD(HomeResponse, latestSession),
                          CADRO_JSON_FIELD(HomeResponse, savedSetups),
                          CADRO_JSON_FIELD(HomeResponse, sessionCount),
                          CADRO_JSON_FIELD(HomeResponse, suggestionsRated),
                          CADRO_JSON_FIELD(HomeResponse, lastSessionReviewed),
                          CADRO_JSON_FIELD(HomeResponse, recentPerformance),
                          CADRO_JSON_FIELD(HomeResponse, recentPerformanceAnalysis),
                          CADRO_JSON_FIELD(HomeResponse, salesProgress),
                          CADRO_JSON_FIELD(HomeResponse, skillProfile)};
    }
};

} // namespace cadro
