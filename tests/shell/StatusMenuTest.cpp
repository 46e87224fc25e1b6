// The status menu as a pure view of the controller's state, the meeting titles of its
// submenu and the labels and relative dates they are made of.
#include "Cadro/shell/StatusMenu.h"
#include "CadroCore/format/RelativeDate.h"

#include <gtest/gtest.h>

using namespace cadro;
using namespace cadro::shell;
using Phase = LivePhase::Kind;

namespace {

// A fixed instant in UTC gives every age below one exact answer, whatever the machine's clock or
// time zone.
const QDateTime kNow(QDate(2026, 3, 15), QTime(12, 0), Qt::UTC);

// One line per entry: "-" for a separator, the title, " (off)" when disabled, " >" for the
// submenu and the shortcut in brackets.
QStringList lines(const QList<StatusMenuEntry> &entries)
{
    // Suffixes come in a fixed order: submenu mark, disabled mark, shortcut. The expected strings
    // must follow it, as in "Quit CADRO [Ctrl+Q]".
    QStringList out;
    for (const StatusMenuEntry &e : entries) {
        if (e.kind == StatusMenuEntry::Kind::Separator) {
            out << QStringLiteral("-");
            // A separator is complete as "-"; its title, state and shortcut are ignored.
            continue;
        }
        QString line = e.title;
        if (e.kind == StatusMenuEntry::Kind::Submenu)
            line += QStringLiteral(" >");
        if (!e.enabled)
            line += QStringLiteral(" (off)");
        // Portable text spells the keys the same on every platform, where native text would use
        // symbols on macOS.
        if (!e.shortcut.isEmpty())
            line += QStringLiteral(" [") + e.shortcut.toString(QKeySequence::PortableText) + QStringLiteral("]");
        out << line;
    }
    return out;
}

// Ages are cut down to whole units, never rounded: 119 seconds is 1 minute and 86,399 seconds is
// 23 hours. Less than a second counts as now. Months and years follow the calendar: 15 February
// 12:00 to 15 March 12:00 is a full month though only 28 days long, while starting one minute
// later leaves 3 weeks. Future dates are cut the same way, so 90 seconds ahead reads "in 1 min."
TEST(RelativeDateTest, LargestWholeUnitPastAndAhead)
{
    const struct {
        QDateTime date;
        const char *text;
    } cases[] = {
        {kNow, "now"},
        {kNow.addMSecs(-400), "now"},
        {kNow.addSecs(-45), "45 sec. ago"},
        {kNow.addSecs(-119), "1 min. ago"},
        {kNow.addSecs(-3599), "59 min. ago"},
        {kNow.addSecs(-3600), "1 hr. ago"},
        {kNow.addSecs(-86399), "23 hr. ago"},
        {kNow.addDays(-1), "1 day ago"},
        {kNow.addDays(-6), "6 days ago"},
        {kNow.addDays(-7), "1 wk. ago"},
        {QDateTime(QDate(2026, 2, 15), QTime(12, 1), Qt::UTC), "3 wk. ago"}, // a minute short of a month
        {QDateTime(QDate(2026, 2, 15), QTime(12, 0), Qt::UTC), "1 mo. ago"},
        {QDateTime(QDate(2025, 3, 16), QTime(12, 0), Qt::UTC), "11 mo. ago"},
        {QDateTime(QDate(2025, 3, 15), QTime(12, 0), Qt::UTC), "1 yr. ago"},
        {QDateTime(QDate(2023, 1, 1), QTime(0, 0), Qt::UTC), "3 yr. ago"},
        {kNow.addSecs(90), "in 1 min."},
        {kNow.addDays(3), "in 3 days"},
        {kNow.addSecs(-7200).toOffsetFromUtc(5 * 3600), "2 hr. ago"}, // another zone, same instant
    };
    for (const auto &c : cases)
        EXPECT_EQ(format::relativeDate(c.date, kNow), c.text) << c.date.toString(Qt::ISODate).toStdString();
}

// One row of the table: the name becomes the test's suffix, the state is the input, and expected
// is written in the notation of lines().
struct MenuCase {
    const char *name;
    StatusMenuState state;
    QStringList expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// MenuCase. Without it a failure would print the parameter as raw bytes.
void PrintTo(const MenuCase &c, std::ostream *os) { *os << c.name; }

class StatusMenuTest : public ::testing::TestWithParam<MenuCase> {};

TEST_P(StatusMenuTest, EntriesFollowTheState)
{
    EXPECT_EQ(lines(statusMenuEntries(GetParam().state)), GetParam().expected);
}

// Builds the expected signed-in menu around the parts that vary. middle takes the optional End
// Session entry and the bar toggle, canStart governs both start entries together, and canSignOut
// governs the last entry before Quit. The heading is always disabled.
QStringList signedInMenu(bool canStart, QStringList middle, bool canSignOut)
{
    const QString off = QStringLiteral(" (off)");
    QStringList out{"CADRO (off)", "-",
                    QStringLiteral("Start Sales Session") + (canStart ? QString() : off),
                    QStringLiteral("Start Cold Call") + (canStart ? QString() : off),
                    "-", "Recent Meetings >", "-", "Home\u2026", "Practice\u2026", "Settings\u2026", "-"};
    // The + binds tighter than <<, so the suffix joins "Sign Out" before the text is appended to
    // the list.
    out << middle << QStringLiteral("Sign Out") + (canSignOut ? QString() : off) << "-" << "Quit CADRO [Ctrl+Q]";
    return out;
}

// Expected whenever the bar is not hidden, which includes the panel mode.
const QString kHide = QStringLiteral("Hide Bar [Ctrl+Shift+W]");
const QString kEnd = QStringLiteral("End Session [Ctrl+Shift+E]");

// The state's values are, in order: signed in, live phase, start pending, mode, at the welcome
// step, onboarding finished; most rows leave the last at its default. End Session is offered only
// while connecting or live. A pending start blocks the start entries but not Sign Out, whereas
// connecting, live and ending block both. Complete, failed and cancelled sessions give the same
// menu as an idle one.
INSTANTIATE_TEST_SUITE_P(
    States, StatusMenuTest,
    ::testing::Values(
        MenuCase{"SignedOutAtWelcome", {false, Phase::Idle, false, DesktopMode::Bar, true},
                 {kHide, "Get Started\u2026", "-", "Quit CADRO [Ctrl+Q]"}},
        MenuCase{"SignedOutLaterStepBarHidden", {false, Phase::Idle, false, DesktopMode::Hidden, false},
                 {"Show Bar [Ctrl+Shift+W]", "Continue Setup\u2026", "-", "Quit CADRO [Ctrl+Q]"}},
        MenuCase{"SignedOutAfterFinishing", {false, Phase::Idle, false, DesktopMode::Bar, false, true},
                 {kHide, "Sign In\u2026", "-", "Quit CADRO [Ctrl+Q]"}},
        MenuCase{"SignedOutWhileLive", {false, Phase::Live, false, DesktopMode::Panel, true},
                 {kEnd, kHide, "Get Started\u2026", "-", "Quit CADRO [Ctrl+Q]"}},
        MenuCase{"SignedInIdle", {true, Phase::Idle, false, DesktopMode::Bar, false}, signedInMenu(true, {kHide}, true)},
        MenuCase{"SignedInStarting", {true, Phase::Idle, true, DesktopMode::Bar, false},
                 signedInMenu(false, {kHide}, true)},
        MenuCase{"SignedInConnecting", {true, Phase::Connecting, false, DesktopMode::Bar, false},
                 signedInMenu(false, {kEnd, kHide}, false)},
        MenuCase{"SignedInLiveBarHidden", {true, Phase::Live, false, DesktopMode::Hidden, false},
                 signedInMenu(false, {kEnd, "Show Bar [Ctrl+Shift+W]"}, false)},
        MenuCase{"SignedInEnding", {true, Phase::Ending, false, DesktopMode::Bar, false},
                 signedInMenu(false, {kHide}, false)},
        MenuCase{"SignedInComplete", {true, Phase::Complete, false, DesktopMode::Bar, false},
                 signedInMenu(true, {kHide}, true)},
        MenuCase{"SignedInFailed", {true, Phase::Failed, false, DesktopMode::Panel, false},
                 signedInMenu(true, {kHide}, true)},
        MenuCase{"SignedInCancelled", {true, Phase::Cancelled, false, DesktopMode::Bar, false},
                 signedInMenu(true, {kHide}, true)}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(StatusMenuCommandsTest, EachActionCarriesItsCommand)
{
    using K = StatusCommand::Kind;
    QList<K> commands;
    // A live state is used because it adds End Session, so that command is covered too.
    for (const StatusMenuEntry &e : statusMenuEntries({true, Phase::Live, false, DesktopMode::Bar, false})) {
        // The heading, the separators and the Recent Meetings submenu run nothing, so they carry
        // no command and are skipped.
        if (e.command)
            commands << e.command->kind;
    }
    // The order is that of the menu. Disabled entries keep their command: both starts and Sign Out
    // are off while live, yet appear here.
    EXPECT_EQ(commands, (QList<K>{K::StartSales, K::StartColdCall, K::OpenHome, K::OpenPractice, K::OpenSettings,
                                  K::EndSession, K::ToggleBar, K::SignOut, K::Quit}));
    const auto signedOut = statusMenuEntries({false, Phase::Idle, false, DesktopMode::Bar, true});
    // Index 1 follows the bar toggle. The command's second value is empty because only opening a
    // meeting needs an id.
    EXPECT_EQ(signedOut[1].command, (StatusCommand{K::ResumeOnboarding, {}}));
}

// The defaults describe a sales meeting of 840 seconds, shown as 14 min, with no start time, so a
// test spells out only what it is about.
SessionSummary meeting(QString id, std::optional<QString> title, std::optional<QDateTime> startedAt = std::nullopt,
                       qint64 seconds = 840, QString mode = QStringLiteral("sales"))
{
    SessionSummary s;
    s.id = std::move(id);
    s.title = std::move(title);
    s.startedAt = std::move(startedAt);
    s.durationSeconds = seconds;
    s.mode = std::move(mode);
    return s;
}

TEST(RecentMeetingsTest, PlaceholdersAndMeetings)
{
    // The first value is the list, absent until a load has succeeded; the second tells whether the
    // last load failed. The failure shows only while there is no list, and an empty list still
    // counts as one.
    EXPECT_EQ(lines(recentMeetingEntries({std::nullopt, false}, kNow)), QStringList{"Loading\u2026 (off)"});
    EXPECT_EQ(lines(recentMeetingEntries({std::nullopt, true}, kNow)), QStringList{"Couldn\u2019t load meetings (off)"});
    EXPECT_EQ(lines(recentMeetingEntries({QList<SessionSummary>{}, true}, kNow)),
              (QStringList{"No meetings yet (off)", "-", "All Meetings\u2026"}))
        << "a failed reload keeps showing the list loaded before";

    const auto entries = recentMeetingEntries(
        {QList<SessionSummary>{meeting("a1", "Acme renewal", kNow.addSecs(-7200)), meeting("b2", std::nullopt)}, false},
        kNow);
    // 7200 seconds before kNow gives "2 hr. ago". The second meeting has no start, so its date
    // part and the dot before it are left out.
    EXPECT_EQ(lines(entries), (QStringList{"Acme renewal \u00B7 2 hr. ago \u00B7 14 min", "Sales session \u00B7 14 min",
                                           "-", "All Meetings\u2026"}));
    EXPECT_EQ(entries[0].command, (StatusCommand{StatusCommand::Kind::OpenMeeting, "a1"}));
    EXPECT_EQ(entries[1].command, (StatusCommand{StatusCommand::Kind::OpenMeeting, "b2"}));
    // The separator takes index 2, which puts "All Meetings…" at 3.
    EXPECT_EQ(entries[3].command, (StatusCommand{StatusCommand::Kind::AllMeetings, {}}));
}

// A title may have 36 letters after trimming. A longer one keeps its first 35 and gets an
// ellipsis, so the result is again 36. A title that is missing or only whitespace gives way to a
// name made from the mode, and an empty mode yields "Session session".
TEST(RecentMeetingsTest, TitlesAreTrimmedCutAndFallBackToTheMode)
{
    const QString thirtySix = QString(36, QLatin1Char('x'));
    // Each e becomes two code units, the letter and a combining accent. Counting code units would
    // cut this title at half its length or split an accent from its letter; the 37-letter case
    // must keep 70 units, which are 35 whole letters.
    const QString accented = QString(36, QLatin1Char('e')).replace(QLatin1Char('e'), QStringLiteral("e\u0301"));
    const struct {
        std::optional<QString> title;
        QString mode;
        QString expected;
    } cases[] = {
        {thirtySix, "sales", thirtySix},
        {thirtySix + "y", "sales", QString(35, QLatin1Char('x')) + "\u2026"},
        {"  " + thirtySix + "\n", "sales", thirtySix},
        {accented, "sales", accented}, // 36 letters, 72 code units
        {accented + "e\u0301", "sales", accented.left(70) + "\u2026"},
        {QStringLiteral(" \n\t "), "coldcalling", "Cold call session"},
        {std::nullopt, "", "Session session"},
        {QStringLiteral("Q&A with Smith & Co"), "sales", "Q&A with Smith & Co"},
    };
    // With no start time and 30 seconds, every label ends in the same " · 30s", so the rows differ
    // only in the title part.
    for (const auto &c : cases)
        EXPECT_EQ(meetingMenuTitle(meeting("x", c.title, std::nullopt, 30, c.mode), kNow), c.expected + " \u00B7 30s")
            << c.title.value_or("none").toStdString();
    // Menus read a single ampersand as a shortcut mark, so it is doubled. meetingMenuTitle()
    // leaves it single, as the last row shows; the doubling is a separate step that the caller
    // must apply, and so it does not use up any of the 36 letters.
    EXPECT_EQ(menuText("Q&A with Smith & Co"), "Q&&A with Smith && Co");
}

} // namespace
