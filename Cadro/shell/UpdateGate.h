#pragma once

#include "Cadro/shell/UpdateCard.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace cadro {
class AppConfigService;
}

namespace cadro::shell {

class DesktopController;
class UpdateGateHost;
class UrlOpener;

// Turns the remote configuration's version policy into the update gate: a window above
// everything else (UpdateGateWindow.qml) that recommends or requires an update. A
// recommended update can be dismissed ("Later", "Update" or Escape); a required one
// cannot, and while it is required the desktop controller refuses the panel, onboarding
// and live sessions by itself.
//
// `start` shows the gate of the cached policy at once, fetches the configuration, and
// from then on follows the policy, the dismissals and the sign-in state: a change builds,
// replaces or removes the window, a sign-in fetches the configuration again whatever its
// interval, and each activation of the application asks for an unforced fetch.
//
// Main thread only. The controller is held weakly; once it is gone nothing happens.
class UpdateGate : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the application")
    // The card of the gate on show (a required one while none shows).
    Q_PROPERTY(cadro::shell::UpdateCard card READ card NOTIFY cardChanged FINAL)

public:
    // `supportEmail` is where "Contact support" writes to.
    UpdateGate(DesktopController &desktop, std::unique_ptr<UpdateGateHost> host, std::shared_ptr<UrlOpener> opener,
               QString supportEmail, QObject *parent = nullptr);
    ~UpdateGate() override;

    // The gate the policy wants: required before recommended (a dismissed recommendation
    // wants none), or none.
    static std::optional<AppUpdateKind> wanted(const AppConfigService &config);

    // Shows the cached policy's gate, fetches, then follows the state. Called once, first.
    void start();
    // Brings the window in line with the policy: builds, replaces or removes it; a gate
    // still wanted comes to the front again.
    void refresh();
    // The application came to the front: an unforced fetch, within its interval.
    void applicationBecameActive();

    std::optional<AppUpdateKind> shownKind() const { return m_shown; }
    UpdateCard card() const;
    UpdateGateHost &host() const { return *m_host; }

    // The card's actions.
    Q_INVOKABLE void update();
    Q_INVOKABLE void later();
    // Escape: dismisses a recommended update; nothing for a required one.
    Q_INVOKABLE void escape();
    Q_INVOKABLE void contactSupport();
    // Signs out directly, without the controller's live-session check.
    Q_INVOKABLE void signOut();

signals:
    void cardChanged();

private:
    void scheduleChange();
    void handleChange();
    QCoro::Task<> fetch(bool force, bool thenRefresh);

    QPointer<DesktopController> m_desktop;
    std::unique_ptr<UpdateGateHost> m_host;
    std::shared_ptr<UrlOpener> m_opener;
    QString m_supportEmail;
    std::optional<AppUpdateKind> m_shown;
    bool m_started = false;
    bool m_signedInWhenArmed = false;
    bool m_changePending = false;
};

} // namespace cadro::shell
