/*
 * Builds and owns the application's services and models, and keeps the shell's state and
 * preferences. The constructor fills in each part the caller left out and wires the models to
 * shared defaults, clock and account service; the destructor takes them down in an order that
 * respects those references. Overlay and real alerts arrive later through setters, so code here
 * copes with having neither. Preference setters write to the defaults first and then notify on a
 * change, while plain state setters only notify.
 */
#include "Cadro/shell/DesktopController.h"

#include "Cadro/capture/MeetingAudioSource.h"
#include "Cadro/live/LiveController.h"
#include "Cadro/onboarding/AccountStepModel.h"
#include "Cadro/onboarding/BrowserSocialSignIn.h"
#include "Cadro/onboarding/OnboardingModel.h"
#include "Cadro/onboarding/SocialSignIn.h"
#include "Cadro/onboarding/SystemPermissionBackend.h"
#include "Cadro/platform/DesktopBrowserLauncher.h"
#include "Cadro/platform/GlobalHotKey.h"
#include "Cadro/panel/AppPanelModel.h"
#include "Cadro/practice/PracticeController.h"
#include "Cadro/shell/AppPanelController.h"
#include "Cadro/shell/OverlayHost.h"
#include "Cadro/toolkit/Alerts.h"
#include "CadroCore/account/AuthService.h"
#include "CadroCore/api/AppConfigService.h"
#include "CadroCore/api/ClientIdentity.h"
#include "CadroCore/api/UserDefaults.h"
#include "CadroCore/common/SystemLiveClock.h"
#include "CadroCore/live/QWebSocketLiveSocketFactory.h"

#include <QNetworkAccessManager>
#include <QPointer>

#include <cmath>

