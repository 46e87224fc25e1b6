#pragma once

#include "Cadro/panel/LoadState.h"
#include "CadroCore/api/APIError.h"
#include "CadroCore/api/AppEnvironment.h"
#include "CadroCore/common/Expected.h"
#include "CadroCore/common/LiveClock.h"
#include "CadroCore/live/AudioFrameSource.h"
#include "CadroCore/live/LivePhase.h"
#include "CadroCore/live/LiveSocketFactory.h"
#include "CadroCore/practice/PracticeAudioSink.h"
#include "CadroCore/practice/PracticePersonality.h"
#include "CadroCore/practice/PracticePersonalityInput.h"
#include "CadroCore/practice/PracticeScenario.h"
#include "CadroCore/practice/PracticeScenarioInput.h"
#include "CadroCore/practice/PracticeSession.h"
#include "CadroCore/practice/PracticeVoice.h"
#include "CadroCore/practice/PracticeVoiceCatalog.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace cadro {
class AuthService;
class UserDefaults;
} // namespace cadro

namespace cadro::live {
class LiveController;
class MicrophoneAccess;
} // namespace cadro::live

namespace cadro::toolkit {
class Alerts;
}

namespace cadro::practice {

// What the practice controller is built over besides the account service. Each part left
// empty gets the application's own: the meeting capture's microphone, the PipeWire
// player, WebSocket sockets, the system clock and the PipeWire microphone check.
struct PracticeSessionParts {
    std::shared_ptr<AudioFrameSource> audio;
    std::shared_ptr<PracticeAudioSink> sink;
    std::shared_ptr<LiveSocketFactory> sockets;
    std::shared_ptr<LiveClock> clock;
    std::shared_ptr<live::MicrophoneAccess> microphone;
};

// The controller of voice practice: it owns the one PracticeSession and its player, and
// holds what the practice pages need besides the engine: the scenario and personality
// lists, the voice catalogue, the user's three choices (remembered in the user defaults),
// the voice preview, the start with its checks, and whether the user has left the last
// result.
//
// Main thread only; the desktop controller owns the one instance and sets its callbacks
// and alerts at start. Observed properties notify only on a real change; optional values
// read as empty beside a `has…` flag. REST failures come back as values: the save and
// delete calls hand theirs to the caller and change nothing; the loads keep what they had
// and put the message into their LoadState.
//
// Tasks hold the controller through a QPointer and check it after every await; a load
// or preview answer that arrives after the controller has gone changes nothing.
class PracticeController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the desktop controller")
    Q_PROPERTY(cadro::PracticeSession *session READ sessionPointer CONSTANT FINAL)
    Q_PROPERTY(QList<cadro::PracticeScenario> scenarios READ scenarioList NOTIFY scenariosChanged FINAL)
    Q_PROPERTY(bool hasScenarios READ hasScenarios NOTIFY scenariosChanged FINAL)
    Q_PROPERTY(QList<cadro::PracticePersonality> customPersonalities READ customPersonalities NOTIFY customPersonalitiesChanged FINAL)
    Q_PROPERTY(cadro::panel::LoadState loadState READ loadState NOTIFY loadStateChanged FINAL)
    Q_PROPERTY(cadro::PracticeVoiceCatalog catalog READ catalogOrEmpty NOTIFY catalogChanged FINAL)
    Q_PROPERTY(bool hasCatalog READ hasCatalog NOTIFY catalogChanged FINAL)
    Q_PROPERTY(cadro::panel::LoadState catalogState READ catalogState NOTIFY catalogStateChanged FINAL)
    Q_PROPERTY(QString scenarioID READ scenarioIDText NOTIFY scenarioIDChanged FINAL)
    Q_PROPERTY(bool hasScenarioID READ hasScenarioID NOTIFY scenarioIDChanged FINAL)
    Q_PROPERTY(QString personalityID READ personalityID NOTIFY personalityIDChanged FINAL)
    Q_PROPERTY(cadro::PracticeVoice voice READ voiceOrEmpty NOTIFY voiceChanged FINAL)
    Q_PROPERTY(bool hasVoice READ hasVoice NOTIFY voiceChanged FINAL)
    Q_PROPERTY(cadro::PracticeVoice defaultVoice READ defaultVoiceOrEmpty NOTIFY catalogChanged FINAL)
    Q_PROPERTY(bool hasDefaultVoice READ hasDefaultVoice NOTIFY catalogChanged FINAL)
    Q_PROPERTY(QString previewingVoiceID READ previewingVoiceIDText NOTIFY previewingVoiceIDChanged FINAL)
    Q_PROPERTY(bool previewLoading READ previewLoading NOTIFY previewLoadingChanged FINAL)
    Q_PROPERTY(QString previewError READ previewErrorText NOTIFY previewErrorChanged FINAL)
    Q_PROPERTY(bool hasPreviewError READ hasPreviewError NOTIFY previewErrorChanged FINAL)
    Q_PROPERTY(bool starting READ starting NOTIFY startingChanged FINAL)
    Q_PROPERTY(bool resultDismissed READ resultDismissed WRITE setResultDismissed NOTIFY resultDismissedChanged FINAL)
    Q_PROPERTY(bool canStart READ canStart NOTIFY canStartChanged FINAL)
    // Whether a live meeting is connecting, live or ending, or being started.
    Q_PROPERTY(bool liveMeetingRunning READ liveMeetingRunning NOTIFY liveMeetingRunningChanged FINAL)
    // The practice page's key: "setup", "live", "ending", "failed" or "feedback".
    Q_PROPERTY(QString routeKey READ routeKey NOTIFY routeKeyChanged FINAL)

public:
    static inline const QString kScenarioKey = QStringLiteral("cadro.practice.scenarioID");
    static inline const QString kPersonalityKey = QStringLiteral("cadro.practice.personalityID");
    static inline const QString kVoiceProviderKey = QStringLiteral("cadro.practice.voiceProvider");
    static inline const QString kVoiceIDKey = QStringLiteral("cadro.practice.voiceID");
    static inline const QString kVoiceNameKey = QStringLiteral("cadro.practice.voiceName");

