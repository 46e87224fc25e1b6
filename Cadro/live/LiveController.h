#pragma once

#include "CadroCore/api/AppEnvironment.h"
#include "CadroCore/common/CancellationToken.h"
#include "CadroCore/live/LiveSession.h"
#include "CadroCore/live/SavedSetup.h"
#include "CadroCore/live/SessionMode.h"
#include "CadroCore/live/SessionStartRequest.h"
#include "CadroCore/live/SetupOption.h"
#include "CadroCore/live/SetupOptions.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace cadro {
class AuthService;
class UserDefaults;
class AudioFrameSource;
class LiveSocketFactory;
class LiveClock;
} // namespace cadro

namespace cadro::toolkit {
class Alerts;
}

namespace cadro::live {

class HotKeyGrab;
class HotKeyService;
class MicrophoneAccess;

// What a live session is built over besides the account service: the captured audio,
// the socket transport and the clock of every wait.
struct LiveSessionParts {
    std::shared_ptr<AudioFrameSource> audio;
    std::shared_ptr<LiveSocketFactory> sockets;
    std::shared_ptr<LiveClock> clock;
};

// What the controller asks of the machine. Empty parts are the product's: X11 key grabs
// and the PipeWire microphone check.
struct LiveDevices {
    std::shared_ptr<HotKeyService> hotKeys;
    std::shared_ptr<MicrophoneAccess> microphone;
};

// The controller of live meetings in the bar: it owns the one LiveSession, remembers the
// choices for the next meeting (mode, language, suggestion style, template per mode),
// holds the template catalogue, runs the checks before a start, and keeps the bar's view
// state in step with the session: the dropped suggestion, the flashed label, the pins,
// the end that waits for a second press, the live hot keys and the put-away flag.
//
// Main thread only; the desktop controller owns the one instance and sets its callbacks
// and alerts at start. Observed properties notify only on a real change. Texts that may
// be absent (the dropped id, the flash label, the template name) read as empty when
// absent. Each change of the session's phase or suggestions is followed by one
// syncWithSession() on a later turn of the event loop; changes that arrive before it runs
// are handled by that same sync.
//
// Waits (the 3 s flash, the 2 s put-away of a cancelled session) run on the session's
// LiveClock and hold the controller weakly; destroying it ends them.
class LiveController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the desktop controller")
    Q_PROPERTY(cadro::LiveSession *session READ sessionPointer CONSTANT FINAL)
    Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY modeChanged FINAL)
    Q_PROPERTY(QString languageID READ languageID WRITE setLanguageID NOTIFY languageIDChanged FINAL)
    Q_PROPERTY(QString toneID READ toneID WRITE setToneID NOTIFY toneIDChanged FINAL)
    Q_PROPERTY(bool hasOptions READ hasOptions NOTIFY optionsChanged FINAL)
    Q_PROPERTY(QList<cadro::SetupOption> languages READ languages NOTIFY optionsChanged FINAL)
    Q_PROPERTY(QList<cadro::SetupOption> tones READ tones NOTIFY optionsChanged FINAL)
    Q_PROPERTY(QList<cadro::SavedSetup> setups READ setups NOTIFY setupsChanged FINAL)
    Q_PROPERTY(QList<cadro::SavedSetup> modeSetups READ modeSetups NOTIFY modeSetupsChanged FINAL)
    Q_PROPERTY(cadro::SavedSetup currentSetup READ currentSetupOrEmpty NOTIFY currentSetupChanged FINAL)
    Q_PROPERTY(bool hasCurrentSetup READ hasCurrentSetup NOTIFY currentSetupChanged FINAL)
    Q_PROPERTY(bool starting READ starting NOTIFY startingChanged FINAL)
    Q_PROPERTY(QString liveMode READ liveMode NOTIFY liveModeChanged FINAL)
    Q_PROPERTY(QString liveSetupName READ liveSetupName NOTIFY liveSetupNameChanged FINAL)
    Q_PROPERTY(bool expanded READ expanded WRITE setExpanded NOTIFY expandedChanged FINAL)
    Q_PROPERTY(Tab tab READ tab WRITE setTab NOTIFY tabChanged FINAL)
    Q_PROPERTY(QStringList pinnedIDs READ pinnedIDs WRITE setPinnedIDs NOTIFY pinnedIDsChanged FINAL)
    Q_PROPERTY(QList<cadro::LiveSignal> pinnedSignals READ pinnedSignals NOTIFY pinnedSignalsChanged FINAL)
    Q_PROPERTY(QString dropID READ dropID WRITE setDropID NOTIFY dropIDChanged FINAL)
    Q_PROPERTY(cadro::LiveSignal dropSignal READ dropSignalOrEmpty NOTIFY dropSignalChanged FINAL)
    Q_PROPERTY(bool hasDropSignal READ hasDropSignal NOTIFY dropSignalChanged FINAL)
    Q_PROPERTY(QString flashLabel READ flashLabel NOTIFY flashLabelChanged FINAL)
    Q_PROPERTY(bool confirmingEnd READ confirmingEnd WRITE setConfirmingEnd NOTIFY confirmingEndChanged FINAL)
    Q_PROPERTY(bool dismissed READ dismissed WRITE setDismissed NOTIFY dismissedChanged FINAL)
    Q_PROPERTY(IconState iconState READ iconState NOTIFY iconStateChanged FINAL)
    // The server environment's badge: empty for production.
    Q_PROPERTY(QString environmentLabel READ environmentLabel CONSTANT FINAL)
    Q_PROPERTY(QString environmentToolTip READ environmentToolTip CONSTANT FINAL)

