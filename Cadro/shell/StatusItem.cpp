/*
 * Keeps a tray icon, its menu and the hidden-bar notice in step with the desktop controller.
 * Controller signals take two routes: icon and notice are updated at once, while menu changes are
 * gathered into one queued rebuild. A rebuild reads a state snapshot, turns it into entries and
 * then into actions, each of which carries its command back to perform(). When the user opens the
 * menu, a coroutine also reloads the meetings and refills whichever submenu is current by then.
 */
#include "Cadro/shell/StatusItem.h"

#include "Cadro/live/LiveController.h"
#include "Cadro/onboarding/OnboardingModel.h"
#include "Cadro/panel/AppPanelModel.h"
#include "Cadro/shell/DesktopController.h"
#include "Cadro/shell/HiddenBarNotice.h"
#include "CadroCore/live/SessionMode.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QPainter>
#include <QSvgRenderer>
#include <QSystemTrayIcon>

namespace cadro::shell {
namespace {

using Command = StatusCommand::Kind;
using panel::AppRoute;
using panel::AppSection;

// Side of the square pixmap in pixels; both icons size their drawing as a fraction of it.
constexpr int kIconSide = 64;

// The logo, 18 x 12 in a square, as the tray draws square icons.
QIcon idleIcon()
{
    QPixmap pixmap(kIconSide, kIconSide);
    // A new pixmap has undefined contents, so it is cleared before painting.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QSvgRenderer logo(QStringLiteral(":/qt/qml/Cadro/Toolkit/images/CadroLogo.svg"));
    // With a side of 64 the logo is 57.6 wide and 38.4 high, which leaves margins of 3.2 at the
    // sides and 12.8 above and below.
    const double w = kIconSide * 0.9;
    const double h = w * 12.0 / 18.0;
    logo.render(&painter, QRectF((kIconSide - w) / 2, (kIconSide - h) / 2, w, h));
    return QIcon(pixmap);
}

// A red dot: a meeting is live.
QIcon liveIcon()
{
    QPixmap pixmap(kIconSide, kIconSide);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 59, 48));
    // Half the side: a dot 32 across, starting 16 from the left and top edges.
    const double d = kIconSide * 0.5;
    painter.drawEllipse(QRectF((kIconSide - d) / 2, (kIconSide - d) / 2, d, d));
    return QIcon(pixmap);
}

} // namespace

// The starting state is applied by hand at the end, since the signals report later changes only.
// The icon is set before the tray item is shown.
StatusItem::StatusItem(DesktopController &desktop, std::unique_ptr<HiddenBarNotice> notice, QObject *parent)
    : QObject(parent), quit([] { QCoreApplication::quit(); }), m_desktop(&desktop),
      m_menu(std::make_unique<QMenu>()), m_tray(std::make_unique<QSystemTrayIcon>()), m_notice(std::move(notice))
{
    m_menu->setToolTipsVisible(false);
    m_tray->setContextMenu(m_menu.get());
    // Entries are replaced just before the menu appears, so it opens with the current state even
    // if a queued rebuild has not run yet.
    connect(m_menu.get(), &QMenu::aboutToShow, this, [this] { rebuildMenu(true); });
    // A left click on hosts that send one: the same menu.
    connect(m_tray.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        // Other activation reasons are ignored, and a menu already on show is not popped up a
        // second time. A host that reports no icon rectangle gets the menu at the mouse pointer.
        if (reason == QSystemTrayIcon::Trigger && !m_menu->isVisible()) {
            const QRect icon = m_tray->geometry();
            m_menu->popup(icon.isEmpty() ? QCursor::pos() : icon.bottomLeft());
        }
    });

    // Everything the menu shows: a change builds it again, once per turn of the loop.
    connect(&desktop, &DesktopController::modeChanged, this, &StatusItem::scheduleRebuild);
    connect(&desktop, &DesktopController::isSignedInChanged, this, &StatusItem::scheduleRebuild);
    connect(&desktop.live(), &live::LiveController::startingChanged, this, &StatusItem::scheduleRebuild);
    connect(&desktop.live().session(), &LiveSession::phaseChanged, this, &StatusItem::scheduleRebuild);
    connect(&desktop.onboarding(), &onboarding::OnboardingModel::stepChanged, this, &StatusItem::scheduleRebuild);
    connect(&desktop.onboarding(), &onboarding::OnboardingModel::isFinishedChanged, this, &StatusItem::scheduleRebuild);

    // These two skip the queue: both slots compare with the state applied last and return early
    // when nothing changed.
    connect(&desktop.live(), &live::LiveController::iconStateChanged, this, &StatusItem::updateIcon);
    connect(&desktop, &DesktopController::modeChanged, this, &StatusItem::observeBarHidden);
    updateIcon();
    observeBarHidden();
    rebuildMenu(false);
    m_tray->show();
}

