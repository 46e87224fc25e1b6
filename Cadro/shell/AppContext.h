#pragma once

#include "CadroCore/onboarding/OnboardingAnswers.h"

#include <QCoroTask>
#include <QString>

#include <optional>

namespace cadro {
class AuthService;
}

namespace cadro::live {
class LiveController;
}

namespace cadro::shell {

// What the pages of the main panel may ask of the desktop shell. The desktop controller
// is the one implementation; pages never see its own type. Main thread only.
class AppContext {
public:
    virtual ~AppContext() = default;

    // The account service: pages observe the sign-in state and call account operations.
    virtual AuthService &auth() const = 0;
    // The live controller, for the templates and the catalogue.
    virtual live::LiveController &live() const = 0;
    // The live controller's current session mode id.
    virtual QString liveMode() const = 0;

    // Starts a live meeting in that mode, unless something stands in the way.
    virtual void startLiveSession(const QString &modeID) = 0;
    // Makes the mode and template the bar's current choice.
    virtual void setLiveMode(const QString &modeID, const std::optional<QString> &setupID) = 0;
    // Collapses the shell to the bar.
    virtual void showBar() = 0;
    // Reopens the onboarding questions to edit the coaching profile.
    virtual void editProfile(const std::optional<onboarding::OnboardingAnswers> &answers) = 0;
    // Signs out, unless a live session is under way.
    virtual void signOut() = 0;
    // Asks the server to send the confirmation e-mail again; the outcome shows in an alert.
    virtual void resendConfirmationEmail() = 0;
    // Asks the user twice; true only when the deletion is confirmed.
    virtual QCoro::Task<bool> confirmAccountDeletion() = 0;
};

} // namespace cadro::shell
