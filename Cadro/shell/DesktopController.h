#pragma once

#include "Cadro/onboarding/AccountMode.h"
#include "CadroCore/onboarding/OnboardingAnswers.h"
#include "CadroCore/onboarding/OnboardingStep.h"
#include "Cadro/panel/AppRoute.h"
#include "Cadro/panel/AppSection.h"
#include "Cadro/shell/AppContext.h"
#include "Cadro/shell/DesktopParts.h"
#include "Cadro/shell/DesktopState.h"
#include "Cadro/shell/StartupParts.h"
#include "CadroCore/api/AppEnvironment.h"
#include "CadroCore/api/JSONValue.h"
#include "CadroCore/common/CancellationToken.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

class QNetworkAccessManager;

namespace cadro {
class AppConfigService;
class UserDefaults;
} // namespace cadro

namespace cadro::onboarding {
class AccountStepModel;
class BrowserSocialSignIn;
class OnboardingModel;
class SocialSignIn;
class PermissionBackend;
}

namespace cadro::panel {
class AppPanelModel;
}

namespace cadro::practice {
class PracticeController;
}

namespace cadro::platform {
class GlobalHotKey;
}

namespace cadro::toolkit {
class Alerts;
}

namespace cadro::shell {

class AppPanelController;
class OverlayHost;

// The coordinator of the desktop application and its composition root: it builds and
// owns, for the life of the process, the network access, the account service (and with
// it the one API client), the remote configuration, the live, panel and practice
// controllers and the onboarding model. It holds the state that decides what the overlay
// shows, the appearance preferences, and every transition between the bar, the large
// panel and onboarding. Panel pages reach it only as an AppContext.
//
// Main thread only. Construction sends nothing and opens no window; the overlay and the
// alerts are attached by start-up. Observed properties notify only when a value changes;
// the side effects of a preference (writing its key, applying it) run on every assignment.
class DesktopController : public QObject, public AppContext {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the application")
    Q_PROPERTY(cadro::shell::DesktopMode mode READ mode WRITE setMode NOTIFY modeChanged FINAL)
    Q_PROPERTY(cadro::shell::PanelContent panelContent READ panelContent WRITE setPanelContent NOTIFY panelContentChanged FINAL)
    Q_PROPERTY(cadro::shell::OnboardingPurpose onboardingPurpose READ onboardingPurpose NOTIFY onboardingPurposeChanged FINAL)
    // A BarHint, or null for none.
    Q_PROPERTY(QVariant barHint READ barHintValue WRITE setBarHintValue NOTIFY barHintChanged FINAL)
    Q_PROPERTY(bool barCentred READ barCentred WRITE setBarCentred NOTIFY barCentredChanged FINAL)
    Q_PROPERTY(bool visibleInScreenShare READ visibleInScreenShare WRITE setVisibleInScreenShare NOTIFY visibleInScreenShareChanged FINAL)
    // AppSection numbers.
    Q_PROPERTY(QList<int> barShortcuts READ barShortcutValues NOTIFY barShortcutsChanged FINAL)
    Q_PROPERTY(double suggestionOpacity READ suggestionOpacity WRITE setSuggestionOpacity NOTIFY suggestionOpacityChanged FINAL)
    Q_PROPERTY(bool previewsSuggestionOpacity READ previewsSuggestionOpacity WRITE setPreviewsSuggestionOpacity NOTIFY previewsSuggestionOpacityChanged FINAL)
    // A rectangle in the overlay's coordinates, or null.
    Q_PROPERTY(QVariant opacityRowFrame READ opacityRowFrameValue WRITE setOpacityRowFrameValue NOTIFY opacityRowFrameChanged FINAL)
    Q_PROPERTY(cadro::shell::BarTheme barTheme READ barTheme WRITE setBarTheme NOTIFY barThemeChanged FINAL)
    Q_PROPERTY(QList<QRectF> hitRegions READ hitRegions WRITE setHitRegions NOTIFY hitRegionsChanged FINAL)
    Q_PROPERTY(bool isSignedIn READ isSignedIn NOTIFY isSignedInChanged FINAL)
    Q_PROPERTY(cadro::onboarding::AccountModes::Mode accountMode READ accountMode WRITE setAccountMode NOTIFY accountModeChanged FINAL)
    // The one onboarding model, for the overlay's onboarding face.
    Q_PROPERTY(cadro::onboarding::OnboardingModel *onboardingModel READ onboardingObject CONSTANT FINAL)
    Q_MOC_INCLUDE("Cadro/onboarding/OnboardingModel.h")
    // What the onboarding account step's forms act through.
    Q_PROPERTY(cadro::onboarding::AccountStepModel *accountStep READ accountStepObject CONSTANT FINAL)
    Q_MOC_INCLUDE("Cadro/onboarding/AccountStepModel.h")
    // The onboarding permissions step's checks.
    Q_PROPERTY(cadro::onboarding::PermissionBackend *permissionBackend READ permissionBackend CONSTANT FINAL)
    Q_MOC_INCLUDE("Cadro/onboarding/PermissionBackend.h")
    Q_PROPERTY(cadro::panel::AppPanelModel *appPanel READ appPanelObject CONSTANT FINAL)
    Q_MOC_INCLUDE("Cadro/panel/AppPanelModel.h")
    // The live controller, for the bar and its views.
    Q_PROPERTY(cadro::live::LiveController *live READ livePointer CONSTANT FINAL)
    Q_MOC_INCLUDE("Cadro/live/LiveController.h")
    // The practice controller, for the practice pages.
    Q_PROPERTY(cadro::practice::PracticeController *practice READ practicePointer CONSTANT FINAL)
    Q_MOC_INCLUDE("Cadro/practice/PracticeController.h")
    // The main panel's keys and closing, for the panel's view.
    Q_PROPERTY(cadro::shell::AppPanelController *panelController READ panelControllerObject CONSTANT FINAL)
    Q_MOC_INCLUDE("Cadro/shell/AppPanelController.h")

public:
    static inline const QString kVisibleInScreenShareKey = QStringLiteral("cadro.desktop.visibleInScreenShare");
    static inline const QString kBarShortcutsKey = QStringLiteral("cadro.appearance.barShortcuts");
    static inline const QString kSuggestionOpacityKey = QStringLiteral("cadro.appearance.suggestionOpacity");
    static inline const QString kThemeKey = QStringLiteral("cadro.appearance.theme");
    static inline const QString kModeKey = QStringLiteral("cadro.desktop.mode");
    static inline const QString kProfileSyncedKey = QStringLiteral("cadro.onboarding.profileSynced");

