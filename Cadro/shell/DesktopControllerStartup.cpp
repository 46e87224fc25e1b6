// Start-up: from the inert controller to the running application, and the observers it
// leaves behind (session restore retries, overlay focus).
#include "Cadro/shell/DesktopController.h"

#include "Cadro/live/LiveController.h"
#include "Cadro/platform/GlobalHotKey.h"
#include "Cadro/practice/PracticeController.h"
#include "Cadro/shell/OverlayHost.h"
#include "Cadro/shell/SystemNetworkMonitor.h"
#include "CadroCore/account/AuthService.h"
#include "CadroCore/api/AppConfigService.h"
#include "CadroCore/api/UserDefaults.h"

#include <QGuiApplication>
#include <QPointer>
#include <QTimer>

namespace cadro::shell {
namespace {

// The GUI application, or null under a plain QCoreApplication (qGuiApp would cast that too).
QGuiApplication *guiApplication() { return qobject_cast<QGuiApplication *>(QCoreApplication::instance()); }

// The bar's hot key: id 1, Control+Shift+W (XK_w; <X11/keysym.h> stays out of the shell).
constexpr quint32 kBarHotKeyId = 1;
constexpr quint32 kKeysymW = 0x0077;

} // namespace

void DesktopController::start(StartupParts parts)
{
    if (m_started)
        return;
    m_started = true;
    QPointer<DesktopController> self(this);

    // 1. The update gate from the cached policy, and the configuration fetch.
    if (parts.startUpdateGate)
        parts.startUpdateGate(*this);
    else
        m_appConfig->refresh(true);

    // 2.
    wireCallbacks();

    // 3. and 4.
    m_defaults->remove(kPrototypeSignedInKey);
    const bool reset = m_arguments.contains(kResetOnboardingArgument);
    if (reset)
        m_defaults->remove(kProfileSyncedKey);

    // 5. Queued, so that it runs once start has returned and the overlay exists.
    QTimer::singleShot(0, this, [this, reset] { restoreSessionAtStart(reset); });

    // 6.
    m_networkMonitor = parts.network ? std::move(parts.network) : std::make_unique<SystemNetworkMonitor>();
    observeActivationAndNetwork();

    // 7. and 8. The window is not shown yet.
    if (parts.makeOverlay)
        setOverlay(parts.makeOverlay(*this));
    if (m_overlay) {
        m_overlay->setAppearance(m_barTheme);
        applyScreenShareVisibility();
    }

    // 9.
    if (parts.makeStatusItem)
        m_statusItem = parts.makeStatusItem(*this);

    // 10.
    m_hotKey = std::make_unique<platform::GlobalHotKey>(kKeysymW, kBarHotKeyId, [self] {
        if (self)
            self->toggleBar();
    });

    // 11. Clicks reach the overlay only inside the reported regions from now on.
    m_pointerHandling = true;
    applyHitRegions();

    // 12.
    observeWindowFocus();

    // 13. The mode is still the bar, so no intro plays.
    showBar();
}

void DesktopController::wireCallbacks()
{
    QPointer<DesktopController> self(this);
    auto openSettings = [self] {
        if (self)
            self->openApp(panel::AppSection::Settings);
    };
    m_live->openSettings = openSettings;
    m_practice->openSettings = openSettings;
    m_practice->activate = [self] {
        if (self && self->m_overlay)
            self->m_overlay->activateAndMakeKey();
    };
    m_live->showBar = [self] {
        if (self && self->m_mode == DesktopMode::Hidden)
            self->showBar();
    };
    m_live->sessionWillStart = [self] {
        if (self && self->m_mode != DesktopMode::Bar)
            self->showBar();
    };
}

QCoro::Task<> DesktopController::restoreSessionAtStart(bool reset)
{
    QPointer<DesktopController> self(this);
    if (reset)
        co_await m_auth->signOut();
    else
        co_await m_auth->restoreSession();
    if (isGone(self))
        co_return;
    // Only a decided "signed out" opens onboarding, and only over the bar: an unknown
    // state waits for a retry, and a user who already opened the panel or hid the bar
    // keeps what they chose. Opened as the panel opens for anyone signed out: where the
    // flow was left, or, once it is finished, on signing in.
    if (m_mode != DesktopMode::Bar || m_auth->state().kind() == AuthState::Kind::Unknown || isSignedIn())
        co_return;
    openApp(panel::AppSection::Home);
}

void DesktopController::observeActivationAndNetwork()
{
    if (QGuiApplication *gui = guiApplication())
        connect(gui, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive)
                restoreIfPending();
        });
    // Queued: the monitor may report from inside its own change handling.
    connect(m_networkMonitor.get(), &NetworkMonitor::satisfied, this, &DesktopController::restoreIfPending,
            Qt::QueuedConnection);
    m_networkMonitor->start();
}

void DesktopController::restoreIfPending()
{
    if (m_auth->isRestoringSession())
        restoreAgain();
}

QCoro::Task<> DesktopController::restoreAgain()
{
    co_await m_auth->restoreSession();
}

void DesktopController::observeWindowFocus()
{
    QGuiApplication *gui = guiApplication();
    if (!gui)
        return;
    // On a later turn of the event loop, once the focus change has settled.
    connect(gui, &QGuiApplication::applicationStateChanged, this,
            [this] { QTimer::singleShot(0, this, &DesktopController::refreshOverlayFocus); });
    connect(gui, &QGuiApplication::focusWindowChanged, this,
            [this] { QTimer::singleShot(0, this, &DesktopController::refreshOverlayFocus); });
}

void DesktopController::refreshOverlayFocus()
{
    if (m_overlay)
        m_overlay->refreshFocus();
}

} // namespace cadro::shell
