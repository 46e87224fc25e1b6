/*
 * Gathers the Home answer into one value that is read from JSON, compared as a whole and handed to
 * views as a gadget. Five sections may be missing, and each is stored as an optional with two
 * getters for views: one gives the section or a default-built one, the other tells whether it was
 * there. The JSON field list works on the stored members, not on those getters.
 */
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
#include <QObject>
#include <optional>

namespace cadro {

// The body of GET "/home": everything the Home page shows. Compared deeply, so that a poll
// replaces the cached value only when something changed.
struct HomeResponse {
    // A gadget carries no change signals of its own, so views learn of new data through whichever
    // object holds it. The section getters return copies; changing one leaves this response as it
    // was.
    Q_GADGET
    Q_PROPERTY(cadro::SessionSummary latestSession READ latestSessionOrEmpty FINAL)
    Q_PROPERTY(bool hasLatestSession READ hasLatestSession FINAL)
    Q_PROPERTY(QList<cadro::SavedSetup> savedSetups MEMBER savedSetups FINAL)
    Q_PROPERTY(qint64 sessionCount MEMBER sessionCount FINAL)
    Q_PROPERTY(qint64 suggestionsRated MEMBER suggestionsRated FINAL)
    Q_PROPERTY(bool lastSessionReviewed MEMBER lastSessionReviewed FINAL)
    Q_PROPERTY(cadro::RecentPerformance recentPerformance READ recentPerformanceOrEmpty FINAL)
    Q_PROPERTY(bool hasRecentPerformance READ hasRecentPerformance FINAL)
    Q_PROPERTY(cadro::RecentPerformanceAnalysis recentPerformanceAnalysis READ recentPerformanceAnalysisOrEmpty FINAL)
    Q_PROPERTY(bool hasRecentPerformanceAnalysis READ hasRecentPerformanceAnalysis FINAL)
    Q_PROPERTY(cadro::SalesProgress salesProgress READ salesProgressOrEmpty FINAL)
    Q_PROPERTY(bool hasSalesProgress READ hasSalesProgress FINAL)
    Q_PROPERTY(cadro::SkillProfile skillProfile READ skillProfileOrEmpty FINAL)
    Q_PROPERTY(bool hasSkillProfile READ hasSkillProfile FINAL)

public:
    std::optional<SessionSummary> latestSession;
    // A plain list: with no setups sent it is just empty, with no flag of its own.
    QList<SavedSetup> savedSetups;
    // No optional here, so views cannot tell an absent count from a real 0.
    qint64 sessionCount = 0;
    qint64 suggestionsRated = 0;
    // False when the answer leaves it out, the opposite of FeedbackResult, where an absent value
    // counts as reviewed.
    bool lastSessionReviewed = false;
    std::optional<RecentPerformance> recentPerformance;
    std::optional<RecentPerformanceAnalysis> recentPerformanceAnalysis;
    std::optional<SalesProgress> salesProgress;
    std::optional<SkillProfile> skillProfile;

    // What views read of the optional members.
    SessionSummary latestSessionOrEmpty() const { return latestSession.value_or(SessionSummary()); }
    // To be checked before the section is used: without a session, latestSessionOrEmpty still
    // returns a SessionSummary, built from its defaults.
    bool hasLatestSession() const { return latestSession.has_value(); }
    RecentPerformance recentPerformanceOrEmpty() const { return recentPerformance.value_or(RecentPerformance()); }
    bool hasRecentPerformance() const { return recentPerformance.has_value(); }
    RecentPerformanceAnalysis recentPerformanceAnalysisOrEmpty() const { return recentPerformanceAnalysis.value_or(RecentPerformanceAnalysis()); }
    bool hasRecentPerformanceAnalysis() const { return recentPerformanceAnalysis.has_value(); }
    SalesProgress salesProgressOrEmpty() const { return salesProgress.value_or(SalesProgress()); }
    bool hasSalesProgress() const { return salesProgress.has_value(); }
    SkillProfile skillProfileOrEmpty() const { return skillProfile.value_or(SkillProfile()); }
    bool hasSkillProfile() const { return skillProfile.has_value(); }

    // An absent section and a present one holding only defaults are unequal, so a section that
    // appears counts as a change.
    friend bool operator==(const HomeResponse &, const HomeResponse &) = default;
    friend size_t qHash(const HomeResponse &h, size_t seed = 0) { return json::hashRecord(h, seed); }

    static constexpr auto jsonReading = json::Reading::Lenient;
    static auto jsonFields()
    {
        // A new member has to be listed here as well to take part in the JSON; the defaulted
        // comparison picks it up by itself.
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
