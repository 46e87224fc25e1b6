#pragma once

#include "CadroCore/history/HistorySignal.h"
#include "CadroCore/history/HistoryTranscriptLine.h"
#include "CadroCore/history/JourneyAnalytics.h"
#include "CadroCore/history/SessionSummary.h"
#include "CadroCore/json/JsonCodec.h"
#include "CadroCore/json/RecordHash.h"

#include <QList>
#include <QString>
#include <QObject>
#include <optional>

namespace cadro {

// One past meeting's detail. The meeting's own fields stand at the top level of the
// answer beside "transcript", "signals" and "journey_analytics", so a detail and the
// list entry of the same meeting share one identity: `session.id`.
struct SessionDetail {
    Q_GADGET
    Q_PROPERTY(cadro::SessionSummary session MEMBER session FINAL)
    Q_PROPERTY(QList<cadro::HistoryTranscriptLine> transcript MEMBER transcript FINAL)
    Q_PROPERTY(QList<cadro::HistorySignal> historySignals MEMBER historySignals FINAL)
    Q_PROPERTY(cadro::JourneyAnalytics journeyAnalytics READ journeyAnalyticsOrEmpty FINAL)
    Q_PROPERTY(bool hasJourneyAnalytics READ hasJourneyAnalytics FINAL)

public:
    SessionSummary session;
    QList<HistoryTranscriptLine> transcript;
    QList<HistorySignal> historySignals; // "signals" on the wire; `signals` is a Qt keyword
    std::optional<JourneyAnalytics> journeyAnalytics;

    const QString &id() const { return session.id; }
    // What views read of the optional members.
    JourneyAnalytics journeyAnalyticsOrEmpty() const { return journeyAnalytics.value_or(JourneyAnalytics()); }
    bool hasJourneyAnalytics() const { return journeyAnalytics.has_value(); }

    friend bool operator==(const SessionDetail &, const SessionDetail &) = default;
    friend size_t qHash(const SessionDetail &d, size_t seed = 0) { return json::hashRecord(d, seed); }

    static constexpr auto jsonReading = json::Reading::Lenient;
    static auto jsonFields()
    {
        return std::tuple{json::inlined("session", &SessionDetail::session),
                          CADRO_JSON_FIELD(SessionDetail, transcript), json::field("signals", &SessionDetail::historySignals),
                          CADRO_JSON_FIELD(SessionDetail, journeyAnalytics)};
    }
};

} // namespace cadro
