/*
 * Derives the figures shown for meetings from their stored JSON. `analyse` counts lines, questions
 * and signals once and writes scores and a journey into the meeting, with the time from which they
 * may be shown. `listEntry` and `detail` shape a single meeting for an answer, and `home` sums up
 * many, passing only meetings whose analysis is ready to the performance, progress and skill
 * helpers. Those helpers take their windows from the front of the list, so meetings must come
 * newest first.
 */
#include "LocalService/MeetingFigures.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace cadro::local::MeetingFigures {

namespace {

// The windows count analysed meetings, not days.
constexpr int kPerformanceWindow = 5;
constexpr int kProgressWindow = 8;
constexpr int kSkillWindow = 10;
// Applied both to the average of a skill and to each single call in skillProfile.
constexpr qint64 kStrengthScore = 65;

// Rounds first, then keeps the score within 5 to 95, so that 105 becomes 95.
qint64 bounded(double value)
{
    return std::clamp<qint64>(qint64(std::lround(value)), 5, 95);
}

// Items that are not strings are skipped and do not use up the limit. A missing field reads as an
// empty array and gives an empty result.
QJsonArray textsOf(const QJsonValue &value, int limit)
{
    QJsonArray texts;
    for (const QJsonValue &item : value.toArray())
        if (item.isString() && texts.size() < limit)
            texts.append(item);
    return texts;
}

// Shares its limits of 30 and 60 with targetStatusFor, so that position and status agree: 42 is
// "Need confirmed" and "partial". Move them together.
QString endPositionFor(qint64 progress)
{
    if (progress >= 60)
        return QStringLiteral("Next step agreed");
    if (progress >= 30)
        return QStringLiteral("Need confirmed");
    return QStringLiteral("Early discovery");
}

QString targetStatusFor(qint64 progress)
{
    if (progress >= 80)
        return QStringLiteral("exceeded");
    if (progress >= 60)
        return QStringLiteral("hit");
    if (progress >= 30)
        return QStringLiteral("partial");
    return QStringLiteral("missed");
}

// A meeting without scores, or without this one, reads as 0.
qint64 score(const QJsonObject &meeting, const char *name)
{
    return meeting.value("scores").toObject().value(QLatin1StringView(name)).toInteger();
}

// No meetings average to 0, which keeps the division from running on an empty list.
double average(const QList<QJsonObject> &meetings, const std::function<qint64(const QJsonObject &)> &value)
{
    if (meetings.isEmpty())
        return 0;
    double sum = 0;
    for (const QJsonObject &meeting : meetings)
        sum += double(value(meeting));
    return sum / double(meetings.size());
}

qint64 progressOf(const QJsonObject &meeting)
{
    return meeting.value("journey").toObject().value("progress_made_pct").toInteger();
}

QJsonObject recentPerformance(const QList<QJsonObject> &analysed)
{
    const QList<QJsonObject> window = analysed.mid(0, kPerformanceWindow);
    // The five meetings before the window. With seven analysed meetings it holds two; with five or
    // fewer it is empty and no trend is given.
    const QList<QJsonObject> before = analysed.mid(kPerformanceWindow, kPerformanceWindow);
    QJsonObject metrics;
    for (const char *name : {"control", "confidence", "connection"}) {
        const auto scoreOf = [name](const QJsonObject &m) { return score(m, name); };
        QJsonObject entry{{"score", qint64(std::lround(average(window, scoreOf)))}};
        // The difference is taken before rounding, so it can differ from that of the rounded
        // scores: 60.4 against 57.6 gives 3, although they round to 60 and 58.
        if (!before.isEmpty())
            entry.insert("trend_delta_points",
                         qint64(std::lround(average(window, scoreOf) - average(before, scoreOf))));
        metrics.insert(QLatin1StringView(name), entry);
    }
    return {{"sample_size", window.size()}, {"window_size", kPerformanceWindow}, {"metrics", metrics}};
}

// Needs at least one meeting, because it reads the first of the window; `home` calls it only then.
QJsonObject salesProgress(const QList<QJsonObject> &analysed)
{
    const QList<QJsonObject> window = analysed.mid(0, kProgressWindow);
    const auto endedAt = [](const QJsonObject &m) {
        return m.value("journey").toObject().value("ended_at_pct").toInteger();
    };
    QJsonArray points;
    qint64 hits = 0;
    qint64 best = 0;
    // Walks backwards, so that the points run from the oldest call to the newest while the window
    // itself starts with the newest.
    for (auto it = window.crbegin(); it != window.crend(); ++it) {
        const QJsonObject journey = it->value("journey").toObject();
        const QDateTime started = QDateTime::fromString(it->value("started_at").toString(), Qt::ISODate);
        const QString status = journey.value("target_status").toString();
        const bool hit = status == u"hit" || status == u"exceeded";
        hits += hit ? 1 : 0;
        best = std::max(best, progressOf(*it));
        // Each point stands for one call, so its average is that call's own value and its count is
        // 1.
        points.append(QJsonObject{{"date", started.date().toString(Qt::ISODate)},
                                  {"label", started.toString(QStringLiteral("MMM d"))},
                                  {"value", progressOf(*it)},
                                  {"average_ended_at_pct", endedAt(*it)},
                                  {"call_count", 1},
                                  {"target_hit_count", hit ? 1 : 0},
                                  {"target_status", status}});
    }
    const QJsonObject latest = window.first().value("journey").toObject();
    // The latest call is measured against the mean of the others in the window, without itself. A
    // latest progress of 60 after 40 and 50 gives 60 - 45 = 15, which is "up"; changes of up to 2
    // points either way are "steady".
    const double others = average(window.mid(1), progressOf);
    const qint64 trend = window.size() > 1 ? qint64(std::lround(double(progressOf(window.first())) - others)) : 0;
    // A single call has nothing to compare with, so it is "new" with a trend of 0.
    const QString trendLabel = window.size() < 2 ? QStringLiteral("new")
                               : trend > 2       ? QStringLiteral("up")
                               : trend < -2      ? QStringLiteral("down")
                                                 : QStringLiteral("steady");
    const qint64 averageProgress = qint64(std::lround(average(window, progressOf)));
    return {{"headline", averageProgress >= 60 ? QStringLiteral("Your calls are moving deals forward")
                                               : QStringLiteral("Push each call toward a clear next step")},
            {"window_label", QStringLiteral("Last %1 calls").arg(window.size())},
            {"average_progress_made_pct", averageProgress},
            {"average_ended_at_pct", qint64(std::lround(average(window, endedAt)))},
            {"target_hit_count", hits},
            {"call_count", window.size()},
            {"current_focus", latest.value("missed_opportunities").toArray().first().toString()},
            {"trend_delta_pct", trend},
            {"trend_label", trendLabel},
            {"best_progress_pct", best},
            {"points", points},
            {"latest_call", QJsonObject{{"target_commitment", latest.value("target_commitment")},
                                        {"start_position", latest.value("start_position")},
                                        {"actual_end_position", latest.value("actual_end_position")},
                                        {"target_status", latest.value("target_status")},
                                        {"progress_made_pct", latest.value("progress_made_pct")}}}};
}

// The skills: each 3C score stands for one skill; a skill whose calls score high on
// average is a strength, otherwise a focus area.
QJsonObject skillProfile(const QList<QJsonObject> &analysed)
{
    const QList<QJsonObject> window = analysed.mid(0, kSkillWindow);
    struct Skill {
        const char *score;
        const char *category;
        const char *strongExample;
        const char *weakExample;
    };
    static constexpr Skill kSkills[] = {
        {"control", "FLOW_CONTROL", "You steered the call with clear questions.",
         "Lead with a question when the buyer drifts."},
        {"confidence", "EMOTIONAL_TONE", "You stated next steps without hedging.",
         "Say the next step plainly instead of asking permission."},
        {"connection", "ENGAGEMENT_QUALITY", "The buyer opened up about their team.",
         "Reflect the buyer's words back before moving on."},
    };
    QJsonArray strengths;
    QJsonArray focus;
    for (const Skill &skill : kSkills) {
        const auto scoreOf = [&skill](const QJsonObject &m) { return score(m, skill.score); };
        // Compares the unrounded average, so 64.8 is still a focus area.
        const bool strong = average(window, scoreOf) >= double(kStrengthScore);
        // Counts the calls that lie on the same side of the limit as the average. Scores of 80, 70
        // and 50 average 66.7, a strength, and two calls support it; for a focus area the calls
        // below 65 are counted.
        const qint64 calls = std::count_if(window.begin(), window.end(), [&](const QJsonObject &m) {
            return (scoreOf(m) >= kStrengthScore) == strong;
        });
        (strong ? strengths : focus)
            .append(QJsonObject{{"category", skill.category},
                                {"call_count", calls},
                                {"example", strong ? skill.strongExample : skill.weakExample}});
    }
    return {{"sample_size", window.size()}, {"window_size", kSkillWindow}, {"strengths", strengths},
            {"focus_areas", focus}};
}

} // namespace