public:
    enum class Tab { Suggestions, Summary };
    Q_ENUM(Tab)
    enum class IconState { Idle, Live };
    Q_ENUM(IconState)

    static inline const QString kModeKey = QStringLiteral("cadro.desktop.mode");
    static inline const QString kLanguageKey = QStringLiteral("cadro.desktop.language");
    static inline const QString kSuggestionStyleKey = QStringLiteral("cadro.desktop.suggestionStyle");
    static inline const QString kSetupKeyPrefix = QStringLiteral("cadro.desktop.setup.");
    static inline const QString kConsentKey = QStringLiteral("participant_consent_dont_show_again");

    static constexpr int pinLimit = 3;
    static constexpr std::chrono::milliseconds flashTime{3000};
    static constexpr std::chrono::milliseconds dismissDelay{2000};

    // The live hot keys: Control+Shift with these keys, under ids 2 to 4 (the desktop
    // controller's bar key holds 1).
    enum HotKeyID : quint32 { ExpandHotKey = 2, PinHotKey = 3, EndHotKey = 4 };

    // Builds the session over the account service's client and restores the choices from
    // `defaults`; sends nothing and touches no device. `auth` and `defaults` must outlive
    // the controller.
    LiveController(AuthService &auth, AppEnvironment environment, LiveSessionParts parts, UserDefaults &defaults,
                   QObject *parent = nullptr);
    LiveController(AuthService &auth, AppEnvironment environment, LiveSessionParts parts, UserDefaults &defaults,
                   LiveDevices devices, QObject *parent = nullptr);
    ~LiveController() override;

    // The alerts of the start checks; until set, every alert is declined unseen.
    void setAlerts(std::shared_ptr<toolkit::Alerts> alerts);

    // Set by the desktop controller at start; each does nothing until then.
    std::function<void()> openSettings;     // after refusing a start to a guest account
    std::function<void()> showBar;          // when ending a session is requested
    std::function<void()> sessionWillStart; // right before a session starts

    // --- Choices and catalogue ------------------------------------------------------------

    LiveSession &session() const { return *m_session; }
    // The clock of every wait of the session and of the bar's views.
    const std::shared_ptr<LiveClock> &clock() const { return m_clock; }
    // The session mode of the next meeting, "sales" or "coldcalling".
    const QString &mode() const { return m_mode; }
    void setMode(const QString &mode);
    const QString &languageID() const { return m_languageID; }
    void setLanguageID(const QString &id);
    const QString &toneID() const { return m_toneID; }
    void setToneID(const QString &id);
    // The template chosen per mode id.
    const QHash<QString, QString> &selectedSetupIDs() const { return m_selectedSetupIDs; }
    const std::optional<SetupOptions> &options() const { return m_options; }
    bool hasOptions() const { return m_options.has_value(); }
    const QList<SavedSetup> &setups() const { return m_setups; }

    // The templates of the current mode, in the order of setups().
    QList<SavedSetup> modeSetups() const;
    // The chosen template of the current mode, when it still exists in that mode.
    std::optional<SavedSetup> currentSetup() const;
    // Enabled catalogue languages other than "auto"; empty without catalogue.
    QList<SetupOption> languages() const;
    // Enabled catalogue styles, or relaxed, balanced and confident when there are none.
    QList<SetupOption> tones() const;

    // Records `setupID` as the current mode's template and stores it (none removes both).
    void selectSetup(const std::optional<QString> &setupID);
    // The same for views: an empty id clears the choice.
    Q_INVOKABLE void selectSetup(const QString &setupID);
    // Reloads the catalogue, then the templates, one after the other, while a user is
    // signed in and no session is under way. Failures keep what was loaded.
    Q_INVOKABLE void refreshSetups();
    QCoro::Task<> loadSetups();

    // --- Starting --------------------------------------------------------------------------

    // True from an accepted start until the checks, the start and the template reload end.
    bool starting() const { return m_starting; }
    const QString &liveMode() const { return m_liveMode; }
    const QString &liveSetupName() const { return m_liveSetupName; }
    // Unless a start runs or a session is under way: on the next turn of the event loop,
    // the guest, consent and microphone checks, then the start of the session.
    Q_INVOKABLE void startMeeting();
    // The request the chosen mode, language, style and template make now.
    SessionStartRequest makeStartRequest() const;

    // --- Following the session ---------------------------------------------------------------

    bool expanded() const { return m_expanded; }
    void setExpanded(bool expanded);
    Tab tab() const { return m_tab; }
    void setTab(Tab tab);
    const QStringList &pinnedIDs() const { return m_pinnedIDs; }
    void setPinnedIDs(const QStringList &ids);
    // The pinned suggestions in pin order; ids the session no longer holds are skipped.
    QList<LiveSignal> pinnedSignals() const;
    const QString &dropID() const { return m_dropID; }
    void setDropID(const QString &id);
    // The suggestion shown as the dropped card, when the session holds it.
    std::optional<LiveSignal> dropSignal() const { return signalWithID(m_dropID); }
    const QString &flashLabel() const { return m_flashLabel; }
    bool confirmingEnd() const { return m_confirmingEnd; }
    void setConfirmingEnd(bool confirming);
    bool dismissed() const { return m_dismissed; }
    void setDismissed(bool dismissed);
    IconState iconState() const;

    // The first suggestion of the session with this id.
    std::optional<LiveSignal> signalWithID(const QString &id) const;
    // "Say this" for words to say, else the suggestion trimmed; "New suggestion" if blank.
    static QString flashLabelText(const LiveSignal &signal);
    // "LOCAL" for a service on the loopback host, "STAGING" for the staging preset, else
    // the name upper-cased; empty for production.
    static QString environmentLabelFor(const AppEnvironment &environment);
    QString environmentLabel() const { return environmentLabelFor(m_environment); }
    QString environmentToolTip() const;

    // Whether the live hot keys are held now.
    bool hotKeysHeld() const { return !m_hotKeys.empty(); }

    // Registers the live hot keys, once, while the session is live.
    void registerHotKeys();
    // Opens or closes the live panel while live; opening it clears the dropped card.
    Q_INVOKABLE void toggleExpanded();
    // Pins or unpins a suggestion; at most three stay pinned, the oldest leaving first.
    Q_INVOKABLE void togglePin(const QString &signalID);
    // While live: toggles the pin of the dropped card, else of the latest suggestion.
    Q_INVOKABLE void pinCurrentSuggestion();
    // Ends the session while it is connecting or live, bringing the bar back first. A
    // session worth keeping needs a second request.
    Q_INVOKABLE void requestEnd();
    // Ends the session as it stands; the session decides between summary and discard.
    Q_INVOKABLE void endSession();
    // Discards a connecting session.
    Q_INVOKABLE void cancelConnecting();