    // Builds every owned model, in dependency order, and reads the stored preferences.
    explicit DesktopController(DesktopParts parts = {}, QObject *parent = nullptr);
    ~DesktopController() override;

    // --- Owned models ------------------------------------------------------------------

    onboarding::OnboardingModel &onboarding() const { return *m_onboarding; }
    onboarding::OnboardingModel *onboardingObject() const { return m_onboarding.get(); }
    onboarding::AccountStepModel *accountStepObject() const { return m_accountStep.get(); }
    onboarding::PermissionBackend *permissionBackend() const { return m_permissions.get(); }
    // The sign-in with Apple and Google that the account step drives.
    onboarding::SocialSignIn &socialSignIn() const { return *m_socialSignIn; }
    // Offers an opened link to the browser's sign-in: true when a waiting sign-in with
    // Apple took it as its answer (it then goes no further).
    bool takeSignInCallback(const QString &url) const;
    const AppEnvironment &environment() const { return m_environment; }
    AuthService &auth() const override { return *m_auth; }
    AppConfigService &appConfig() const { return *m_appConfig; }
    live::LiveController &live() const override { return *m_live; }
    panel::AppPanelModel &appPanel() const { return *m_appPanel; }
    panel::AppPanelModel *appPanelObject() const { return m_appPanel.get(); }
    practice::PracticeController &practice() const { return *m_practice; }
    AppPanelController &panelController() const { return *m_panelController; }
    AppPanelController *panelControllerObject() const { return m_panelController.get(); }
    UserDefaults &defaults() const { return *m_defaults; }
    QNetworkAccessManager &network() const { return *m_network; }
    LiveClock &clock() const { return *m_clock; }
    // For what may outlive a page and still runs on the desktop's clock.
    std::shared_ptr<LiveClock> sharedClock() const { return m_clock; }

    // The overlay window and the alerts, attached at start. The controller drives the
    // overlay from then on and re-applies the screen-share preference to it on change.
    void setOverlay(std::unique_ptr<OverlayHost> overlay);
    OverlayHost *overlay() const { return m_overlay.get(); }
    void setAlerts(std::shared_ptr<toolkit::Alerts> alerts);
    // The alerts every dialog of the shell runs through; never null.
    std::shared_ptr<toolkit::Alerts> alerts() const { return m_alerts; }

    // --- Start-up ----------------------------------------------------------------------

    // Turns the inert controller into the running application; called once, by the copy
    // that runs (not by one that hands over). In order: the update gate and configuration
    // fetch, the callbacks of the live and practice controllers, the clean-up of two
    // preferences, the session restore (a queued task: it runs after start returns), the
    // activation and network observers that retry it, the overlay with its appearance and
    // screen-share setting, the status item, the bar hot key (Control+Shift+W), the
    // pointer handling of the overlay, the focus observer, and the bar.
    void start(StartupParts parts = {});
    bool isStarted() const { return m_started; }
    // The launch argument that signs out at start and forgets the profile-sync mark.
    static inline const QString kResetOnboardingArgument = QStringLiteral("-CadroResetOnboarding");
    static inline const QString kPrototypeSignedInKey = QStringLiteral("cadro.desktop.prototypeSignedIn");
    // The bar's hot key, once start-up registered it.
    platform::GlobalHotKey *hotKey() const { return m_hotKey.get(); }
    QObject *statusItem() const { return m_statusItem.get(); }

