// The home page's rules as tables: "now", the zone and the user are inputs.
#include "Cadro/home/HomeChart.h"
#include "Cadro/home/HomeModel.h"
#include "Cadro/home/HomeSales.h"
#include "Cadro/home/HomeSkills.h"
#include "Cadro/home/HomeThreeC.h"
#include "Cadro/home/HomeWeekStats.h"
#include "Cadro/home/WeightedColumns.h"
#include "CadroCore/api/AuthRecords.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

#include <limits>

using namespace cadro;
using namespace cadro::home;

namespace {

// The extremes of qint64 go into the rules below to show that sums, negations and roundings
// neither wrap nor overflow.
constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();

// A named zone keeps the results independent of the machine's own zone and brings the summer time
// change that the week tests need.
const QTimeZone kBerlin("Europe/Berlin");

QDateTime berlin(int y, int mo, int d, int h, int mi = 0, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), kBerlin);
}

// Sets just the fields that the weekly figures are checked on; the rest keep their defaults. A
// null start stands for a meeting with no start time.
SessionSummary meeting(std::optional<QDateTime> start, qint64 seconds = 0, qint64 signalCount = 0)
{
    SessionSummary s;
    s.startedAt = start;
    s.durationSeconds = seconds;
    s.signalCount = signalCount;
    return s;
}

User user(QString name, QString email)
{
    User u;
    u.name = std::move(name);
    u.email = std::move(email);
    return u;
}

// --- Greeting -----------------------------------------------------------------------------------

TEST(HomeGreeting, BandsTurnOnTheHourInTheUsersZone)
{
    // The rows sit in pairs on either side of each turn, at 5:00, 12:00 and 18:00. Evening runs
    // across midnight, so 0:00 and 4:59 still belong to it.
    const struct {
        int hour, minute;
        const char *band;
    } cases[] = {
        {0, 0, "Good evening"},    {4, 59, "Good evening"},    {5, 0, "Good morning"},  {11, 59, "Good morning"},
        {12, 0, "Good afternoon"}, {17, 59, "Good afternoon"}, {18, 0, "Good evening"}, {23, 59, "Good evening"},
    };
    for (const auto &c : cases) {
        const QDateTime now = berlin(2026, 3, 4, c.hour, c.minute);
        // Without a name the greeting is the band alone, with no comma left behind.
        EXPECT_EQ(HomeModel::greetingFor(now, kBerlin, std::nullopt), c.band) << c.hour << ":" << c.minute;
        // The same instant elsewhere reads that zone's hour.
        EXPECT_EQ(HomeModel::greetingFor(now.toUTC(), kBerlin, QStringLiteral("Ann")),
                  QString::fromUtf8(c.band) + ", Ann");
    }
    // Noon in Berlin is 11:00 UTC in early March, which is 6:00 in New York. The zone argument
    // decides the band, not the zone carried by the date.
    EXPECT_EQ(HomeModel::greetingFor(berlin(2026, 3, 4, 12), QTimeZone("America/New_York"), std::nullopt),
              "Good morning");
}

