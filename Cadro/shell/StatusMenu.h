#pragma once

#include "Cadro/shell/DesktopState.h"
#include "CadroCore/history/SessionSummary.h"
#include "CadroCore/live/LivePhase.h"

#include <QDateTime>
#include <QKeySequence>
#include <QList>
#include <QString>

#include <optional>

namespace cadro::panel {
class AppPanelModel;
}

namespace cadro::shell {

class DesktopController;

// What a status menu entry does when chosen.
struct StatusCommand {
    enum class Kind {
        StartSales,
        StartColdCall,
        OpenHome,
        OpenPractice,
        OpenSettings,
        OpenMeeting, // sessionID
        AllMeetings,
        EndSession,
        ToggleBar,
        SignOut,
        ResumeOnboarding,
        Quit,
    };

    Kind kind = Kind::Quit;
    QString sessionID;

    bool operator==(const StatusCommand &) const = default;
};

// One line of the status menu or of its recent-meetings submenu. Titles are plain text;
// the tray adapter escapes them for the menu (menuText).
struct StatusMenuEntry {
    enum class Kind {
        Header,      // disabled title line
        Action,      // runs `command`
        Separator,
        Submenu,     // the recent meetings
        Placeholder, // disabled line in place of content
    };

    Kind kind = Kind::Separator;
    QString title;
    bool enabled = false;
    QKeySequence shortcut;
    std::optional<StatusCommand> command;

    bool operator==(const StatusMenuEntry &) const = default;
};

// What the status menu is built from: the desktop controller's state when the menu opens.
struct StatusMenuState {
    bool signedIn = false;
    LivePhase::Kind livePhase = LivePhase::Kind::Idle;
    bool liveStarting = false;
    DesktopMode mode = DesktopMode::Bar;
    bool onboardingAtWelcome = true;
    // Finished and signed out later: what is left is signing in.
    bool onboardingFinished = false;

    static StatusMenuState read(const DesktopController &desktop);
};

// The panel model's meetings list as the submenu shows it.
struct RecentMeetingsState {
    // None until a list was loaded; then its first five meetings.
    std::optional<QList<SessionSummary>> recent;
    bool failed = false;

    static RecentMeetingsState read(const panel::AppPanelModel &panel);
};

// The menu, top to bottom. The signed-out menu keeps only ending a session, hiding or
// showing the bar, setting up and quitting.
QList<StatusMenuEntry> statusMenuEntries(const StatusMenuState &state);

// The recent-meetings submenu: a placeholder while no list is loaded (and nothing
// else), otherwise the meetings, or "No meetings yet", then "All Meetings…".
QList<StatusMenuEntry> recentMeetingEntries(const RecentMeetingsState &state, const QDateTime &now);

// "Title · 2 hr. ago · 14 min": the trimmed title (or the mode's label and " session"),
// cut to 35 user-perceived characters and "…" when longer than 36; the start time
// relative to `now` when known; the duration.
QString meetingMenuTitle(const SessionSummary &session, const QDateTime &now);

// The title as a menu shows it: "&" would mark a mnemonic, so it is doubled.
QString menuText(const QString &title);

} // namespace cadro::shell
