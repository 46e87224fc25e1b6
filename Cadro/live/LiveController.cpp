#include "Cadro/live/LiveController.h"

#include "CadroCore/account/AuthService.h"
#include "CadroCore/api/UserDefaults.h"

namespace cadro::live {
namespace {

const QStringList kModeIDs{QStringLiteral("sales"), QStringLiteral("coldcalling")};

} // namespace

LiveController::LiveController(AuthService &auth, AppEnvironment environment, LiveSessionParts parts,
                               UserDefaults &defaults, QObject *parent)
    : QObject(parent), m_auth(auth), m_defaults(defaults),
      m_session(std::make_unique<LiveSession>(&auth.api(), std::move(environment), std::move(parts.audio),
                                              std::move(parts.sockets), std::move(parts.clock)))
{
    const QString storedMode = m_defaults.string(kModeKey).value_or(QString());
    m_mode = kModeIDs.contains(storedMode) ? storedMode : kModeIDs.first();
    for (const QString &mode : kModeIDs) {
        if (auto setup = m_defaults.string(kSetupKeyPrefix + mode))
            m_selectedSetupIDs.insert(mode, *setup);
    }
    connect(m_session.get(), &LiveSession::phaseChanged, this, &LiveController::iconStateChanged);
}

LiveController::~LiveController() = default;

void LiveController::setMode(const QString &mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    emit modeChanged();
}

LiveController::IconState LiveController::iconState() const
{
    return m_session->phase().kind() == LivePhase::Kind::Live ? IconState::Live : IconState::Idle;
}

void LiveController::selectSetup(const std::optional<QString> &setupID)
{
    const QString key = kSetupKeyPrefix + m_mode;
    if (setupID) {
        m_selectedSetupIDs.insert(m_mode, *setupID);
        m_defaults.setString(key, *setupID);
    } else {
        m_selectedSetupIDs.remove(m_mode);
        m_defaults.remove(key);
    }
    emit selectedSetupIDsChanged();
}

void LiveController::startMeeting()
{
    if (m_starting || !m_session->phase().canStart())
        return;
    // The start checks and the start request come with the live controller's own work;
    // until then an accepted start stays pending.
    setStarting(true);
}

void LiveController::registerHotKeys() {}

void LiveController::toggleExpanded() {}

void LiveController::pinCurrentSuggestion() {}

void LiveController::requestEnd()
{
    const LivePhase::Kind kind = m_session->phase().kind();
    if (kind != LivePhase::Kind::Connecting && kind != LivePhase::Kind::Live)
        return;
    if (showBar)
        showBar();
    if (kind == LivePhase::Kind::Connecting)
        m_session->cancel();
    else
        m_session->end();
}

void LiveController::setStarting(bool starting)
{
    if (starting == m_starting)
        return;
    m_starting = starting;
    emit startingChanged();
}

} // namespace cadro::live
