#pragma once

#include "CadroCore/api/AppEnvironment.h"
#include "CadroCore/live/LiveSession.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace cadro {
class AuthService;
class UserDefaults;
class AudioFrameSource;
class LiveSocketFactory;
class LiveClock;
} // namespace cadro

namespace cadro::live {

// What a live session is built over besides the account service: the captured audio,
// the socket transport and the clock of every wait.
struct LiveSessionParts {
    std::shared_ptr<AudioFrameSource> audio;
    std::shared_ptr<LiveSocketFactory> sockets;
    std::shared_ptr<LiveClock> clock;
};

// The controller of live meetings in the bar: it owns the one LiveSession, remembers the
// choices for the next meeting and starts, follows and ends sessions. Main thread only;
// the desktop controller owns the one instance and sets its callbacks at start.
//
// So far the members the desktop shell uses; the start checks, the following of a
// session and the bar's state join them.
class LiveController : public QObject {
    Q_OBJECT

public:
    enum class IconState { Idle, Live };

    static inline const QString kModeKey = QStringLiteral("cadro.desktop.mode");
    static inline const QString kSetupKeyPrefix = QStringLiteral("cadro.desktop.setup.");

    // Builds the session over the account service's client and restores the choices from
    // `defaults`. `auth` and `defaults` must outlive the controller.
    LiveController(AuthService &auth, AppEnvironment environment, LiveSessionParts parts, UserDefaults &defaults,
                   QObject *parent = nullptr);
    ~LiveController() override;

    LiveSession &session() const { return *m_session; }
    // True from an accepted start until the start has finished or failed.
    bool starting() const { return m_starting; }
    // The session mode of the next meeting, "sales" or "coldcalling".
    const QString &mode() const { return m_mode; }
    void setMode(const QString &mode);
    // The template chosen per mode id.
    const QHash<QString, QString> &selectedSetupIDs() const { return m_selectedSetupIDs; }
    IconState iconState() const;

    // Set by the desktop controller at start; each does nothing until then.
    std::function<void()> openSettings;     // after refusing a start to a guest account
    std::function<void()> showBar;          // when ending a session is requested
    std::function<void()> sessionWillStart; // right before a session starts

    // Records `setupID` as the current mode's template and stores it (none removes both).
    void selectSetup(const std::optional<QString> &setupID);
    // Unless a start runs or a session is under way, runs the start checks and starts.
    void startMeeting();
    // Registers the live hot keys, once, while the session is live.
    void registerHotKeys();
    void toggleExpanded();
    void pinCurrentSuggestion();
    // Ends the session while it is connecting or live, bringing the bar back first.
    void requestEnd();

signals:
    void startingChanged();
    void modeChanged();
    void selectedSetupIDsChanged();
    void iconStateChanged();

private:
    void setStarting(bool starting);

    AuthService &m_auth;
    UserDefaults &m_defaults;
    std::unique_ptr<LiveSession> m_session;
    bool m_starting = false;
    QString m_mode;
    QHash<QString, QString> m_selectedSetupIDs;
};

} // namespace cadro::live