StatusItem::~StatusItem()
{
    // The tray lets go of the menu while both still exist; the members are destroyed after this
    // body, m_tray before m_menu.
    m_tray->setContextMenu(nullptr);
}

void StatusItem::updateIcon()
{
    if (!m_desktop)
        return;
    const bool live = m_desktop->live().iconState() == live::LiveController::IconState::Live;
    // m_iconLive starts at -1, which equals neither 0 nor 1, so the first call always sets an
    // icon. Later calls redraw only when live turns on or off.
    if (int(live) == m_iconLive)
        return;
    m_iconLive = int(live);
    m_tray->setIcon(live ? liveIcon() : idleIcon());
    m_tray->setToolTip(live ? QStringLiteral("CADRO: session live") : QStringLiteral("CADRO"));
}

void StatusItem::observeBarHidden()
{
    if (!m_desktop)
        return;
    const bool hidden = m_desktop->mode() == DesktopMode::Hidden;
    // The remembered value starts as false: a bar visible at start does nothing here, while one
    // hidden at start brings up the notice straight from the constructor.
    if (hidden == m_barWasHidden)
        return;
    m_barWasHidden = hidden;
    if (!m_notice)
        return;
    if (!hidden) {
        m_notice->dismiss();
        return;
    }
    // The callback holds the controller weakly because it may be called after the controller is
    // gone; it then does nothing.
    QPointer<DesktopController> desktop = m_desktop;
    m_notice->show(iconAnchor(), m_desktop->barTheme(), [desktop] {
        if (desktop)
            desktop->showBar();
    });
}

std::optional<QRect> StatusItem::iconAnchor() const
{
    // No anchor is given when the item is not shown, the desktop has no tray, or the host reports
    // an empty rectangle. The notice is then shown without a place to point at.
    if (!m_tray->isVisible() || !QSystemTrayIcon::isSystemTrayAvailable())
        return std::nullopt;
    const QRect icon = m_tray->geometry();
    if (icon.isEmpty())
        return std::nullopt;
    return icon;
}

void StatusItem::scheduleRebuild()
{
    // Signals that arrive while a rebuild is waiting add nothing: if mode, sign-in and phase all
    // change in one turn, the menu is built once, from the final state.
    if (m_rebuildPending)
        return;
    m_rebuildPending = true;
    // Queued with this object as context, so the call is dropped if the item is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before building, so that a change signalled during the build queues another
            // one.
            m_rebuildPending = false;
            rebuildMenu(false);
        },
        Qt::QueuedConnection);
}

// The old submenu is released first, then the menu is emptied and filled from a fresh snapshot. If
// the controller is gone, the menu keeps its last entries.
void StatusItem::rebuildMenu(bool opening)
{
    if (!m_desktop)
        return;
    // Clearing deletes the old actions and submenu, so a choice from an earlier build
    // can never run.
    if (m_recent)
        m_recent->deleteLater();
    // addEntries sets this again only if the new list has a submenu entry; the signed-out menu has
    // none, and the checks below then skip the meetings. Deletion is requested separately because
    // QMenu::clear() does not delete a submenu's widget.
    m_recent = nullptr;
    m_menu->clear();
    addEntries(m_menu.get(), statusMenuEntries(StatusMenuState::read(*m_desktop)));
    if (m_recent) {
        // The submenu shows what the panel model already holds, or a placeholder, without waiting
        // for the reload.
        fillRecent(m_recent);
        // The panel model fetches only when its list is 30 s old or older.
        if (opening)
            reloadRecent();
    }
    emit menuRebuilt();
}

