#include "Cadro/overlay/IdleBarPresenter.h"

#include "Cadro/live/LiveController.h"
#include "Cadro/panel/AppPanelModel.h"
#include "Cadro/practice/PracticeController.h"
#include "Cadro/shell/DesktopController.h"
#include "CadroCore/practice/PracticeSession.h"

namespace cadro::overlay {

using panel::AppSection;
using shell::DesktopController;

IdleBarPresenter::IdleBarPresenter(QObject *parent) : DesktopPresenter(parent) { update(); }

void IdleBarPresenter::follow(shell::DesktopController &desktop)
{
    track(desktop, {&DesktopController::modeChanged, &DesktopController::panelContentChanged,
                    &DesktopController::barShortcutsChanged});
    track(desktop.appPanel(), {&panel::AppPanelModel::sectionChanged});
    track(desktop.live(), {&live::LiveController::startingChanged});
    track(desktop.practice().session(), {&PracticeSession::phaseChanged});
    onSignal(desktop, &DesktopController::modeChanged, [this] { desktopModeChanged(); });
}

void IdleBarPresenter::setShown(bool shown)
{
    if (shown == m_shown)
        return;
    m_shown = shown;
    emit shownChanged();
    if (shown)
        refresh();
}

void IdleBarPresenter::update()
{
    const std::optional<AppSection> lit = desktop() ? desktop()->currentBarSection() : std::nullopt;
    const auto entries = [&lit](const QList<AppSection> &sections) {
        QList<BarSectionModel::Entry> list;
        for (AppSection section : sections)
            list.append({section, lit == section});
        return list;
    };
    m_sectionButtons.setEntries(entries(DesktopController::fixedBarSections()));
    QList<AppSection> shortcuts{AppSection::Home};
    if (desktop())
        shortcuts.append(desktop()->barShortcuts());
    m_shortcuts.setEntries(entries(shortcuts));
}

void IdleBarPresenter::desktopModeChanged()
{
    // Closing the panel or bringing a hidden bar back is when templates edited meanwhile
    // (in the panel, or on another device) should show.
    if (m_shown && desktop()->mode() == shell::DesktopMode::Bar)
        refresh();
}

void IdleBarPresenter::refresh()
{
    // The reload belongs to the live controller, which keeps what it loads whether or
    // not the row is still there, and does nothing without a user or during a meeting.
    if (desktop())
        desktop()->live().refreshSetups();
}

bool IdleBarPresenter::practiceBusy() const
{
    return desktop() && desktop()->practice().session().phase().isUnderWay();
}

bool IdleBarPresenter::startEnabled() const
{
    return desktop() && !desktop()->live().starting() && !practiceBusy();
}

QString IdleBarPresenter::startToolTip() const
{
    return practiceBusy() ? QStringLiteral("Finish your practice first") : QStringLiteral("Start a meeting");
}

void IdleBarPresenter::toggleSection(AppSection section)
{
    // Through the number, which the controller checks.
    if (desktop())
        desktop()->toggleSection(int(section));
}

void IdleBarPresenter::start()
{
    if (!startEnabled())
        return;
    // The coach mark goes first, so that it is gone even when the checks refuse the start.
    desktop()->setBarHint(std::nullopt);
    desktop()->live().startMeeting();
}

} // namespace cadro::overlay
