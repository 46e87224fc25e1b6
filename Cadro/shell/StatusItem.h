#pragma once

#include "Cadro/shell/StatusMenu.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QRect>

#include <functional>
#include <memory>
#include <optional>

#include <QMenu>
class QSystemTrayIcon;

namespace cadro::shell {

class DesktopController;
class HiddenBarNotice;

// The application's icon in the system tray and its menu: the logo, or a red dot while a
// meeting is live. The menu is a view of the desktop controller's state (StatusMenu),
// built again each time it is about to show and whenever that state changes, since some
// tray hosts never say that a menu is about to show. Opening it also asks the panel
// model for a fresh meetings list, at most every 30 s, and fills the open submenu again
// when the list arrives.
//
// It also watches the bar: when the bar becomes hidden it shows the hidden-bar notice
// pointing at the icon (or without an anchor when the host tells no place), and
// dismisses it when the bar comes back.
//
// Main thread, in a QApplication (the tray icon and the menu are widgets). Every action
// and state read goes through the controller, held weakly; once it is gone nothing
// happens. Without a tray host the icon simply shows nowhere.
class StatusItem : public QObject {
    Q_OBJECT

public:
    // `notice` may be null (no notice is shown).
    explicit StatusItem(DesktopController &desktop, std::unique_ptr<HiddenBarNotice> notice = nullptr,
                        QObject *parent = nullptr);
    ~StatusItem() override;

    QSystemTrayIcon &trayIcon() const { return *m_tray; }
    QMenu &menu() const { return *m_menu; }
    // The recent-meetings submenu of the last build; null when the menu has none.
    QMenu *recentMenu() const { return m_recent; }
    HiddenBarNotice *notice() const { return m_notice.get(); }

    // Builds the menu from the current state. `opening`: the user is opening it, so the
    // meetings list may be reloaded.
    void rebuildMenu(bool opening);
    // Runs what a menu entry does.
    void perform(const StatusCommand &command);
    // The icon's rectangle on screen, when the tray host tells it.
    std::optional<QRect> iconAnchor() const;

    // Quits the application; tests replace it.
    std::function<void()> quit;

signals:
    // The menu was built again (after the entries were put in).
    void menuRebuilt();
    // The submenu was filled again after its reload.
    void recentMeetingsRefilled();

private:
    void updateIcon();
    void observeBarHidden();
    void scheduleRebuild();
    void addEntries(QMenu *menu, const QList<StatusMenuEntry> &entries);
    void fillRecent(QMenu *submenu);
    QCoro::Task<> reloadRecent();

    QPointer<DesktopController> m_desktop;
    std::unique_ptr<QMenu> m_menu;
    std::unique_ptr<QSystemTrayIcon> m_tray;
    std::unique_ptr<HiddenBarNotice> m_notice;
    QPointer<QMenu> m_recent;
    bool m_barWasHidden = false;
    bool m_rebuildPending = false;
    int m_iconLive = -1; // the icon state applied last; -1 before the first
};

} // namespace cadro::shell