    // How often a playing preview looks whether the player has gone quiet.
    static constexpr std::chrono::milliseconds previewPoll{200};

    // Builds the engine and the player and restores the remembered choices from
    // `defaults`; sends nothing and touches no device. `auth`, `live` and `defaults` must
    // outlive the controller.
    PracticeController(AuthService &auth, AppEnvironment environment, live::LiveController &live,
                       UserDefaults &defaults, PracticeSessionParts parts = {}, QObject *parent = nullptr);
    ~PracticeController() override;

    // The alerts of the start checks; until set, every alert is declined unseen.
    void setAlerts(std::shared_ptr<toolkit::Alerts> alerts);
    const std::shared_ptr<toolkit::Alerts> &alerts() const { return m_alerts; }

    // Set by the desktop controller at start; each does nothing until then.
    std::function<void()> openSettings; // a guest refused a practice chose to create an account
    std::function<void()> activate;     // brings the application and its panel to the front

    PracticeSession &session() const { return *m_session; }
    // Where the buyer's voice plays; voice previews play there too.
    const std::shared_ptr<PracticeAudioSink> &player() const { return m_player; }
    live::LiveController &live() const { return m_live; }

    // --- Lists and catalogue -------------------------------------------------------------

    const std::optional<QList<PracticeScenario>> &scenarios() const { return m_scenarios; }
    const QList<PracticePersonality> &customPersonalities() const { return m_customPersonalities; }
    const panel::LoadState &loadState() const { return m_loadState; }
    const std::optional<PracticeVoiceCatalog> &catalog() const { return m_catalog; }
    const panel::LoadState &catalogState() const { return m_catalogState; }
    // The first quick preset of the loaded catalogue: the voice used when none is chosen.
    std::optional<PracticeVoice> defaultVoice() const;