signals:
    void modeChanged();
    void languageIDChanged();
    void toneIDChanged();
    void selectedSetupIDsChanged();
    void optionsChanged();
    void setupsChanged();
    void modeSetupsChanged();
    void currentSetupChanged();
    void startingChanged();
    void liveModeChanged();
    void liveSetupNameChanged();
    void expandedChanged();
    void tabChanged();
    void pinnedIDsChanged();
    void pinnedSignalsChanged();
    void dropIDChanged();
    void dropSignalChanged();
    void flashLabelChanged();
    void confirmingEndChanged();
    void dismissedChanged();
    void iconStateChanged();

private:
    LiveSession *sessionPointer() const { return m_session.get(); }
    SavedSetup currentSetupOrEmpty() const { return currentSetup().value_or(SavedSetup()); }
    bool hasCurrentSetup() const { return currentSetup().has_value(); }
    LiveSignal dropSignalOrEmpty() const { return dropSignal().value_or(LiveSignal()); }
    bool hasDropSignal() const { return dropSignal().has_value(); }

    void setStarting(bool starting);
    void setOptions(std::optional<SetupOptions> options);
    void setSetups(QList<SavedSetup> setups);
    void setLiveMode(const QString &mode);
    void setLiveSetupName(const QString &name);
    void setFlashLabel(const QString &label);
    bool isUnderWay() const;

    // Start (LiveControllerStart.cpp).
    static QCoro::Task<> runStart(QPointer<LiveController> self);
    QCoro::Task<> runStartChecks();
    QCoro::Task<bool> ensureMicrophoneAccess();
    QCoro::Task<> beginSession();
    void resetForSession();

    // Following (LiveControllerFollow.cpp).
    void sessionChanged();
    void syncWithSession();
    void handleNewSignals();
    void releaseHotKeys();
    void flash(const LiveSignal &signal);
    static QCoro::Task<> clearFlashLater(QPointer<LiveController> self, std::shared_ptr<LiveClock> clock,
                                         CancellationToken token);
    static QCoro::Task<> dismissLater(QPointer<LiveController> self, std::shared_ptr<LiveClock> clock,
                                      CancellationToken token, quint64 phaseChange);

    // Cancelled first on destruction: the waits of the flash and the put-away end at once.
    CancellationSource m_lifetime;
    AuthService &m_auth;
    UserDefaults &m_defaults;
    std::shared_ptr<LiveClock> m_clock;
    AppEnvironment m_environment;
    std::unique_ptr<LiveSession> m_session;
    std::shared_ptr<HotKeyService> m_hotKeyService;
    std::shared_ptr<MicrophoneAccess> m_microphone;
    std::shared_ptr<toolkit::Alerts> m_alerts;

    // Choices and catalogue.
    QString m_mode;
    QString m_languageID;
    QString m_toneID;
    QHash<QString, QString> m_selectedSetupIDs;
    std::optional<SetupOptions> m_options;
    QList<SavedSetup> m_setups;

    // Start.
    bool m_starting = false;
    QString m_liveMode = SessionMode::all().first().id;
    QString m_liveSetupName;

    // View state of the session.
    bool m_expanded = false;
    Tab m_tab = Tab::Suggestions;
    QStringList m_pinnedIDs;
    QString m_dropID;
    QString m_flashLabel;
    bool m_confirmingEnd = false;
    bool m_dismissed = false;
    IconState m_iconState = IconState::Idle;

    // Following.
    LivePhase m_lastPhase;
    // Counts the phase changes syncWithSession saw; a put-away acts only if none followed.
    quint64 m_phaseChanges = 0;
    QSet<QString> m_seenSignalIDs;
    std::optional<CancellationSource> m_flashCancel;
    std::vector<std::unique_ptr<HotKeyGrab>> m_hotKeys;
    bool m_syncQueued = false;
};

} // namespace cadro::live
