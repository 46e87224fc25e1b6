#include "Cadro/practice/PracticeController.h"

namespace cadro::practice {

PracticeController::PracticeController(AuthService &auth, AppEnvironment environment, live::LiveController &live,
                                       QObject *parent)
    : QObject(parent), m_auth(auth), m_environment(std::move(environment)), m_live(live),
      m_session(std::make_unique<PracticeSession>())
{
}

PracticeController::~PracticeController() = default;

} // namespace cadro::practice
