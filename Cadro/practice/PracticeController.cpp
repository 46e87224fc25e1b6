#include "Cadro/practice/PracticeController.h"

#include "Cadro/capture/MeetingAudioSource.h"
#include "Cadro/practice/PracticeAudioPlayer.h"
#include "CadroCore/account/AuthService.h"
#include "CadroCore/api/ClientIdentity.h"
#include "CadroCore/common/SystemLiveClock.h"
#include "CadroCore/live/QWebSocketLiveSocketFactory.h"

namespace cadro::practice {

namespace {

// Fills the parts the caller left empty with the application's own.
PracticeSessionParts completed(PracticeSessionParts parts)
{
    if (!parts.clock)
        parts.clock = std::make_shared<SystemLiveClock>();
    if (!parts.audio)
        parts.audio = capture::MeetingAudioSource::create();
    if (!parts.sink)
        parts.sink = std::make_shared<PracticeAudioPlayer>();
    if (!parts.sockets)
        parts.sockets = std::make_shared<QWebSocketLiveSocketFactory>(ClientIdentity::current(), parts.clock);
    return parts;
}

} // namespace

PracticeController::PracticeController(AuthService &auth, AppEnvironment environment, live::LiveController &live,
                                       PracticeSessionParts parts, QObject *parent)
    : QObject(parent), m_auth(auth), m_environment(std::move(environment)), m_live(live)
{
    parts = completed(std::move(parts));
    m_player = parts.sink;
    m_session = std::make_unique<PracticeSession>(&m_auth.api(), m_environment, std::move(parts.audio), m_player,
                                                  std::move(parts.sockets), std::move(parts.clock));
}

PracticeController::~PracticeController() = default;

} // namespace cadro::practice