    // --- State -------------------------------------------------------------------------

    DesktopMode mode() const { return m_mode; }
    void setMode(DesktopMode mode);
    PanelContent panelContent() const { return m_panelContent; }
    void setPanelContent(PanelContent content);
    // The account step's mode (the step holds it).
    onboarding::AccountMode accountMode() const;
    void setAccountMode(onboarding::AccountMode mode);
    OnboardingPurpose onboardingPurpose() const { return m_onboardingPurpose; }
    std::optional<BarHint> barHint() const { return m_barHint; }
    void setBarHint(std::optional<BarHint> hint);
    bool barCentred() const { return m_barCentred; }
    void setBarCentred(bool centred);
    bool isSignedIn() const;

    // The onboarding position and answers to return to while a profile edit runs.
    struct ProfileEdit {
        onboarding::OnboardingStep step;
        onboarding::OnboardingAnswers answers;
    };
    const std::optional<ProfileEdit> &profileEdit() const { return m_profileEdit; }

    // --- Preferences ---------------------------------------------------------------------

    bool visibleInScreenShare() const { return m_visibleInScreenShare; }
    void setVisibleInScreenShare(bool visible);
    const QList<panel::AppSection> &barShortcuts() const { return m_barShortcuts; }
    // Keeps only the sections allowed as shortcuts.
    void setBarShortcuts(const QList<panel::AppSection> &sections);
    // Adds or removes one shortcut, in section order.
    void toggleBarShortcut(panel::AppSection section, bool on);
    Q_INVOKABLE void toggleBarShortcut(int section, bool on);
    double suggestionOpacity() const { return m_suggestionOpacity; }
    void setSuggestionOpacity(double opacity);
    bool previewsSuggestionOpacity() const { return m_previewsSuggestionOpacity; }
    void setPreviewsSuggestionOpacity(bool previews);
    const std::optional<QRectF> &opacityRowFrame() const { return m_opacityRowFrame; }
    void setOpacityRowFrame(const std::optional<QRectF> &frame);
    BarTheme barTheme() const { return m_barTheme; }
    void setBarTheme(BarTheme theme);
    const QList<QRectF> &hitRegions() const { return m_hitRegions; }
    void setHitRegions(const QList<QRectF> &regions);

    // The sections that always have a button of their own on the idle bar.
    static const QList<panel::AppSection> &fixedBarSections();
    // The steps a profile edit walks through.
    static const QList<onboarding::OnboardingStep> &profileEditRoute();

    // --- The account service's onboarding hooks ------------------------------------------

    // The answers still to be sent with the next sign-in, as the conversation profile:
    // none while onboarding is on its first page, while the role question is unanswered,
    // or once the answers were synced.
    std::optional<JSONValue::Object> onboardingAnswersForSync() const;
    // Remembers that the server has the answers.
    void onboardingAnswersSynced();

    // --- Transitions ---------------------------------------------------------------------

    Q_INVOKABLE void showBar() override;
    Q_INVOKABLE void hideBar();
    Q_INVOKABLE void toggleBar();
    void openApp(panel::AppSection section, std::optional<panel::AppRoute> route = std::nullopt);
    Q_INVOKABLE void openApp(int section);
    void showOnboarding(std::optional<onboarding::OnboardingStep> step);
    Q_INVOKABLE void showOnboarding();
    // The idle bar's lit section button, if any.
    std::optional<panel::AppSection> currentBarSection() const;
    void toggleSection(panel::AppSection section);
    Q_INVOKABLE void toggleSection(int section);
    Q_INVOKABLE void togglePanel();
    Q_INVOKABLE void startLiveSession(const QString &modeID) override;
    Q_INVOKABLE void handleAccountReady();
    void editProfile(const std::optional<onboarding::OnboardingAnswers> &answers) override;
    Q_INVOKABLE void endProfileEdit(bool saved);
    void applyScreenShareVisibility();

    // --- Account actions (AppContext) --------------------------------------------------------

    QString liveMode() const override;
    void setLiveMode(const QString &modeID, const std::optional<QString> &setupID) override;
    Q_INVOKABLE void signOut() override;
    Q_INVOKABLE void resendConfirmationEmail() override;
    QCoro::Task<bool> confirmAccountDeletion() override;

