#pragma once

#include "CadroCore/api/AppEnvironment.h"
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

// The controller of voice practice: it owns the one PracticeSession and the practice
// pages' choices. Main thread only; the desktop controller owns the one instance.
//
// So far the members the desktop shell uses; the practice flow joins them.
class PracticeController : public QObject {
    Q_OBJECT

public:
    // `auth` and `live` must outlive the controller.
    PracticeController(AuthService &auth, AppEnvironment environment, live::LiveController &live,
                       QObject *parent = nullptr);
    ~PracticeController() override;

    PracticeSession &session() const { return *m_session; }

    // Set by the desktop controller at start: a guest refused a practice and chose to
    // create an account. Does nothing until then.
    std::function<void()> openSettings;

private:
    AuthService &m_auth;
    AppEnvironment m_environment;
    live::LiveController &m_live;
    std::unique_ptr<PracticeSession> m_session;
};

} // namespace cadro::practice