    // The scenarios and the user's personalities, at once, then the catalogue when none is
    // held. A call while a load runs does nothing.
    QCoro::Task<> load();
    Q_INVOKABLE void startLoad();
    // The voice catalogue; a call while it loads does nothing. A chosen voice found in it is
    // replaced by the catalogue's entry.
    QCoro::Task<> loadCatalog();
    Q_INVOKABLE void startCatalogLoad();

    // Creates (no id) or updates a scenario; a created one becomes the choice.
    QCoro::Task<Expected<void, APIError>> saveScenario(std::optional<QString> id, PracticeScenarioInput input);
    // A deleted chosen scenario gives way to the first one left, or none.
    QCoro::Task<Expected<void, APIError>> deleteScenario(QString id);
    QCoro::Task<Expected<void, APIError>> savePersonality(std::optional<QString> id, PracticePersonalityInput input);
    // A deleted chosen personality gives way to the default one, which is stored.
    QCoro::Task<Expected<void, APIError>> deletePersonality(QString id);

    // --- Choices ------------------------------------------------------------------------------

    const std::optional<QString> &scenarioID() const { return m_scenarioID; }
    const QString &personalityID() const { return m_personalityID; }
    const std::optional<PracticeVoice> &voice() const { return m_voice; }
    Q_INVOKABLE void selectScenario(const QString &id);
    Q_INVOKABLE void selectPersonality(const QString &id);
    // None clears the choice and forgets its keys.
    void selectVoice(const std::optional<PracticeVoice> &voice);
    Q_INVOKABLE void selectVoice(const cadro::PracticeVoice &voice) { selectVoice(std::optional(voice)); }
    Q_INVOKABLE void clearVoice() { selectVoice(std::nullopt); }

    // --- Voice preview --------------------------------------------------------------------

    const std::optional<QString> &previewingVoiceID() const { return m_previewingVoiceID; }
    bool previewLoading() const { return m_previewLoading; }
    const std::optional<QString> &previewError() const { return m_previewError; }
    // Plays the voice's preview, or stops it when it is the one previewing. Nothing while a
    // practice is under way.
    Q_INVOKABLE void toggleVoicePreview(const cadro::PracticeVoice &voice);
    Q_INVOKABLE void stopVoicePreview();

    // --- Start and end ---------------------------------------------------------------------

    bool starting() const { return m_starting; }
    bool resultDismissed() const { return m_resultDismissed; }
    void setResultDismissed(bool dismissed);
    // A scenario chosen, no start running, the engine idle or holding a result, and no live
    // meeting running.
    bool canStart() const;
    bool liveMeetingRunning() const;
    // Starts at once when canStart(); the checks and the engine's start run in a task.
    Q_INVOKABLE void start();
    // True when a microphone can be captured; otherwise asks the user to fix it.
    QCoro::Task<bool> ensureMicrophoneAccess();
    // Ends the practice for feedback; the engine reports how it went.
    QCoro::Task<> finish();
    Q_INVOKABLE void startFinish();

    QString routeKey() const { return routeKeyFor(m_session->phase(), m_resultDismissed); }

    // --- Rules ---------------------------------------------------------------------------------