// Works from the transcript, signals and summary already in the meeting, so those have to be
// complete first. A second run replaces the earlier scores and journey.
void analyse(QJsonObject &meeting, const QDateTime &readyAt)
{
    const QJsonArray transcript = meeting.value("transcript").toArray();
    const QJsonArray signalList = meeting.value("signals").toArray();
    const QJsonObject summary = meeting.value("summary").toObject();
    qint64 userLines = 0, buyerLines = 0, questions = 0, userWords = 0;
    for (const QJsonValue &line : transcript) {
        const QString text = line.toObject().value("text").toString();
        // Speaker 0 is the user and any other number the buyer. A line without a number there
        // reads as 0 and counts as the user's.
        if (line.toObject().value("speaker").toInteger() == 0) {
            ++userLines;
            userWords += text.split(u' ', Qt::SkipEmptyParts).size();
            // Counts lines that contain a question mark, so two questions in one line add one.
            questions += text.contains(u'?') ? 1 : 0;
        } else {
            ++buyerLines;
        }
    }
    const double wordsPerLine = userLines ? double(userWords) / double(userLines) : 0;
    // For example, 4 user lines with 40 words and 2 questions, 3 buyer lines and 2 signals give
    // control 35 + 20 = 55, confidence 35 + 30 = 65 and connection 35 + 18 + 6 = 59. Signals
    // beyond the fifth no longer raise connection.
    meeting.insert("scores", QJsonObject{{"control", bounded(35 + 10.0 * double(questions))},
                                         {"confidence", bounded(35 + 3.0 * wordsPerLine)},
                                         {"connection", bounded(35 + 6.0 * double(buyerLines)
                                                                + 3.0 * double(std::min<qsizetype>(signalList.size(), 5)))}});

    // Six points for each question line, buyer line and signal: 2 + 3 + 2 gives 42. Sixteen of
    // them come to 96 and meet the cap of 95.
    const qint64 progress = std::clamp<qint64>(6 * (questions + buyerLines + qint64(signalList.size())), 0, 95);
    const QDateTime started = QDateTime::fromString(meeting.value("started_at").toString(), Qt::ISODate);
    QJsonArray points;
    qint64 step = 0;
    for (const QJsonValue &value : signalList) {
        const QJsonObject signal = value.toObject();
        const QDateTime shown = QDateTime::fromString(signal.value("created_at").toString(), Qt::ISODate);
        ++step;
        // Spreads the progress evenly over the signals, so the last point lands on the total: 42
        // over two signals gives 21 and 42. The impact follows from the position alone, running 2,
        // 3, 1 and round again. An unreadable time puts the offset at 0.
        points.append(QJsonObject{{"label", signal.value("context")},
                                  {"reason", signal.value("suggestion")},
                                  {"progress_pct", progress * step / std::max<qint64>(1, signalList.size())},
                                  {"impact", 1 + step % 3},
                                  {"offset_ms", started.isValid() && shown.isValid() ? started.msecsTo(shown) : 0}});
    }
    // At most one decision and then two next steps. The remark about open questions stands in only
    // when the summary offers neither.
    QJsonArray strong = textsOf(summary.value("decisions"), 1);
    for (const QJsonValue &step : textsOf(summary.value("next_steps"), 2))
        strong.append(step);
    if (strong.isEmpty() && questions > 0)
        strong.append(QStringLiteral("Asked open questions"));
    // Every mode other than "coldcalling", a missing one included, gets the sales target.
    const bool sales = meeting.value("mode").toString() != u"coldcalling";
    // The end position sits 15 points above the progress made, up to 100: 42 ends at 57, 90 at
    // 100.
    meeting.insert("journey", QJsonObject{{"headline", QStringLiteral("From first contact to %1")
                                                           .arg(endPositionFor(progress).toLower())},
                                          {"progress_made_pct", progress},
                                          {"ended_at_pct", std::min<qint64>(100, 15 + progress)},
                                          {"start_position", QStringLiteral("First contact")},
                                          {"actual_end_position", endPositionFor(progress)},
                                          {"target_commitment", sales ? QStringLiteral("Agree a next step")
                                                                      : QStringLiteral("Book a meeting")},
                                          {"target_status", targetStatusFor(progress)},
                                          {"strong_moves", strong},
                                          {"missed_opportunities", textsOf(summary.value("open_questions"), 2)},
                                          {"points", points}});
    // isAnalysed parses this text with the same format, so the two must change together.
    meeting.insert("analysis_ready_at", readyAt.toString(Qt::ISODateWithMs));
}