namespace cadro::shell {
namespace {

using panel::AppSection;

// Every list of bar shortcuts is reduced to these.
bool isAllowedShortcut(AppSection section) { return section == AppSection::Setups; }

// Walks the full section list rather than the input, so the result has the panel's order and no
// duplicates: Setups, Home, Setups comes out as one Setups.
QList<AppSection> allowedShortcuts(const QList<AppSection> &sections)
{
    QList<AppSection> allowed;
    for (AppSection section : panel::allAppSections()) {
        if (sections.contains(section) && isAllowedShortcut(section))
            allowed.append(section);
    }
    return allowed;
}

// The stored list of section numbers: one element that is not an integer voids the list;
// numbers that name no section are dropped.
QList<AppSection> storedShortcuts(const std::optional<QVariantList> &stored)
{
    QList<AppSection> sections;
    for (const QVariant &element : stored.value_or(QVariantList())) {
        // Only a 64-bit integer passes. A text or a floating-point number anywhere gives an empty
        // list, even when earlier elements were good.
        if (element.typeId() != QMetaType::LongLong)
            return {};
        if (auto section = panel::appSectionFromRaw(element.toLongLong()))
            sections.append(*section);
    }
    return allowedShortcuts(sections);
}

// Declines every question and shows nothing: the alerts before start has attached the
// real ones.
class NoAlerts final : public toolkit::Alerts {
public:
    QCoro::Task<bool> run(toolkit::Alert) override { co_return false; }
    QCoro::Task<toolkit::TypedAnswer> runWithField(toolkit::Alert, QString, toolkit::DeleteGuard *) override
    {
        co_return toolkit::TypedAnswer{};
    }
};

// The one word the user gets when the settings file cannot be written: what is at stake
// and where to look.
toolkit::Alert settingsUnsavedAlert(const QString &path)
{
    return toolkit::Alert::notice(
        QStringLiteral("Your settings can't be saved"),
        QStringLiteral("CADRO can't write to %1, so the changes you make won't be kept after you quit. "
                       "Check that the file and its folder belong to you and that the disk has room.")
            .arg(path));
}

// Takes both arguments by value, so the coroutine keeps the alerts alive until the notice is
// closed, even if setAlerts() replaces them meanwhile.
QCoro::Task<> showAlert(std::shared_ptr<toolkit::Alerts> alerts, toolkit::Alert alert)
{
    co_await alerts->run(std::move(alert));
}

} // namespace

// Defaults and clock are settled in the initialiser list because nearly everything built in the
// body takes one of them. A null part means the real implementation; a test can pass its own.
DesktopController::DesktopController(DesktopParts parts, QObject *parent)
    : QObject(parent), m_defaults(parts.defaults ? std::move(parts.defaults) : std::make_shared<UserDefaults>()),
      m_clock(parts.clock ? std::move(parts.clock) : std::make_shared<SystemLiveClock>()),
      m_arguments(std::move(parts.arguments)), m_network(std::make_unique<QNetworkAccessManager>())
{
    m_onboarding = std::make_unique<onboarding::OnboardingModel>(*m_defaults, m_arguments, m_clock);
    m_permissions = parts.permissions ? std::move(parts.permissions)
                                      : std::make_shared<onboarding::SystemPermissionBackend>(m_defaults, m_clock);
    m_environment = parts.environment ? *parts.environment : AppEnvironment::resolve(m_arguments, false);
    readPreferences();

    // The hooks below may be called after the controller has gone, so they hold it weakly and then
    // do nothing or answer with no answers.
    QPointer<DesktopController> self(this);
    m_auth = AuthService::create(
        m_environment, std::move(parts.tokenStore), m_clock, m_network.get(),
        [self]() -> std::optional<JSONValue::Object> {
            return self ? self->onboardingAnswersForSync() : std::nullopt;
        },
        [self] {
            if (self)
                self->onboardingAnswersSynced();
        });
    // The state can change without the signed-in answer changing. The lambda keeps the last answer
    // in its own mutable copy and signals only on a flip: false, false, true emits once.
    connect(m_auth.get(), &AuthService::stateChanged, this, [this, signedIn = isSignedIn()]() mutable {
        if (isSignedIn() == signedIn)
            return;
        signedIn = isSignedIn();
        emit isSignedInChanged();
    });
    m_appConfig = std::make_unique<AppConfigService>(m_auth->api(), *m_defaults, *m_clock);

    std::shared_ptr<AudioFrameSource> audio =
        parts.audio ? std::move(parts.audio) : std::shared_ptr<AudioFrameSource>(capture::MeetingAudioSource::create());
    std::shared_ptr<LiveSocketFactory> sockets =
        parts.sockets ? std::move(parts.sockets)
                      : std::make_shared<QWebSocketLiveSocketFactory>(ClientIdentity::current(), m_clock);
    // Takes the account service and the defaults by reference, so both must exist by now and
    // outlive it. The practice controller further down borrows this object in the same way.
    m_live = std::make_unique<live::LiveController>(*m_auth, m_environment,
                                                    live::LiveSessionParts{audio, sockets, m_clock}, *m_defaults,
                                                    live::LiveDevices{{}, parts.microphone});
    // The live controller's callbacks are set by start-up, in their place among its steps.
    m_appPanel = std::make_unique<panel::AppPanelModel>(m_auth->api(), m_clock);
    // The practice has a capture of its own unless the caller gave one; its waits run on
    // the desktop's clock and its sockets come from the same factory as the live ones.
    m_practice = std::make_unique<practice::PracticeController>(
        *m_auth, m_environment, *m_live, *m_defaults,
        practice::PracticeSessionParts{parts.practiceAudio, parts.practiceSink, sockets, m_clock, parts.microphone});
    m_panelController = std::make_unique<AppPanelController>(*this);
    // A sign-in supplied by the caller leaves m_browserSignIn null, and takeSignInCallback() then
    // refuses every address.
    if (parts.socialSignIn) {
        m_socialSignIn = std::move(parts.socialSignIn);
    } else {
        m_browserSignIn = std::make_shared<onboarding::BrowserSocialSignIn>(
            m_environment.apiBaseURL, parts.googleSignIn ? *parts.googleSignIn : GoogleSignInSettings::fromBuild(),
            parts.browser ? std::move(parts.browser) : std::make_shared<platform::DesktopBrowserLauncher>(), *m_clock);
        // One object under two pointers: the account form uses the general interface, and
        // takeSignInCallback() needs the browser type.
        m_socialSignIn = m_browserSignIn;
    }
    m_accountStep = std::make_unique<onboarding::AccountStepModel>(onboarding::AccountForm::Services{
        m_auth.get(), m_socialSignIn.get(), [self] {
            if (self)
                self->handleAccountReady();
        }});
    connect(m_accountStep.get(), &onboarding::AccountStepModel::modeChanged, this, &DesktopController::accountModeChanged);
    // From here on m_alerts is never null, as setAlerts() also puts NoAlerts in place of null.
    // Code here can run an alert without checking.
    m_alerts = std::make_shared<NoAlerts>();
    m_live->setAlerts(m_alerts);
    m_practice->setAlerts(m_alerts);
}

DesktopController::~DesktopController()
{
    // Cancelled first, while the members are all still there.
    m_lifetime.cancel();
    // The hot key's action and the status item reach back into the controller.
    m_hotKey.reset();
    m_statusItem.reset();
    // The overlay's views bind to the models below: they go before them.
    m_overlay.reset();
    // The models hold references to the account service and the defaults: they go first,
    // after the panel's controller, which reaches into them.
    m_panelController.reset();
    m_accountStep.reset();
    // Goes before the live controller, which it was given by reference.
    m_practice.reset();
    m_appPanel.reset();
    m_live.reset();
    m_appConfig.reset();
    // Goes after the models that use it but before the onboarding model: its answers hook reads
    // m_onboarding, and the weak pointer in that hook isn't cleared until the QObject base is
    // destroyed.
    m_auth.reset();
    m_onboarding.reset();
}

void DesktopController::readPreferences()
{
    // Read as stored, without writing back or applying: a wrong type gives the default.
    m_visibleInScreenShare = m_defaults->boolean(kVisibleInScreenShareKey).value_or(true);
    m_barShortcuts = storedShortcuts(m_defaults->list(kBarShortcutsKey));
    // The opacity may be stored as a floating-point or a whole number, so both readings are tried:
    // a stored 1 becomes 1.0. With neither, the member keeps its initial value.
    if (auto opacity = m_defaults->number(kSuggestionOpacityKey))
        m_suggestionOpacity = *opacity;
    else if (auto whole = m_defaults->integer(kSuggestionOpacityKey))
        m_suggestionOpacity = double(*whole);
    m_barTheme = barThemeFromStored(m_defaults->string(kThemeKey));
}

void DesktopController::setOverlay(std::unique_ptr<OverlayHost> overlay)
{
    m_overlay = std::move(overlay);
    // Disconnected on each call, so replacing one overlay with another doesn't leave two
    // connections and apply the visibility twice. Without an overlay the signal stays unconnected.
    disconnect(this, &DesktopController::visibleInScreenShareChanged, this,
               &DesktopController::applyScreenShareVisibility);
    if (m_overlay)
        connect(this, &DesktopController::visibleInScreenShareChanged, this,
                &DesktopController::applyScreenShareVisibility);
}

void DesktopController::setAlerts(std::shared_ptr<toolkit::Alerts> alerts)
{
    // A settings file that cannot be written is told once, by the first real alerts.
    if (alerts) {
        QPointer<DesktopController> self(this);
        // The handler looks up m_alerts when the failure happens, so it uses the alerts in place
        // at that moment rather than those passed here.
        m_defaults->setWriteFailureHandler([self] {
            if (!isGone(self))
                showAlert(self->m_alerts, settingsUnsavedAlert(self->m_defaults->filePath()));
        });
    } else {
        m_defaults->setWriteFailureHandler({});
    }
    m_alerts = alerts ? std::move(alerts) : std::make_shared<NoAlerts>();
    // Both controllers were given their own pointer to the alerts, so they must be told of each
    // replacement.
    m_live->setAlerts(m_alerts);
    m_practice->setAlerts(m_alerts);
}

// --- State -------------------------------------------------------------------------------

bool DesktopController::isSignedIn() const { return m_auth->state().isSignedIn(); }

// False means the address wasn't taken, and the caller may try it as another kind of link.
bool DesktopController::takeSignInCallback(const QString &url) const
{
    return m_browserSignIn && m_browserSignIn->takeCallback(url);
}

// Like the other plain setters, it stores the value before the signal, so handlers read the new
// one, and stays silent on an equal value, which keeps two-way bindings from looping.
void DesktopController::setMode(DesktopMode mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    emit modeChanged();
}

void DesktopController::setPanelContent(PanelContent content)
{
    if (content == m_panelContent)
        return;
    m_panelContent = content;
    emit panelContentChanged();
}

onboarding::AccountMode DesktopController::accountMode() const { return m_accountStep->mode(); }

void DesktopController::setAccountMode(onboarding::AccountMode mode) { m_accountStep->setMode(mode); }

void DesktopController::setOnboardingPurpose(OnboardingPurpose purpose)
{
    if (purpose == m_onboardingPurpose)
        return;
    m_onboardingPurpose = purpose;
    emit onboardingPurposeChanged();
}

void DesktopController::setBarHint(std::optional<BarHint> hint)
{
    if (hint == m_barHint)
        return;
    m_barHint = hint;
    emit barHintChanged();
}

void DesktopController::setBarCentred(bool centred)
{
    if (centred == m_barCentred)
        return;
    m_barCentred = centred;
    emit barCentredChanged();
}

QVariant DesktopController::barHintValue() const
{
    return m_barHint ? QVariant::fromValue(*m_barHint) : QVariant();
}

void DesktopController::setBarHintValue(const QVariant &value)
{
    // An invalid or null value, such as undefined or null from QML, clears the hint.
    setBarHint(value.isValid() && !value.isNull() ? std::optional(value.value<BarHint>()) : std::nullopt);
}

// --- Preferences -------------------------------------------------------------------------

void DesktopController::setVisibleInScreenShare(bool visible)
{
    // Written before the comparison, so choosing the value already in force still stores it, and a
    // default becomes an explicit entry.
    m_defaults->setBoolean(kVisibleInScreenShareKey, visible);
    if (visible == m_visibleInScreenShare)
        return;
    m_visibleInScreenShare = visible;
    emit visibleInScreenShareChanged();
}

void DesktopController::setBarShortcuts(const QList<panel::AppSection> &sections)
{
    const QList<AppSection> allowed = allowedShortcuts(sections);
    QVariantList raw;
    // The qint64 matters: storedShortcuts() accepts only that type, and a plain int would void the
    // whole list when read back.
    for (AppSection section : allowed)
        raw.append(QVariant(qint64(section)));
    m_defaults->setList(kBarShortcutsKey, raw);
    // Compares the reduced list, so a request that differs only in sections that aren't allowed,
    // or in order, causes no signal.
    if (allowed == m_barShortcuts)
        return;
    m_barShortcuts = allowed;
    emit barShortcutsChanged();
}

void DesktopController::toggleBarShortcut(panel::AppSection section, bool on)
{
    // Works on a copy and leaves filtering, storing and notifying to setBarShortcuts(). Turning on
    // Home, for example, adds it here, but the filter drops it again and the shortcuts stay as
    // they were.
    QList<AppSection> sections = m_barShortcuts;
    if (on && !sections.contains(section))
        sections.append(section);
    else if (!on)
        sections.removeAll(section);
    setBarShortcuts(sections);
}

void DesktopController::toggleBarShortcut(int section, bool on)
{
    // A number that names no section is ignored, and nothing is written.
    if (auto known = panel::appSectionFromRaw(section))
        toggleBarShortcut(*known, on);
}

QList<int> DesktopController::barShortcutValues() const
{
    QList<int> values;
    for (AppSection section : m_barShortcuts)
        values.append(int(section));
    return values;
}

void DesktopController::setSuggestionOpacity(double opacity)
{
    m_defaults->setNumber(kSuggestionOpacityKey, opacity);
    // NaN never equals itself: a NaN on either side always counts as a change.
    if (opacity == m_suggestionOpacity)
        return;
    m_suggestionOpacity = opacity;
    emit suggestionOpacityChanged();
}

void DesktopController::setPreviewsSuggestionOpacity(bool previews)
{
    if (previews == m_previewsSuggestionOpacity)
        return;
    m_previewsSuggestionOpacity = previews;
    emit previewsSuggestionOpacityChanged();
}

void DesktopController::setOpacityRowFrame(const std::optional<QRectF> &frame)
{
    // Two empty frames are equal, and QRectF compares approximately, so rounding noise in a layout
    // doesn't count as a move.
    if (frame == m_opacityRowFrame)
        return;
    m_opacityRowFrame = frame;
    emit opacityRowFrameChanged();
}

QVariant DesktopController::opacityRowFrameValue() const
{
    return m_opacityRowFrame ? QVariant(*m_opacityRowFrame) : QVariant();
}

void DesktopController::setOpacityRowFrameValue(const QVariant &value)
{
    // Anything that can't be read as a rectangle clears the frame, null and undefined included.
    setOpacityRowFrame(value.canConvert<QRectF>() && !value.isNull() ? std::optional(value.toRectF()) : std::nullopt);
}

void DesktopController::setBarTheme(BarTheme theme)
{
    // Taken before the member is overwritten. The theme is applied even when unchanged, so calling
    // this again with the current theme brings a newly set overlay into line.
    const bool changed = theme != m_barTheme;
    m_barTheme = theme;
    applyTheme();
    if (changed)
        emit barThemeChanged();
}

void DesktopController::applyTheme()
{
    m_defaults->setString(kThemeKey, barThemeRawValue(m_barTheme));
    if (m_overlay)
        m_overlay->setAppearance(m_barTheme);
}

void DesktopController::setHitRegions(const QList<QRectF> &regions)
{
    const bool changed = regions != m_hitRegions;
    m_hitRegions = regions;
    // Applied for an equal list as well, because the overlay may have been replaced or pointer
    // handling switched since the last call; only the signal depends on a change.
    applyHitRegions();
    if (changed)
        emit hitRegionsChanged();
}

// Without an overlay, or with pointer handling off, nothing is applied. The regions stay in
// m_hitRegions, and a later call passes them on.
void DesktopController::applyHitRegions()
{
    // The window sets its input shape (clicks elsewhere pass through) and settles.
    if (m_overlay && m_pointerHandling)
        m_overlay->applyHitRegions(m_hitRegions);
}

const QList<panel::AppSection> &DesktopController::fixedBarSections()
{
    // Built once on first use and kept until the program ends, so the returned reference stays
    // valid.
    static const QList<AppSection> sections{AppSection::Sessions, AppSection::Practice};
    return sections;
}

const QList<onboarding::OnboardingStep> &DesktopController::profileEditRoute()
{
    using onboarding::OnboardingStep;
    // The list order is the order of the steps.
    static const QList<OnboardingStep> route{
        OnboardingStep::Role,          OnboardingStep::SellWhat,  OnboardingStep::Challenges,
        OnboardingStep::Confidence,    OnboardingStep::ValueRealtime, OnboardingStep::CallsPerMonth,
        OnboardingStep::CloseRate,     OnboardingStep::DealValue, OnboardingStep::Potential,
        OnboardingStep::FeatureTour};
    return route;
}

// --- The account service's onboarding hooks -------------------------------------------------

std::optional<JSONValue::Object> DesktopController::onboardingAnswersForSync() const
{
    // No answers means there is nothing to send. At the welcome step the questions haven't been
    // reached, so what the model holds isn't the user's word yet.
    if (m_onboarding->step() == onboarding::OnboardingStep::Welcome)
        return std::nullopt;
    // A missing flag counts as not synced, so a fresh settings file allows the first upload.
    if (m_defaults->boolean(kProfileSyncedKey).value_or(false))
        return std::nullopt;
    // Unanswered questions hold defaults only; merged over a returning user's stored
    // profile they would overwrite the answers the server keeps.
    if (m_onboarding->answers().role.isEmpty())
        return std::nullopt;
    return m_onboarding->answers().profilePayload();
}

// Closes the loop with onboardingAnswersForSync(): while this stored flag is true, that method
// offers nothing, across restarts too.
void DesktopController::onboardingAnswersSynced() { m_defaults->setBoolean(kProfileSyncedKey, true); }

} // namespace cadro::shell