TEST(HomeGreeting, FirstNameFromTheNameElseTheAddress)
{
    const struct {
        std::optional<User> user;
        std::optional<QString> name;
    } cases[] = {
        {std::nullopt, std::nullopt},
        {user("  Ann  Lee", "x@y.z"), "Ann"},
        {user("Ann", ""), "Ann"},
        {user("", "ann.lee@example.com"), "ann.lee"},
        {user("", "@@ann@example.com"), "ann"},
        {user("", "no-at-sign"), "no-at-sign"},
        {user("   ", ""), std::nullopt},
        {user("", ""), std::nullopt},
        // Only the space separates: a tab stays in the name.
        {user("\tAnn Lee", ""), "\tAnn"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(HomeModel::firstNameOf(c.user), c.name) << (c.user ? c.user->name.toStdString() : "nobody");
}

// --- Weekly activity ----------------------------------------------------------------------------

TEST(HomeWeek, StartsOnMondayAtMidnightInTheZone)
{
    // Sunday evening: the week began six days earlier.
    const QDateTime sunday = berlin(2026, 3, 8, 21, 30);
    EXPECT_EQ(HomeWeekStats::weekStart(sunday, kBerlin), berlin(2026, 3, 2, 0));
    // Monday's midnight belongs to the week it opens, so it maps to itself.
    EXPECT_EQ(HomeWeekStats::weekStart(berlin(2026, 3, 2, 0), kBerlin), berlin(2026, 3, 2, 0));
    // A UTC instant late on Sunday is already Monday in Berlin.
    EXPECT_EQ(HomeWeekStats::weekStart(QDateTime(QDate(2026, 3, 8), QTime(23, 30), QTimeZone::utc()), kBerlin),
              berlin(2026, 3, 9, 0));
    // The week of the change to summer time (Sunday 29 March 2026): Monday's midnight is
    // still winter time, 23:00 UTC the day before.
    const QDateTime start = HomeWeekStats::weekStart(berlin(2026, 3, 29, 20), kBerlin);
    // The start must be found by calendar date, not by subtracting elapsed hours. Sunday 20:00 is
    // summer time, 18:00 UTC; going back 6 days and 20 hours would give 22:00 UTC on the 22nd, an
    // hour before Monday begins in Berlin.
    EXPECT_EQ(start.toUTC(), QDateTime(QDate(2026, 3, 22), QTime(23, 0), QTimeZone::utc()));
    // A zone that skips midnight itself starts the day at its first valid time.
    const QTimeZone santiago("America/Santiago");
    const QDateTime skipped = HomeWeekStats::weekStart(QDateTime(QDate(2026, 9, 9), QTime(12, 0), santiago), santiago);
    EXPECT_TRUE(skipped.isValid());
    EXPECT_EQ(skipped.toTimeZone(santiago).date(), QDate(2026, 9, 7));
}

TEST(HomeWeek, CountsTheWeeksMeetings)
{
    const QDateTime sunday = berlin(2026, 3, 8, 21, 30);
    const QList<SessionSummary> list{
        meeting(berlin(2026, 3, 2, 0), 25 * 60, 3),     // Monday 00:00: counts
        meeting(berlin(2026, 3, 1, 23, 59), 600, 9),    // the Sunday before: does not
        meeting(std::nullopt, 600, 9),                  // no start: does not
        meeting(berlin(2026, 3, 6, 10), 35 * 60, 2),    // counts
        meeting(berlin(2026, 3, 20, 10), 0, 1),         // after now: still counts
    };
    // Three meetings count: 25 + 35 + 0 minutes make the hour, and 3 + 2 + 1 the six suggestions.
    // The week has an inclusive lower bound and no upper one. Without personalization the helpful
    // figure has no value, which the text shows as a dash.
    const HomeWeekStats stats = HomeWeekStats::compute(list, std::nullopt, sunday, kBerlin);
    EXPECT_EQ(stats.calls, 3);
    EXPECT_EQ(stats.talkSeconds, 60 * 60);
    EXPECT_EQ(stats.suggestions, 6);
    EXPECT_EQ(stats.helpfulPct, std::nullopt);
    EXPECT_EQ(stats.callsText(), "3");
    EXPECT_EQ(stats.talkTimeText(), "1h 00m");
    EXPECT_EQ(stats.suggestionsText(), "6");
    EXPECT_EQ(stats.helpfulText(), "\u2013");
}

TEST(HomeWeek, MissingFiguresShowADashAndEmptyOnesZero)
{
    const QDateTime now = berlin(2026, 3, 8, 12);
    // A null list means the meetings are not known, which must look different from a known week
    // without meetings.
    const HomeWeekStats none = HomeWeekStats::compute(std::nullopt, std::nullopt, now, kBerlin);
    for (const QString &text : {none.callsText(), none.talkTimeText(), none.suggestionsText(), none.helpfulText()})
        EXPECT_EQ(text, "\u2013");

    // An empty list is a real answer and reads as zeros. The helpful rate still shows a dash,
    // because nought likes and nought rejects have no ratio.
    const HomeWeekStats empty = HomeWeekStats::compute(QList<SessionSummary>{}, Personalization{0, 0, "New"}, now, kBerlin);
    EXPECT_EQ(empty.callsText(), "0");
    EXPECT_EQ(empty.talkTimeText(), "0m");
    EXPECT_EQ(empty.suggestionsText(), "0");
    EXPECT_EQ(empty.helpfulText(), "\u2013");
}

TEST(HomeWeek, HelpfulRateRoundsHalvesAwayFromZero)
{
    // The share is likes over likes plus rejects: 1 and 7 give 12.5, which rounds to 13. A total
    // that is zero or negative has no percentage. For kMin and -1 a wrapped 64-bit sum would come
    // out positive and pass that test, so the total must be formed in a wider range.
    const struct {
        qint64 likes, rejects;
        std::optional<qint64> pct;
    } cases[] = {
        {3, 1, 75}, {1, 2, 33}, {0, 5, 0}, {2, 1, 67}, {1, 7, 13}, {0, 0, std::nullopt}, {-3, 1, std::nullopt},
        // Sums beyond the 64-bit range keep their true ratio.
        {kMax, kMax, 50}, {kMax, 1, 100}, {kMin, -1, std::nullopt}, {kMax, kMin, std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(HomeWeekStats::helpfulPercent(c.likes, c.rejects), c.pct) << c.likes << " of " << c.rejects;
}

TEST(HomeWeek, TalkTime)
{
    // Seconds are rounded to whole minutes before the hours are split off, with 30 s going up. So
    // 59 min 30 s becomes 60 minutes and then "1h 00m", never "60m". Minutes are padded to two
    // digits only after an hour figure. Adding 30 to kMax before dividing would overflow.
    const struct {
        qint64 seconds;
        const char *text;
    } cases[] = {
        {0, "0m"},          {29, "0m"},          {30, "1m"},         {59 * 60 + 29, "59m"},
        {59 * 60 + 30, "1h 00m"}, {3 * 3600 + 5 * 60, "3h 05m"}, {36000, "10h 00m"},
        {kMax, "2562047788015215h 30m"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(HomeWeekStats::talkTime(c.seconds), c.text) << c.seconds;
    // A negative total (a hostile server) reads as negative minutes.
    EXPECT_EQ(HomeWeekStats::talkTime(-90), "-2m");
    // Negative totals stay in minutes, however large, with no hours split off. Halves round away
    // from zero here too, which is why -90 s above is -2 and not -1. kMin has no positive
    // counterpart in qint64, so it can't simply be negated.
    EXPECT_EQ(HomeWeekStats::talkTime(kMin), "-153722867280912930m");
}

TEST(HomeWeek, SumsDoNotWrap)
{
    const QDateTime now = berlin(2026, 3, 8, 12);
    // Two meetings of kMax each would wrap to -2 in plain 64-bit addition. The totals stop at kMax
    // instead.
    const QList<SessionSummary> list{meeting(now, kMax, kMax), meeting(now, kMax, kMax)};
    const HomeWeekStats stats = HomeWeekStats::compute(list, std::nullopt, now, kBerlin);
    EXPECT_EQ(stats.talkSeconds, kMax);
    EXPECT_EQ(stats.suggestions, kMax);
}

// --- 3C card --------------------------------------------------------------------------------

TEST(HomeThreeCCard, AnalysisMessageForEveryStatus)
{
    const QString first = "Complete your first call to unlock your 3C average";
    const auto analysis = [](const char *status) { return std::optional(RecentPerformanceAnalysis{status, {}}); };
    // Without an analysis the message hangs on hasPerformance alone. A given status speaks for
    // itself: "not_started" asks for a first call although there is performance, and "ready" is
    // silent although there is none. Matching is case-sensitive, and a status that is not known,
    // "Ready" and the empty one included, reads as unavailable.
    const struct {
        std::optional<RecentPerformanceAnalysis> analysis;
        bool hasPerformance;
        std::optional<QString> message;
    } cases[] = {
        {std::nullopt, true, std::nullopt},
        {std::nullopt, false, first},
        {analysis("not_started"), true, first},
        {analysis("pending"), true, "Updating your 3C\u2026"},
        {analysis("ready"), false, std::nullopt},
        {analysis("insufficient_evidence"), true, "Your latest call did not contain enough evidence to score the 3Cs."},
        {analysis("failed"), true, "We couldn't finish analyzing your latest call. Try refreshing."},
        {analysis("unavailable"), true, "Analytics for your latest call are unavailable."},
        {analysis("Ready"), true, "Analytics for your latest call are unavailable."},
        {analysis(""), false, "Analytics for your latest call are unavailable."},
    };
    for (const auto &c : cases)
        EXPECT_EQ(HomeThreeC::analysisMessage(c.analysis, c.hasPerformance), c.message)
            << (c.analysis ? c.analysis->status.toStdString() : "none");
}

TEST(HomeThreeCCard, TrendTextsAndTones)
{
    // No change and no figure look the same, a faint dash. A fall uses the true minus sign U+2212,
    // not a hyphen. The size of kMin is one more than kMax, so the digits can't come from negating
    // it as a qint64.
    const struct {
        std::optional<qint64> delta;
        const char *text;
        HomeTone::Value tone;
    } cases[] = {
        {std::nullopt, "\u2013", HomeTone::Faint},
        {0, "\u2013", HomeTone::Faint},
        {3, "\u2191 +3", HomeTone::Positive},
        {12, "\u2191 +12", HomeTone::Positive},
        {-7, "\u2193 \u22127", HomeTone::Caution},
        {kMax, "\u2191 +9223372036854775807", HomeTone::Positive},
        {kMin, "\u2193 \u22129223372036854775808", HomeTone::Caution},
    };
    for (const auto &c : cases)
        EXPECT_EQ(HomeThreeC::trend(c.delta), (HomeToned{QString::fromUtf8(c.text), c.tone}));
}

TEST(HomeThreeCCard, TrendColumnIsSharedByTheRows)
{
    RecentPerformance p;
    EXPECT_FALSE(HomeThreeC::showsTrendFor(p));
    // A delta of zero does not open the column, since it would hold nothing but dashes. One
    // non-zero delta in any row is enough.
    p.control.trendDeltaPoints = 0;
    EXPECT_FALSE(HomeThreeC::showsTrendFor(p));
    p.connection.trendDeltaPoints = 2;
    EXPECT_TRUE(HomeThreeC::showsTrendFor(p));

    const HomeThreeC card = HomeThreeC::of(p, std::nullopt);
    ASSERT_EQ(card.rows.size(), 3);
    EXPECT_TRUE(card.showsTrend);
    EXPECT_EQ(card.rows[0].name, "Control");
    // Control has no change of its own, but once Connection opens the column its row fills the
    // place with a dash, which keeps the rows aligned.
    EXPECT_EQ(card.rows[0].trend.text, "\u2013");
    EXPECT_EQ(card.rows[2].trend.text, "\u2191 +2");
    EXPECT_FALSE(card.hasMessage);
}

TEST(HomeThreeCCard, RowsBarsAndAverageLine)
{
    // The fraction is the score over 100 and is not capped here, so 120 gives 1.2 and whoever
    // draws the bar has to allow for it. The fill turns fully opaque at exactly 80; 79 is still at
    // 0.65.
    const struct {
        qint64 score;
        double fraction, opacity;
        const char *text;
    } cases[] = {{0, 0, 0.65, "0%"}, {79, 0.79, 0.65, "79%"}, {80, 0.8, 1.0, "80%"}, {120, 1.2, 1.0, "120%"}};
    for (const auto &c : cases) {
        const HomeThreeCRow row = HomeThreeC::row("Control", ThreeCScore{c.score, std::nullopt});
        EXPECT_DOUBLE_EQ(row.fraction, c.fraction);
        EXPECT_DOUBLE_EQ(row.fillOpacity, c.opacity);
        EXPECT_EQ(row.scoreText, c.text);
    }
    RecentPerformance one;
    one.sampleSize = 1;
    // Only the number varies in this line; the noun stays plural for one call.
    EXPECT_EQ(HomeThreeC::of(one, std::nullopt).averageText, "Average of your last 1 calls");

    // The message does not depend on having scores: with no performance the card has no rows but
    // still says that it is updating.
    const HomeThreeC pending = HomeThreeC::of(std::nullopt, RecentPerformanceAnalysis{"pending", {}});
    EXPECT_TRUE(pending.rows.isEmpty());
    EXPECT_TRUE(pending.isPending);
    EXPECT_EQ(pending.message, "Updating your 3C\u2026");
    // The reverse case: a failed analysis leaves the earlier scores in place and adds its message
    // to them.
    const HomeThreeC failed = HomeThreeC::of(one, RecentPerformanceAnalysis{"failed", {}});
    EXPECT_EQ(failed.rows.size(), 3);
    EXPECT_TRUE(failed.hasMessage);
    EXPECT_FALSE(failed.isPending);
}

// --- Skills card ----------------------------------------------------------------------------

TEST(HomeSkillsCard, SkillLabels)
{
    // Known codes match whole and in upper case, so "flow_control" and "BUYER_AGENCY_X" go to the
    // general rule. That rule turns each underscore into a space, raises the first character of a
    // word and lowers the rest. Double underscores keep both spaces, a tab also starts a word, and
    // "3C" becomes "3c" because its first character is a digit.
    const struct {
        const char *code, *label;
    } cases[] = {
        {"ENGAGEMENT_QUALITY", "Engagement"},
        {"FLOW_CONTROL", "Call flow"},
        {"DETAIL_CAPTURE", "Detail capture"},
        {"EMOTIONAL_TONE", "Tone"},
        {"BUYER_AGENCY", "Buyer agency"},
        {"COMMITMENT_ADVANCEMENT", "Advancing commitment"},
        {"flow_control", "Flow Control"},
        {"OBJECTION_HANDLING", "Objection Handling"},
        {"BUYER_AGENCY_X", "Buyer Agency X"},
        {"PRICE_OBJECTION", "Price Objection"},
        {"next_steps", "Next Steps"},
        {"3C_SCORE", "3c Score"},
        {"", ""},
        {"Tone", "Tone"},
        {"a__b\tc", "A  B\tC"},
        {"\xC3\xA9LAN_\xF0\x9D\x90\x80X", "\xC3\x89lan \xF0\x9D\x90\x80x"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(HomeSkills::skillLabel(QString::fromUtf8(c.code)), QString::fromUtf8(c.label)) << c.code;
}

TEST(HomeSkillsCard, PeriodLabelAndItems)
{
    // Exactly one call has its own wording. Zero and negative counts are printed as they come,
    // without a special case.
    EXPECT_EQ(HomeSkills::periodLabelFor(1), "Latest call");
    EXPECT_EQ(HomeSkills::periodLabelFor(2), "Last 2 calls");
    EXPECT_EQ(HomeSkills::periodLabelFor(0), "Last 0 calls");
    EXPECT_EQ(HomeSkills::periodLabelFor(kMin), "Last -9223372036854775808 calls");

    SkillProfile profile;
    // The sample size is the total in each item's count, so 4 with a sample of 10 reads "4 of 10".
    // It belongs to the profile, not to the single skill.
    profile.sampleSize = 10;
    profile.strengths = {{"FLOW_CONTROL", 4, "Kept the agenda"}, {"X", 1, ""}};
    const HomeSkills skills = HomeSkills::of(profile);
    ASSERT_EQ(skills.strengths.size(), 2);
    EXPECT_EQ(skills.strengths[0].label, "Call flow");
    EXPECT_EQ(skills.strengths[0].countText, "4 of 10");
    EXPECT_EQ(skills.strengths[0].example, "Kept the agenda");
    EXPECT_TRUE(skills.strengths[1].example.isEmpty());
    EXPECT_TRUE(skills.focusAreas.isEmpty());
}

// --- Sales card -----------------------------------------------------------------------------

TEST(HomeSalesCard, TrendBadge)
{
    // The label alone chooses arrow and tone; the delta gives only its size. "up" with -4
    // therefore still points up and reads "4 pts". "steady" ignores the number, and a label that
    // is not known, wrong case included, falls back to "New". For kMin the size is beyond qint64
    // and has to be worked out in a wider or unsigned type.
    const struct {
        const char *label;
        qint64 delta;
        const char *text;
        HomeTone::Value tone;
    } cases[] = {
        {"up", -4, "\u2191 4 pts", HomeTone::Positive},
        {"up", 4, "\u2191 4 pts", HomeTone::Positive},
        {"down", 6, "\u2193 6 pts", HomeTone::Caution},
        {"down", kMin, "\u2193 9223372036854775808 pts", HomeTone::Caution},
        {"steady", 9, "Steady", HomeTone::Muted},
        {"new", 3, "New", HomeTone::Muted},
        {"Up", 3, "New", HomeTone::Muted},
        {"", 0, "New", HomeTone::Muted},
    };
    for (const auto &c : cases)
        EXPECT_EQ(HomeSales::trendBadge(c.label, c.delta), (HomeToned{QString::fromUtf8(c.text), c.tone})) << c.label;
}

TEST(HomeSalesCard, TargetStatusLabel)
{
    // Statuses are matched case-sensitively. One that is not known gives an empty text in the
    // muted tone, so nothing is shown rather than the raw code.
    const struct {
        const char *status, *text;
        HomeTone::Value tone;
    } cases[] = {
        {"exceeded", "Exceeded", HomeTone::Positive}, {"hit", "Reached", HomeTone::Positive},
        {"partial", "Partly reached", HomeTone::Muted}, {"qualified_out", "Qualified out", HomeTone::Muted},
        {"missed", "Missed", HomeTone::Caution},       {"", "", HomeTone::Muted},
        {"Hit", "", HomeTone::Muted},
    };
    for (const auto &c : cases)
        EXPECT_EQ(HomeSales::targetStatusLabel(c.status), (HomeToned{c.text, c.tone})) << c.status;
}

TEST(HomeSalesCard, GoalDetailAndBar)
{
    // The goal line comes first, and the start and end lines are added in that order only when
    // they have text. An empty part leaves no blank line.
    EXPECT_EQ(HomeSales::goalDetailText({"Book a demo", "", "", "hit", 0}), "Goal: Book a demo");
    EXPECT_EQ(HomeSales::goalDetailText({"Book a demo", "", "Demo booked", "hit", 0}),
              "Goal: Book a demo\nEnded: Demo booked");
    EXPECT_EQ(HomeSales::goalDetailText({"Book a demo", "Cold", "Demo booked", "hit", 0}),
              "Goal: Book a demo\nStarted: Cold\nEnded: Demo booked");

    // Unlike the 3C rows, this bar is held between 0 and 1, so progress over 100 fills it and
    // negative progress leaves it empty.
    const struct {
        qint64 pct;
        double fraction;
    } bars[] = {{130, 1.0}, {-10, 0.0}, {50, 0.5}, {kMin, 0.0}, {kMax, 1.0}};
    for (const auto &b : bars)
        EXPECT_DOUBLE_EQ(HomeSales::goalFractionFor(b.pct), b.fraction) << b.pct;
}

TEST(HomeSalesCard, ContentGateAndPieces)
{
    EXPECT_FALSE(HomeSales::of(std::nullopt).hasContent);
    SalesProgress p;
    p.windowLabel = "Last 5 calls";
    p.headline = "Moving";
    p.points = {SalesProgressPoint{}, SalesProgressPoint{}};
    // No calls closes the whole card: the label and the two points set above are left out of the
    // result, not just hidden by a flag.
    p.callCount = 0;
    const HomeSales empty = HomeSales::of(p);
    EXPECT_FALSE(empty.hasContent);
    EXPECT_TRUE(empty.windowLabel.isEmpty());
    EXPECT_FALSE(empty.showsChart);

    p.callCount = 5;
    // More hits than calls is passed on as "7/5"; the card does not correct the service's figures.
    p.targetHitCount = 7;
    p.averageProgressMadePct = 57;
    p.bestProgressPct = -3;
    p.trendLabel = "up";
    p.trendDeltaPct = -4;
    // The latest call has a status and a percentage but no goal text, and without that text the
    // goal block stays off. Filling it in below is what turns the block on.
    p.latestCall = SalesProgressLatestCall{"", "", "", "hit", 50};
    p.currentFocus = "   ";
    HomeSales card = HomeSales::of(p);
    EXPECT_TRUE(card.hasContent);
    EXPECT_EQ(card.windowLabel, "Last 5 calls");
    EXPECT_EQ(card.averageText, "57%");
    EXPECT_EQ(card.goalsText, "7/5");
    EXPECT_EQ(card.bestText, "-3%");
    EXPECT_EQ(card.badge.text, "\u2191 4 pts");
    EXPECT_FALSE(card.showsGoal); // no goal text
    EXPECT_TRUE(card.showsChart);
    EXPECT_EQ(card.focus, "   "); // not trimmed

    p.latestCall->targetCommitment = "Book a demo";
    // The text and the bar treat a negative figure differently: the text shows -10% as it is,
    // while the bar stops at 0.
    p.latestCall->progressMadePct = -10;
    // Two points are the least a line needs, so taking one away switches the chart off while the
    // rest of the card stays.
    p.points.removeLast();
    card = HomeSales::of(p);
    EXPECT_TRUE(card.showsGoal);
    EXPECT_EQ(card.status.text, "Reached");
    EXPECT_EQ(card.goalPercentText, "-10%");
    EXPECT_DOUBLE_EQ(card.goalFraction, 0.0);
    EXPECT_FALSE(card.showsChart); // one point
}

// --- Chart and columns ------------------------------------------------------------------------

QList<SalesProgressPoint> pointsOf(std::initializer_list<qint64> values)
{
    QList<SalesProgressPoint> points;
    int i = 0;
    for (qint64 v : values) {
        SalesProgressPoint p;
        p.value = v;
        // Labels carry the position, p0, p1 and so on, so a test can tell which points were picked
        // for the label row.
        p.label = QStringLiteral("p%1").arg(i++);
        points.append(p);
    }
    return points;
}

TEST(HomeSalesChart, DomainTop)
{
    // The rows fit one rule: the highest value plus 10, rounded up to a ten and held between 40
    // and 100. So 31 gives 41 and then 50, 80 gives exactly 90, and 81 goes on to 100. No points,
    // or only negative ones, give 40. Adding 10 to kMax would overflow, so large values must be
    // limited before the sum.
    const struct {
        std::initializer_list<qint64> values;
        qint64 top;
    } cases[] = {
        {{}, 40},      {{0}, 40},     {{25}, 40},   {{31}, 50},        {{72}, 90},         {{80}, 90},
        {{81}, 100},   {{95}, 100},   {{120}, 100}, {{20, 35}, 50},    {{-50, -10}, 40},   {{kMax}, 100},
        {{kMin}, 40},  {{kMin, kMax}, 100},
    };
    for (const auto &c : cases)
        EXPECT_EQ(HomeChart::domainTop(pointsOf(c.values)), c.top);
}

TEST(HomeSalesChart, LabelRow)
{
    // The picks are the first point, the one at count / 2 and the last: four points give 0, 2 and
    // 3. The middle appears from three points on. A single point is both first and last, so it is
    // listed twice.
    const struct {
        qsizetype count;
        QList<qsizetype> indices;
    } cases[] = {{0, {}}, {1, {0, 0}}, {2, {0, 1}}, {3, {0, 1, 2}}, {4, {0, 2, 3}}, {5, {0, 2, 4}}};
    for (const auto &c : cases)
        EXPECT_EQ(HomeChart::labelIndices(c.count), c.indices) << c.count;

    // Without points there are no indices, yet the row still holds two empty labels, so code that
    // lays it out finds a first and a last entry.
    EXPECT_EQ(HomeChart::of({}).labels, QStringList({"", ""}));
    EXPECT_EQ(HomeChart::of(pointsOf({20, 35})).labels, QStringList({"p0", "p1"}));

    QList<SalesProgressPoint> points = pointsOf({20, 35, 120});
    points[1].targetStatus = "exceeded";
    points[2].targetStatus = "Hit";
    const HomeChart chart = HomeChart::of(points);
    EXPECT_EQ(chart.top, 100);
    ASSERT_EQ(chart.points.size(), 3);
    // The points are spread evenly, so the second of three is at 1 / 2. The height is the value
    // over the top, 35 / 100. The flag follows the target status: "exceeded" sets it, while "Hit"
    // with a capital does not.
    EXPECT_EQ(chart.points[1], (HomeChartPoint{0.5, 0.35, true}));
    EXPECT_EQ(chart.points[2], (HomeChartPoint{1.0, 1.0, false})); // above the top: at the top
}

TEST(HomeWeightedColumns, ColumnWidths)
{
    const QList<double> card{30, 16, 16};
    // The gaps come off first: 320 - 2 * 12 leaves 296 to share by weight. The weights add up to
    // 62, so 30 gets 296 * 30 / 62 = 143.226 and each 16 gets 76.387.
    QList<double> widths = WeightedColumns::columnWidths(card, 12, 3, 320);
    ASSERT_EQ(widths.size(), 3);
    EXPECT_NEAR(widths[0], 143.226, 0.001);
    EXPECT_NEAR(widths[1], 76.387, 0.001);
    EXPECT_NEAR(widths[2], 76.387, 0.001);
    // The offsets of the Part's example: 0, about 155.23 and about 243.61.
    EXPECT_NEAR(widths[0] + 12, 155.226, 0.001);
    // A column starts after the widths before it and one gap for each of them, here two widths and
    // 24.
    EXPECT_NEAR(widths[0] + widths[1] + 24, 243.613, 0.001);

    // A missing weight is 1; an extra one is ignored, and the spacing counts once.
    widths = WeightedColumns::columnWidths(card, 12, 4, 62 + 1 + 36);
    // The total is chosen so that each width equals its weight: four columns have three gaps, 36,
    // and the remaining 63 matches 62 plus the weight of 1 that fills in for the missing one.
    EXPECT_NEAR(widths[3], 1.0, 1e-9);
    // Two columns have one gap, and 58 - 12 = 46 is just 30 + 16. If the third weight still
    // counted in the sum, both widths would come out smaller.
    widths = WeightedColumns::columnWidths(card, 12, 2, 58);
    EXPECT_NEAR(widths[0], 30.0, 1e-9);
    EXPECT_NEAR(widths[1], 16.0, 1e-9);
    // Less room than the gaps: every column is 0 wide.
    EXPECT_EQ(WeightedColumns::columnWidths(card, 12, 3, 10), QList<double>({0, 0, 0}));
    // No columns gives an empty list, even though there is room and there are weights to share it.
    EXPECT_TRUE(WeightedColumns::columnWidths(card, 12, 0, 100).isEmpty());
}

} // namespace