// The journey is stored as soon as `analyse` has run, but counts as ready only once `now` reaches
// the stored time. Until then `detail` leaves it out and `home` reports "pending".
bool isAnalysed(const QJsonObject &meeting, const QDateTime &now)
{
    if (!meeting.contains("journey"))
        return false;
    return QDateTime::fromString(meeting.value("analysis_ready_at").toString(), Qt::ISODateWithMs) <= now;
}

// Copies only the keys that are present, so a meeting still running has no `ended_at` in its
// entry. Scores and journey are left out, which keeps an analysis that is not ready from showing
// here.
QJsonObject listEntry(const QJsonObject &meeting)
{
    QJsonObject entry;
    for (const char *key : {"id", "mode", "title", "started_at", "ended_at", "duration_seconds", "summary"})
        if (meeting.contains(QLatin1StringView(key)))
            entry.insert(QLatin1StringView(key), meeting.value(QLatin1StringView(key)));
    entry.insert("signal_count", meeting.value("signals").toArray().size());
    return entry;
}

QJsonObject detail(const QJsonObject &meeting, const QDateTime &now)
{
    QJsonObject page = listEntry(meeting);
    page.insert("transcript", meeting.value("transcript").toArray());
    page.insert("signals", meeting.value("signals").toArray());
    // The call feedback given on the page, so that a later look shows what was kept.
    if (meeting.contains("feedback"))
        page.insert("feedback", meeting.value("feedback"));
    if (isAnalysed(meeting, now))
        page.insert("journey_analytics", meeting.value("journey"));
    return page;
}

