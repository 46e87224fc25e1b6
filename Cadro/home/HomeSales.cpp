/*
 * Turns a sales progress record into the finished texts, tones and flags of the sales card. of()
 * is the way in: it returns the default card when there is no analyzed call, and otherwise fills
 * the headline figures and then the goal block and the chart, each only when its data suffice. The
 * remaining functions are stateless rules that of() applies to single values.
 */
#include "Cadro/home/HomeSales.h"

#include "Cadro/home/Saturating.h"

#include <QCoreApplication>

#include <algorithm>

namespace cadro::home {

namespace {
QString salesText(const char *text) { return QCoreApplication::translate("HomeSales", text); }
// Not clamped: 130 gives "130%" and -5 gives "-5%".
QString percent(qint64 value) { return QString::number(value) + QLatin1Char('%'); }
} // namespace

// The label picks the arrow and the tone, so "up" with a delta of -4 reads "↑ 4 pts". Labels are
// compared exactly, and an unknown or empty one falls through to "New".
HomeToned HomeSales::trendBadge(const QString &trendLabel, qint64 trendDeltaPct)
{
    // The badge's texts are shown as they are, not looked up.
    const QString size = QString::number(magnitude(trendDeltaPct));
    if (trendLabel == u"up")
        return {QStringLiteral("\u2191 ") + size + QStringLiteral(" pts"), HomeTone::Positive};
    if (trendLabel == u"down")
        return {QStringLiteral("\u2193 ") + size + QStringLiteral(" pts"), HomeTone::Caution};
    if (trendLabel == u"steady")
        return {QStringLiteral("Steady"), HomeTone::Muted};
    return {QStringLiteral("New"), HomeTone::Muted};
}

HomeToned HomeSales::targetStatusLabel(const QString &status)
{
    if (status == u"exceeded")
        return {salesText("Exceeded"), HomeTone::Positive};
    if (status == u"hit")
        return {salesText("Reached"), HomeTone::Positive};
    if (status == u"partial")
        return {salesText("Partly reached"), HomeTone::Muted};
    if (status == u"qualified_out")
        return {salesText("Qualified out"), HomeTone::Muted};
    if (status == u"missed")
        return {salesText("Missed"), HomeTone::Caution};
    return {QString(), HomeTone::Muted};
}

QString HomeSales::goalDetailText(const SalesProgressLatestCall &call)
{
    // The goal line is added without a test; of() calls this only when the commitment is not
    // empty. With an end but no start the result has two lines.
    QStringList lines{salesText("Goal: ") + call.targetCommitment};
    if (!call.startPosition.isEmpty())
        lines.append(salesText("Started: ") + call.startPosition);
    if (!call.actualEndPosition.isEmpty())
        lines.append(salesText("Ended: ") + call.actualEndPosition);
    return lines.join(QLatin1Char('\n'));
}

double HomeSales::goalFractionFor(qint64 progressMadePct)
{
    // Clamped as an integer before the division: 45 gives 0.45, 130 gives 1.0 and -5 gives 0.
    return double(std::clamp<qint64>(progressMadePct, 0, 100)) / 100.0;
}

HomeSales HomeSales::of(const std::optional<SalesProgress> &progress)
{
    HomeSales card;
    // Also guards the dereference below, since it is true only when a progress record exists.
    if (!hasContentFor(progress))
        return card;
    const SalesProgress &p = *progress;
    card.hasContent = true;
    card.windowLabel = p.windowLabel;
    card.headline = p.headline;
    card.averageText = percent(p.averageProgressMadePct);
    card.badge = trendBadge(p.trendLabel, p.trendDeltaPct);
    card.goalsText = QString::number(p.targetHitCount) + QLatin1Char('/') + QString::number(p.callCount);
    card.bestText = percent(p.bestProgressPct);
    // A latest call without a commitment is treated like no latest call: showsGoal stays false and
    // the goal fields keep their defaults.
    if (p.latestCall && !p.latestCall->targetCommitment.isEmpty()) {
        const SalesProgressLatestCall &call = *p.latestCall;
        card.showsGoal = true;
        card.goalText = call.targetCommitment;
        card.status = targetStatusLabel(call.targetStatus);
        card.goalFraction = goalFractionFor(call.progressMadePct);
        // Takes the raw percentage, unlike the bar: at 130 the bar is full while the text says
        // "130%".
        card.goalPercentText = percent(call.progressMadePct);
        card.goalDetail = goalDetailText(call);
    }
    // With no points or a single one the chart keeps its default value.
    card.showsChart = p.points.size() >= 2;
    if (card.showsChart)
        card.chart = HomeChart::of(p.points);
    card.focus = p.currentFocus;
    return card;
}

} // namespace cadro::home
