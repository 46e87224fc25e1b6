#pragma once

#include "CadroCore/api/AppEnvironment.h"
#include "CadroCore/common/LiveClock.h"
#include "CadroCore/live/AudioFrameSource.h"
#include "CadroCore/live/LiveSocketFactory.h"
#include "CadroCore/practice/PracticeAudioSink.h"
#include "CadroCore/practice/PracticeSession.h"

#include <QObject>

#include <functional>
#include <memory>

namespace cadro {
class AuthService;
}

namespace cadro::live {
class LiveController;
}

namespace cadro::practice {

// What the practice engine is built over besides the account service. Each part left
// empty gets the application's own: the meeting capture's microphone, the PipeWire
// player, WebSocket sockets and the system clock.
struct PracticeSessionParts {
    std::shared_ptr<AudioFrameSource> audio;
    std::shared_ptr<PracticeAudioSink> sink;
    std::shared_ptr<LiveSocketFactory> sockets;
    std::shared_ptr<LiveClock> clock;
};

// The controller of voice practice: it owns the one PracticeSession and the practice
// pages' choices. Main thread only; the desktop controller owns the one instance.
//
// So far the members the desktop shell uses; the practice flow joins them.
class PracticeController : public QObject {
    Q_OBJECT

public:
    // `auth` and `live` must outlive the controller.
    PracticeController(AuthService &auth, AppEnvironment environment, live::LiveController &live,
                       PracticeSessionParts parts = {}, QObject *parent = nullptr);
    ~PracticeController() override;

    PracticeSession &session() const { return *m_session; }
    // Where the buyer's voice plays; voice previews play there too.
    const std::shared_ptr<PracticeAudioSink> &player() const { return m_player; }

    // Set by the desktop controller at start: a guest refused a practice and chose to
    // create an account. Does nothing until then.
    std::function<void()> openSettings;

private:
    AuthService &m_auth;
    AppEnvironment m_environment;
    live::LiveController &m_live;
    std::shared_ptr<PracticeAudioSink> m_player;
    std::unique_ptr<PracticeSession> m_session;
};

} // namespace cadro::practice