    // The practice page for the engine's phase and whether the user left its result.
    static QString routeKeyFor(const PracticePhase &phase, bool resultDismissed);
    // Whether a live meeting counts as running for a practice: connecting, live or ending,
    // or its start under way.
    static bool liveMeetingRunningFor(const LivePhase &phase, bool liveStarting);
    // The voice restored from the three stored texts: only with a provider and a voice id.
    static std::optional<PracticeVoice> restoredVoice(const std::optional<QString> &provider,
                                                      const std::optional<QString> &voiceID,
                                                      const std::optional<QString> &name);
    // The catalogue's entry for `voice`: the first with its provider and voice id among the
    // quick presets, then the saved presets, then all voices.
    static std::optional<PracticeVoice> catalogEntryFor(const PracticeVoiceCatalog &catalog,
                                                        const PracticeVoice &voice);
    // The built-in or custom personality with this id, or the default one.
    static PracticePersonality personalityFor(const QString &id, const QList<PracticePersonality> &custom);

signals:
    void scenariosChanged();
    void customPersonalitiesChanged();
    void loadStateChanged();
    void catalogChanged();
    void catalogStateChanged();
    void scenarioIDChanged();
    void personalityIDChanged();
    void voiceChanged();
    void previewingVoiceIDChanged();
    void previewLoadingChanged();
    void previewErrorChanged();
    void startingChanged();
    void resultDismissedChanged();
    void canStartChanged();
    void liveMeetingRunningChanged();
    void routeKeyChanged();

private:
    PracticeSession *sessionPointer() const { return m_session.get(); }
    QList<PracticeScenario> scenarioList() const { return m_scenarios.value_or(QList<PracticeScenario>()); }
    bool hasScenarios() const { return m_scenarios.has_value(); }
    PracticeVoiceCatalog catalogOrEmpty() const { return m_catalog.value_or(PracticeVoiceCatalog()); }
    bool hasCatalog() const { return m_catalog.has_value(); }
    QString scenarioIDText() const { return m_scenarioID.value_or(QString()); }
    bool hasScenarioID() const { return m_scenarioID.has_value(); }
    PracticeVoice voiceOrEmpty() const { return m_voice.value_or(PracticeVoice()); }
    bool hasVoice() const { return m_voice.has_value(); }
    PracticeVoice defaultVoiceOrEmpty() const { return defaultVoice().value_or(PracticeVoice()); }
    bool hasDefaultVoice() const { return defaultVoice().has_value(); }
    QString previewingVoiceIDText() const { return m_previewingVoiceID.value_or(QString()); }
    QString previewErrorText() const { return m_previewError.value_or(QString()); }
    bool hasPreviewError() const { return m_previewError.has_value(); }

    void setScenarios(std::optional<QList<PracticeScenario>> scenarios);
    void setCustomPersonalities(QList<PracticePersonality> personalities);
    void setLoadState(panel::LoadState state);
    void setCatalog(std::optional<PracticeVoiceCatalog> catalog);
    void setCatalogState(panel::LoadState state);
    void setScenarioID(std::optional<QString> id);
    void setPersonalityID(QString id);
    void setVoice(std::optional<PracticeVoice> voice);
    void setPreviewingVoiceID(std::optional<QString> id);
    void setPreviewLoading(bool loading);
    void setPreviewError(std::optional<QString> error);
    void setStarting(bool starting);
    // Re-reads the values derived from several inputs and notifies those that changed.
    void refreshDerived();

    static QCoro::Task<> runPreview(QPointer<PracticeController> self, PracticeVoice voice);
    static QCoro::Task<> runStart(QPointer<PracticeController> self, QString scenarioID);

    AuthService &m_auth;
    live::LiveController &m_live;
    UserDefaults &m_defaults;
    std::shared_ptr<LiveClock> m_clock;
    std::shared_ptr<PracticeAudioSink> m_player;
    std::shared_ptr<live::MicrophoneAccess> m_microphone;
    std::shared_ptr<toolkit::Alerts> m_alerts;
    std::unique_ptr<PracticeSession> m_session;

    std::optional<QList<PracticeScenario>> m_scenarios;
    QList<PracticePersonality> m_customPersonalities;
    panel::LoadState m_loadState;
    std::optional<PracticeVoiceCatalog> m_catalog;
    panel::LoadState m_catalogState;
    std::optional<QString> m_scenarioID;
    QString m_personalityID;
    std::optional<PracticeVoice> m_voice;
    std::optional<QString> m_previewingVoiceID;
    bool m_previewLoading = false;
    std::optional<QString> m_previewError;
    bool m_starting = false;
    bool m_resultDismissed = true;

    // The derived values as last announced.
    bool m_canStart = false;
    bool m_liveMeetingRunning = false;
    QString m_routeKey;
};

} // namespace cadro::practice
