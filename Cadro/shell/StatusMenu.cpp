/*
 * Decides what the tray menu and its meetings submenu contain, as plain values without any
 * widgets. The read() functions copy the controller's and the panel model's state into small
 * structs, and the entry functions depend on those structs and a given time alone. Entries carry
 * commands rather than callbacks, so the tray item does the running. Titles stay unescaped until
 * menuText() is applied.
 */
#include "Cadro/shell/StatusMenu.h"

#include "Cadro/live/LiveController.h"
#include "Cadro/onboarding/OnboardingModel.h"
#include "Cadro/panel/AppPanelModel.h"
#include "Cadro/shell/DesktopController.h"
#include "CadroCore/format/RelativeDate.h"
#include "CadroCore/history/SessionLabels.h"

#include <QTextBoundaryFinder>

namespace cadro::shell {
namespace {

using Kind = StatusMenuEntry::Kind;
using Command = StatusCommand::Kind;

// The longest title shown whole, in user-perceived characters. One of 36 stays as it is; one of 37
// becomes 35 characters and an ellipsis, which is 36 again.
constexpr int kTitleLimit = 36;
const QString kSeparator = QStringLiteral(" \u00B7 ");

// A default entry already is a separator: disabled, untitled and without a command.
StatusMenuEntry separator() { return StatusMenuEntry{}; }

// The session ID stays empty for all commands but OpenMeeting.
StatusMenuEntry action(QString title, Command command, bool enabled = true, QKeySequence shortcut = {},
                       QString sessionID = {})
{
    return StatusMenuEntry{Kind::Action, std::move(title), enabled, std::move(shortcut),
                           StatusCommand{command, std::move(sessionID)}};
}

// For headers and placeholders: always disabled, with no shortcut and no command.
StatusMenuEntry line(Kind kind, QString title) { return StatusMenuEntry{kind, std::move(title), false, {}, {}}; }

// Ending counts too, so starting and signing out stay disabled until the session has really ended.
bool isUnderWay(LivePhase::Kind phase)
{
    return phase == LivePhase::Kind::Connecting || phase == LivePhase::Kind::Live || phase == LivePhase::Kind::Ending;
}

// The first `count` user-perceived characters: a flag or an accented letter is never cut.
QString leadingCharacters(const QString &text, int count, bool *cut)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int seen = 0;
    qsizetype end = 0;
    // Starting from position 0, each step ends one more character, and -1 means the text is used
    // up. Empty text ends at once and comes back uncut.
    while (finder.toNextBoundary() != -1) {
        ++seen;
        // The cut position is noted in passing, before it is known whether a cut is needed.
        // `count` has to be reached before the limit is passed, or `end` would still be 0 and the
        // result empty.
        if (seen == count)
            end = finder.position();
        // Stops at the 37th character, so the rest of a very long title is not scanned.
        if (seen > kTitleLimit) {
            *cut = true;
            return text.left(end);
        }
    }
    *cut = false;
    return text;
}

} // namespace

// The values are matched to the fields by position. The last two are both bools, so swapping them
// would still compile.
StatusMenuState StatusMenuState::read(const DesktopController &desktop)
{
    return StatusMenuState{desktop.isSignedIn(), desktop.live().session().phase().kind(), desktop.live().starting(),
                           desktop.mode(), desktop.onboarding().step() == onboarding::OnboardingStep::Welcome,
                           desktop.onboarding().isFinished()};
}

// `recent` stays unset until the model has a list, which keeps "not loaded" apart from "loaded but
// empty".
RecentMeetingsState RecentMeetingsState::read(const panel::AppPanelModel &panel)
{
    RecentMeetingsState state;
    if (panel.sessions())
        state.recent = panel.recentSessions();
    state.failed = panel.sessionsState().isFailed();
    return state;
}