    // --- Page models -----------------------------------------------------------------------

signals:
    void modeChanged();
    void panelContentChanged();
    void accountModeChanged();
    void onboardingPurposeChanged();
    void barHintChanged();
    void barCentredChanged();
    void visibleInScreenShareChanged();
    void barShortcutsChanged();
    void suggestionOpacityChanged();
    void previewsSuggestionOpacityChanged();
    void opacityRowFrameChanged();
    void barThemeChanged();
    void hitRegionsChanged();
    void isSignedInChanged();

private:
    live::LiveController *livePointer() const { return m_live.get(); }
    practice::PracticeController *practicePointer() const { return m_practice.get(); }
    void readPreferences();
    void setOnboardingPurpose(OnboardingPurpose purpose);
    void applyTheme();
    void applyHitRegions();
    QVariant barHintValue() const;
    void setBarHintValue(const QVariant &value);
    QList<int> barShortcutValues() const;
    QVariant opacityRowFrameValue() const;
    void setOpacityRowFrameValue(const QVariant &value);

    // Shows the overlay at the panel's level with focus.
    void raisePanel();
    QCoro::Task<> runBarIntro(std::optional<BarHint> hint);
    void trackProfileEditStep();
    void profileEditStepChanged(onboarding::OnboardingStep previous, onboarding::OnboardingStep next);
    void saveProfileAnswers();
    QCoro::Task<> sendProfileAnswers(JSONValue::Object payload);
    QCoro::Task<> restoreOnboardingStep(onboarding::OnboardingStep step);
    QCoro::Task<> resendConfirmationTask();
    // Start-up's steps.
    QCoro::Task<> restoreSessionAtStart(bool reset);
    QCoro::Task<> restoreAgain();
    void restoreIfPending();
    void wireCallbacks();
    void observeActivationAndNetwork();
    void observeWindowFocus();
    void refreshOverlayFocus();

    // A task that resumes after this controller began to go away stops there.
    static bool isGone(const QPointer<DesktopController> &self) { return !self || self->m_lifetime.isCancelled(); }

    // Cancelled first on destruction: every sleep of the controller's tasks ends at once.
    CancellationSource m_lifetime;
    // Parts first: the models below hold references into them.
    std::shared_ptr<UserDefaults> m_defaults;
    std::shared_ptr<LiveClock> m_clock;
    QStringList m_arguments;
    std::unique_ptr<QNetworkAccessManager> m_network;

    std::unique_ptr<onboarding::OnboardingModel> m_onboarding;
    std::shared_ptr<onboarding::PermissionBackend> m_permissions;
    AppEnvironment m_environment;
    std::unique_ptr<AuthService> m_auth;
    std::unique_ptr<AppConfigService> m_appConfig;
    std::unique_ptr<live::LiveController> m_live;
    std::unique_ptr<panel::AppPanelModel> m_appPanel;
    std::unique_ptr<practice::PracticeController> m_practice;
    std::unique_ptr<AppPanelController> m_panelController;
    std::shared_ptr<onboarding::SocialSignIn> m_socialSignIn;
    // The same object when the sign-in is the browser's (not one a test gave).
    std::shared_ptr<onboarding::BrowserSocialSignIn> m_browserSignIn;
    std::unique_ptr<onboarding::AccountStepModel> m_accountStep;

    DesktopMode m_mode = DesktopMode::Bar;
    PanelContent m_panelContent = PanelContent::Onboarding;
    OnboardingPurpose m_onboardingPurpose = OnboardingPurpose::SetUp;
    std::optional<ProfileEdit> m_profileEdit;
    std::optional<onboarding::OnboardingAnswers> m_profileEditSaved;
    std::optional<BarHint> m_barHint;
    bool m_visibleInScreenShare = true;
    QList<panel::AppSection> m_barShortcuts;
    double m_suggestionOpacity = 1.0;
    bool m_previewsSuggestionOpacity = false;
    std::optional<QRectF> m_opacityRowFrame;
    BarTheme m_barTheme = BarTheme::Dark;
    QList<QRectF> m_hitRegions;
    bool m_barCentred = false;

    std::unique_ptr<OverlayHost> m_overlay;
    bool m_started = false;
    // Set by start-up once the overlay follows the hit regions.
    bool m_pointerHandling = false;
    std::unique_ptr<NetworkMonitor> m_networkMonitor;
    std::unique_ptr<QObject> m_statusItem;
    std::unique_ptr<platform::GlobalHotKey> m_hotKey;
    std::shared_ptr<toolkit::Alerts> m_alerts;
    // The step the profile edit last saw, while it watches the onboarding model.
    QMetaObject::Connection m_profileEditWatch;
    onboarding::OnboardingStep m_profileEditPrevious = onboarding::OnboardingStep::Role;
};

} // namespace cadro::shell
