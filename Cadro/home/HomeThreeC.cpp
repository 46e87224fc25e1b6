/*
 * Builds the 3C card from two independent inputs, the averages and the state of the latest call's
 * analysis. of() fills the rows only when there are averages, and sets the message and the pending
 * flag from the analysis, so scores and a pending message can show together. The other functions
 * are stateless rules for one text, row or flag.
 */
#include "Cadro/home/HomeThreeC.h"

#include "Cadro/home/Saturating.h"

#include <QCoreApplication>

namespace cadro::home {

namespace {
QString threeCText(const char *text) { return QCoreApplication::translate("HomeThreeC", text); }
} // namespace

std::optional<QString> HomeThreeC::analysisMessage(const std::optional<RecentPerformanceAnalysis> &analysis,
                                                   bool hasPerformance)
{
    const QString firstCall = threeCText("Complete your first call to unlock your 3C average");
    // Only a missing analysis looks at the averages; once there is one, its status alone decides.
    // So "not_started" asks for a first call even when averages exist.
    if (!analysis)
        return hasPerformance ? std::nullopt : std::optional(firstCall);
    const QString &status = analysis->status;
    if (status == u"not_started")
        return firstCall;
    if (status == u"pending")
        return threeCText("Updating your 3C\u2026");
    if (status == u"ready")
        return std::nullopt;
    if (status == u"insufficient_evidence")
        return threeCText("Your latest call did not contain enough evidence to score the 3Cs.");
    if (status == u"failed")
        return threeCText("We couldn't finish analyzing your latest call. Try refreshing.");
    // Reached by any status not listed above, an empty one included.
    return threeCText("Analytics for your latest call are unavailable.");
}

bool HomeThreeC::showsTrendFor(const RecentPerformance &p)
{
    // A missing delta counts as 0. The scores are tested one by one, so +3 and -3 do not cancel
    // out and the column shows.
    const auto moved = [](const ThreeCScore &s) { return s.trendDeltaPoints.value_or(0) != 0; };
    return moved(p.control) || moved(p.confidence) || moved(p.connection);
}

HomeToned HomeThreeC::trend(const std::optional<qint64> &delta)
{
    const qint64 d = delta.value_or(0);
    if (d > 0)
        return {QStringLiteral("\u2191 +") + QString::number(d), HomeTone::Positive};
    // The minus sign is part of the text, so the number must come without one. magnitude() is used
    // because the most negative qint64 has no positive counterpart that -d could give.
    if (d < 0)
        return {QStringLiteral("\u2193 \u2212") + QString::number(magnitude(d)), HomeTone::Caution};
    return {QStringLiteral("\u2013"), HomeTone::Faint};
}

HomeThreeCRow HomeThreeC::row(const QString &name, const ThreeCScore &score)
{
    // A score of 72 gives a fraction of 0.72, an opacity of 0.65 and "72%"; a score of 120 gives
    // 1.2 and "120%".
    return {name,
            double(score.score) / 100.0,
            barOpacity(score.score),
            QString::number(score.score) + QLatin1Char('%'),
            trend(score.trendDeltaPoints)};
}

HomeThreeC HomeThreeC::of(const std::optional<RecentPerformance> &performance,
                          const std::optional<RecentPerformanceAnalysis> &analysis)
{
    HomeThreeC card;
    if (performance) {
        card.hasPerformance = true;
        card.averageText = threeCText("Average of your last %1 calls").arg(performance->sampleSize);
        card.rows = {row(threeCText("Control"), performance->control), row(threeCText("Confidence"), performance->confidence),
                     row(threeCText("Connection"), performance->connection)};
        // Decided once for the whole card, so a row without a delta shows its dash when another
        // row has moved.
        card.showsTrend = showsTrendFor(*performance);
    }
    const auto message = analysisMessage(analysis, performance.has_value());
    // The flag keeps "no message" apart from the text, which is merely empty in that case.
    card.hasMessage = message.has_value();
    card.message = message.value_or(QString());
    card.isPending = analysis && analysis->status == u"pending";
    return card;
}

} // namespace cadro::home