QList<StatusMenuEntry> statusMenuEntries(const StatusMenuState &state)
{
    const bool underWay = isUnderWay(state.livePhase);
    // A start already requested blocks another one, even while the phase still reads Idle.
    const bool canStart = !underWay && !state.liveStarting;
    QList<StatusMenuEntry> entries;
    if (state.signedIn) {
        entries << line(Kind::Header, QStringLiteral("CADRO")) << separator()
                << action(QStringLiteral("Start Sales Session"), Command::StartSales, canStart)
                << action(QStringLiteral("Start Cold Call"), Command::StartColdCall, canStart) << separator()
                << StatusMenuEntry{Kind::Submenu, QStringLiteral("Recent Meetings"), true, {}, {}} << separator()
                << action(QStringLiteral("Home\u2026"), Command::OpenHome)
                << action(QStringLiteral("Practice\u2026"), Command::OpenPractice)
                << action(QStringLiteral("Settings\u2026"), Command::OpenSettings) << separator();
    }
    // Left out while Ending, when the end is already in progress.
    if (state.livePhase == LivePhase::Kind::Connecting || state.livePhase == LivePhase::Kind::Live)
        entries << action(QStringLiteral("End Session"), Command::EndSession, true,
                          QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
    // One command serves both titles; every mode other than Hidden reads "Hide Bar".
    entries << action(state.mode == DesktopMode::Hidden ? QStringLiteral("Show Bar") : QStringLiteral("Hide Bar"),
                      Command::ToggleBar, true, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_W));
    // Signing out is shown but disabled while a session is under way. When signed out, a finished
    // onboarding is tested first, so it gives "Sign In…" whatever step the model stands on.
    if (state.signedIn)
        entries << action(QStringLiteral("Sign Out"), Command::SignOut, !underWay);
    else
        entries << action(state.onboardingFinished    ? QStringLiteral("Sign In\u2026")
                          : state.onboardingAtWelcome ? QStringLiteral("Get Started\u2026")
                                                      : QStringLiteral("Continue Setup\u2026"),
                          Command::ResumeOnboarding);
    entries << separator() << action(QStringLiteral("Quit CADRO"), Command::Quit, true, QKeySequence(Qt::CTRL | Qt::Key_Q));
    return entries;
}

QList<StatusMenuEntry> recentMeetingEntries(const RecentMeetingsState &state, const QDateTime &now)
{
    // A failure shows only while there is no list; if a later reload fails, the loaded meetings
    // stay.
    if (!state.recent)
        return {line(Kind::Placeholder,
                     state.failed ? QStringLiteral("Couldn\u2019t load meetings") : QStringLiteral("Loading\u2026"))};
    QList<StatusMenuEntry> entries;
    // The loop below then adds nothing, and "All Meetings…" still follows.
    if (state.recent->isEmpty())
        entries << line(Kind::Placeholder, QStringLiteral("No meetings yet"));
    for (const SessionSummary &session : *state.recent)
        entries << action(meetingMenuTitle(session, now), Command::OpenMeeting, true, {}, session.id);
    entries << separator() << action(QStringLiteral("All Meetings\u2026"), Command::AllMeetings);
    return entries;
}

QString meetingMenuTitle(const SessionSummary &session, const QDateTime &now)
{
    QString title = sessionTitle(session);
    bool cut = false;
    // One less than the limit, to leave room for the ellipsis.
    const QString shortened = leadingCharacters(title, kTitleLimit - 1, &cut);
    if (cut)
        title = shortened + QStringLiteral("\u2026");

    // A meeting without a start time gets two parts, title and duration, with one separator
    // between them.
    QStringList parts{title};
    if (session.startedAt)
        parts << format::relativeDate(*session.startedAt, now);
    parts << durationLabel(session.durationSeconds);
    return parts.join(kSeparator);
}

// "R&D call" becomes "R&&D call", which the menu draws as "R&D call". Apply it once only, as a
// second pass would double the signs again.
QString menuText(const QString &title)
{
    QString text = title;
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace cadro::shell
