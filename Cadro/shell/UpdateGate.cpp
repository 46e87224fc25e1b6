/*
 * Keeps one update window in line with the version policy. Policy, dismissal and sign-in signals
 * all lead to scheduleChange(), which queues handleChange(), which calls refresh(); that compares
 * the kind wanted() returns with m_shown and drives the host. The user's actions never close the
 * window themselves: they change the configuration or the sign-in state, and the resulting signal
 * comes back along the same path. The connections that lead to refresh() are made in start(), so
 * until then only the card's own change signal is wired.
 */
#include "Cadro/shell/UpdateGate.h"

#include "Cadro/shell/DesktopController.h"
#include "Cadro/shell/UpdateGateHost.h"
#include "Cadro/shell/UrlOpener.h"
#include "CadroCore/account/AuthService.h"
#include "CadroCore/api/AppConfigService.h"

#include <QGuiApplication>

namespace cadro::shell {

UpdateGate::UpdateGate(DesktopController &desktop, std::unique_ptr<UpdateGateHost> host,
                       std::shared_ptr<UrlOpener> opener, QString supportEmail, QObject *parent)
    : QObject(parent), m_desktop(&desktop), m_host(std::move(host)), m_opener(std::move(opener)),
      m_supportEmail(std::move(supportEmail))
{
    // The card follows the policy and the sign-in while it shows.
    connect(&desktop.appConfig(), &AppConfigService::policyChanged, this, &UpdateGate::cardChanged);
    connect(&desktop, &DesktopController::isSignedInChanged, this, &UpdateGate::cardChanged);
}

UpdateGate::~UpdateGate() = default;

std::optional<AppUpdateKind> UpdateGate::wanted(const AppConfigService &config)
{
    if (config.isUpdateRequired())
        return AppUpdateKind::Required;
    if (config.shouldShowRecommendedUpdate())
        return AppUpdateKind::Recommended;
    return std::nullopt;
}

UpdateCard UpdateGate::card() const
{
    if (!m_desktop)
        return {};
    return UpdateCard::make(m_shown.value_or(AppUpdateKind::Required), m_desktop->appConfig().policy(),
                            m_desktop->isSignedIn());
}

void UpdateGate::start()
{
    if (m_started || !m_desktop)
        return;
    // Set before any work, so a second call cannot connect the signals twice.
    m_started = true;
    refresh();
    fetch(true, true);
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive)
                applicationBecameActive();
        });
    }
    // The baseline for handleChange(), taken before the connections below: a user already signed
    // in at start does not count as a new sign-in and causes no second forced fetch.
    m_signedInWhenArmed = m_desktop->isSignedIn();
    AppConfigService &config = m_desktop->appConfig();
    connect(&config, &AppConfigService::policyChanged, this, &UpdateGate::scheduleChange);
    connect(&config, &AppConfigService::dismissalsChanged, this, &UpdateGate::scheduleChange);
    connect(m_desktop, &DesktopController::isSignedInChanged, this, &UpdateGate::scheduleChange);
}

void UpdateGate::applicationBecameActive()
{
    // A changed policy reaches the gate through the change handler.
    fetch(false, false);
}

QCoro::Task<> UpdateGate::fetch(bool force, bool thenRefresh)
{
    QPointer<UpdateGate> self(this);
    QPointer<DesktopController> desktop = m_desktop;
    if (!desktop)
        co_return;
    // The gate or the controller can be destroyed while this is suspended, so both weak pointers
    // are checked again before any member is used.
    co_await desktop->appConfig().refresh(force);
    if (!self || !desktop)
        co_return;
    if (thenRefresh)
        refresh();
}

void UpdateGate::scheduleChange()
{
    // Runs once the change that notified has been stored; several changes in one turn of
    // the loop are handled once.
    if (m_changePending)
        return;
    m_changePending = true;
    QMetaObject::invokeMethod(this, &UpdateGate::handleChange, Qt::QueuedConnection);
}

void UpdateGate::handleChange()
{
    // Cleared first, so a change notified during this pass queues another one instead of being
    // dropped.
    m_changePending = false;
    if (!m_desktop)
        return;
    const bool signedIn = m_desktop->isSignedIn();
    // A sign-in always fetches again, whatever the interval; a sign-out does not.
    if (signedIn && !m_signedInWhenArmed)
        fetch(true, false);
    refresh();
    m_signedInWhenArmed = signedIn;
}

void UpdateGate::refresh()
{
    if (!m_desktop)
        return;
    const std::optional<AppUpdateKind> wantedKind = wanted(m_desktop->appConfig());
    // With Recommended shown and Required wanted, the old window closes here and a new one opens
    // below. With nothing wanted, it closes and the next check returns.
    if (m_shown && m_shown != wantedKind) {
        m_host->close();
        m_shown.reset();
        emit cardChanged();
    }
    if (!wantedKind)
        return;
    if (!m_shown) {
        // Set before open(), because the window being built reads card(), which takes its kind
        // from m_shown.
        m_shown = wantedKind;
        emit cardChanged();
        m_host->open(*wantedKind, this);
    }
    // Reached for a new window as well as a kept one: open() leaves the window hidden, and this
    // call is what shows it.
    m_host->bringToFront();
}

void UpdateGate::update()
{
    if (!m_desktop || !m_shown)
        return;
    // A copy taken before the dismissal, so the address opened is the one that was on the card.
    const UpdateCard shown = card();
    if (!shown.hasUpdateAddress())
        return;
    // A recommended gate goes away; a required one stays up.
    if (*m_shown == AppUpdateKind::Recommended)
        m_desktop->appConfig().dismissRecommendedUpdate();
    m_opener->open(shown.updateAddress);
}

void UpdateGate::later()
{
    // With no gate shown, m_shown is empty and compares unequal, so nothing is dismissed.
    if (m_desktop && m_shown == AppUpdateKind::Recommended)
        m_desktop->appConfig().dismissRecommendedUpdate();
}

void UpdateGate::escape() { later(); }

void UpdateGate::contactSupport()
{
    if (m_supportEmail.trimmed().isEmpty())
        return;
    m_opener->open(QUrl(QStringLiteral("mailto:") + m_supportEmail.trimmed()));
}

void UpdateGate::signOut()
{
    if (m_desktop)
        m_desktop->auth().signOut(); // runs on by itself; never fails
}

} // namespace cadro::shell
