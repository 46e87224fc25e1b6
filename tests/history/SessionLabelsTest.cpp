// The texts of a meeting, as tables. The run pins TZ and LANG to values no case uses, so
// a label that leaked the machine's zone or language would fail here.
#include "CadroCore/history/SessionLabels.h"

#include <gtest/gtest.h>

using namespace cadro;

// Named, not anonymous: the unity build joins this file with the other history tests.
namespace labels {

const QTimeZone berlin("Europe/Berlin");
const QLocale enUS(QLocale::English, QLocale::UnitedStates);
const QLocale deDE(QLocale::German, QLocale::Germany);

SessionSummary meeting(const QString &mode, std::optional<QString> title = std::nullopt,
                       std::optional<QDateTime> start = std::nullopt, qint64 seconds = 0)
{
    SessionSummary s;
    s.mode = mode;
    s.title = std::move(title);
    s.startedAt = std::move(start);
    s.durationSeconds = seconds;
    return s;
}

QDateTime inBerlin(int month, int day, int hour, int minute)
{
    return QDateTime(QDate(2026, month, day), QTime(hour, minute), berlin);
}

TEST(SessionLabels, ModeLabelComparesExactlyAndCapitalisesTheRest)
{
    const std::pair<QString, QString> cases[] = {
        {"sales", "Sales"},
        {"coldcalling", "Cold call"},
        {"", "Session"},
        // Not the table's ids: capitalised like any other.
        {"Sales", "Sales"},
        {"COLDCALLING", "Coldcalling"},
        {"discovery call", "Discovery Call"},
        {"demo\tCALL\nnext", "Demo\tCall\nNext"},
        {"INTRO", "Intro"},
        {"1st call", "1st Call"},
    };
    for (const auto &[id, label] : cases)
        EXPECT_EQ(modeLabel(id), label) << id.toStdString();
}

TEST(SessionLabels, SessionTitleTrimsOrFallsBackOnTheMode)
{
    const struct {
        const char *what;
        SessionSummary session;
        QString title;
    } cases[] = {
        {"white space around", meeting("sales", QStringLiteral("  Acme renewal \n")), "Acme renewal"},
        {"no title", meeting("coldcalling"), "Cold call session"},
        {"only white space, no mode", meeting("", QStringLiteral(" \t\u3000\n")), "Session session"},
        {"another mode", meeting("discovery call", QString()), "Discovery Call session"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(sessionTitle(c.session), c.title) << c.what;
}

TEST(SessionLabels, DurationLabelAtEveryBoundary)
{
    const std::pair<qint64, const char *> cases[] = {
        {-5, "0s"},        {0, "0s"},         {59, "59s"},       {60, "1 min"},       {89, "1 min"},
        {90, "2 min"},     {3569, "59 min"},  {3570, "1h 00m"},  {3600, "1h 00m"},    {5430, "1h 31m"},
        {36000, "10h 00m"},
    };
    for (const auto &[seconds, text] : cases)
        EXPECT_EQ(durationLabel(seconds), text) << seconds;
}

// The row's second line: two parts without a start, three with one; the day only when asked.
TEST(SessionLabels, SubtitleParts)
{
    const QDateTime now = inBerlin(12, 16, 18, 0);
    const struct {
        const char *what;
        SessionSummary session;
        bool showsDay;
        QLocale locale;
        QString subtitle;
    } cases[] = {
        {"no start", meeting("sales", {}, {}, 754), true, enUS, "Sales \u00B7 13 min"},
        {"today, with the day", meeting("sales", {}, inBerlin(12, 16, 9, 5), 40), true, enUS,
         "Sales \u00B7 Today 9:05\u202FAM \u00B7 40s"},
        {"today, without the day", meeting("coldcalling", {}, inBerlin(12, 16, 15, 30), 3600), false, enUS,
         "Cold call \u00B7 3:30\u202FPM \u00B7 1h 00m"},
        {"an older day, narrow", meeting("sales", {}, inBerlin(3, 3, 15, 30), 90), true, enUS,
         "Sales \u00B7 Mar 3 3:30\u202FPM \u00B7 2 min"},
        {"in German", meeting("sales", {}, inBerlin(3, 3, 15, 30), 90), true, deDE, "Sales \u00B7 3. M\u00E4rz 15:30 \u00B7 2 min"},
        // The start's time is the zone's: 23:30 UTC is half past midnight in Berlin.
        {"the zone's clock", meeting("sales", {}, QDateTime(QDate(2026, 12, 15), QTime(23, 30), QTimeZone::utc()), 0),
         true, deDE, "Sales \u00B7 Today 00:30 \u00B7 0s"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(sessionSubtitle(c.session, c.showsDay, now, berlin, c.locale), c.subtitle) << c.what;
}

} // namespace labels