void StatusItem::addEntries(QMenu *menu, const QList<StatusMenuEntry> &entries)
{
    for (const StatusMenuEntry &entry : entries) {
        switch (entry.kind) {
        case StatusMenuEntry::Kind::Separator:
            menu->addSeparator();
            break;
        case StatusMenuEntry::Kind::Submenu: {
            // Added empty; rebuildMenu fills it through m_recent once all entries are in.
            auto *submenu = new QMenu(menuText(entry.title), menu);
            menu->addMenu(submenu);
            m_recent = submenu;
            break;
        }
        case StatusMenuEntry::Kind::Header:
        case StatusMenuEntry::Kind::Placeholder:
        case StatusMenuEntry::Kind::Action: {
            QAction *action = menu->addAction(menuText(entry.title));
            action->setEnabled(entry.enabled);
            action->setShortcut(entry.shortcut);
            // Headers and placeholders carry no command, so they get no connection.
            if (entry.command) {
                // Copied into the handler, because the entry list is a temporary that is gone by
                // the time the user chooses.
                const StatusCommand command = *entry.command;
                connect(action, &QAction::triggered, this, [this, command] { perform(command); });
            }
            break;
        }
        }
    }
}

// Used for the first fill and for the refill after a reload, so it empties the submenu first.
// Meeting entries never include a submenu, so addEntries leaves m_recent alone here.
void StatusItem::fillRecent(QMenu *submenu)
{
    if (!m_desktop)
        return;
    submenu->clear();
    addEntries(submenu, recentMeetingEntries(RecentMeetingsState::read(m_desktop->appPanel()),
                                             QDateTime::currentDateTime()));
}

// rebuildMenu drops the returned task; a QCoro task starts at once and runs on without it. The
// item or the controller can therefore disappear during the wait, which is why both are held
// weakly and checked again afterwards.
QCoro::Task<> StatusItem::reloadRecent()
{
    QPointer<StatusItem> self(this);
    QPointer<DesktopController> desktop = m_desktop;
    if (!desktop)
        co_return;
    co_await desktop->appPanel().loadSessions(false);
    // The submenu on show now: a state change may have built the menu again meanwhile.
    if (!self || !desktop || !m_recent)
        co_return;
    fillRecent(m_recent);
    emit recentMeetingsRefilled();
}

// Each command is passed on to the controller or its live part. The menu is not touched here: it
// follows through the signals those calls cause.
void StatusItem::perform(const StatusCommand &command)
{
    DesktopController *desktop = m_desktop;
    if (!desktop)
        return;
    switch (command.kind) {
    case Command::StartSales:
        desktop->startLiveSession(SessionMode::sales().id);
        break;
    case Command::StartColdCall:
        desktop->startLiveSession(SessionMode::coldCalling().id);
        break;
    case Command::OpenHome:
        desktop->openApp(AppSection::Home);
        break;
    case Command::OpenPractice:
        desktop->openApp(AppSection::Practice);
        break;
    case Command::OpenSettings:
        desktop->openApp(AppSection::Settings);
        break;
    case Command::OpenMeeting:
        // The one command that uses its session ID; it opens the meetings section with that
        // meeting pushed above it.
        desktop->openApp(AppSection::Sessions, AppRoute::sessionDetail(command.sessionID, false));
        break;
    case Command::AllMeetings:
        desktop->openApp(AppSection::Sessions);
        break;
    case Command::EndSession:
        desktop->live().requestEnd();
        break;
    case Command::ToggleBar:
        desktop->toggleBar();
        break;
    case Command::SignOut:
        desktop->signOut();
        break;
    case Command::ResumeOnboarding:
        // Signed out, this reopens onboarding where it was left, or the sign-in form for
        // someone who finished it.
        desktop->openApp(AppSection::Home);
        break;
    case Command::Quit:
        // Calling an empty std::function throws, so a cleared `quit` is skipped.
        if (quit)
            quit();
        break;
    }
}

} // namespace cadro::shell