QJsonObject home(const QList<QJsonObject> &meetings, const QJsonArray &templates, const QDateTime &now)
{
    QList<QJsonObject> ended;
    QList<QJsonObject> analysed;
    qint64 rated = 0;
    for (const QJsonObject &meeting : meetings) {
        // A meeting that has not ended is passed over altogether: it adds neither to the session
        // count nor to the rated suggestions.
        if (!meeting.contains("ended_at"))
            continue;
        ended.append(meeting);
        if (isAnalysed(meeting, now))
            analysed.append(meeting);
        for (const QJsonValue &signal : meeting.value("signals").toArray())
            rated += signal.toObject().value("vote").isString() ? 1 : 0;
    }
    QJsonObject answer{{"saved_setups", templates}, {"session_count", ended.size()}, {"suggestions_rated", rated}};
    // Returns before `first()` is called, which needs a non-empty list.
    if (ended.isEmpty()) {
        answer.insert("last_session_reviewed", false);
        return answer;
    }
    // The latest ended meeting may still be pending while earlier ones are analysed; the sections
    // below then show figures from those earlier ones.
    const QJsonObject &latest = ended.first();
    answer.insert("latest_session", listEntry(latest));
    answer.insert("last_session_reviewed", latest.value("reviewed").toBool());
    answer.insert("recent_performance_analysis",
                  QJsonObject{{"status", isAnalysed(latest, now) ? "ready" : "pending"},
                              {"session_id", latest.value("id")}});
    if (!analysed.isEmpty()) {
        answer.insert("recent_performance", recentPerformance(analysed));
        answer.insert("sales_progress", salesProgress(analysed));
        answer.insert("skill_profile", skillProfile(analysed));
    }
    return answer;
}

} // namespace cadro::local::MeetingFigures
