#pragma once

#include "Cadro/panel/AppRoute.h"
#include "Cadro/panel/AppSection.h"
#include "Cadro/shell/PanelPage.h"
#include "CadroCore/live/LiveSignal.h"
#include "CadroCore/onboarding/OnboardingStep.h"
#include "tests/support/fake/FakeService.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QTemporaryDir>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <vector>
#include <optional>

namespace cadro {
class UserDefaults;
}
namespace cadro::live {
class LiveController;
}
namespace cadro::onboarding {
class OnboardingModel;
}
namespace cadro::panel {
class AppPanelModel;
}
namespace cadro::practice {
class PracticeController;
}
namespace cadro::shell {
class DesktopController;
}

namespace cadro::test {

class ManualLiveClock;
class ScriptedAlerts;
class TestLiveSocketFactory;
class TestTokenStore;

// A desktop controller staged in a named state, for the Qt Quick Tests and the snapshot
// sheets of every view: the fake service (a real HTTP server on 127.0.0.1 serving the demo
// meeting's catalogue), preferences in a folder of its own, a token store, the manual
// clock, test sockets whose server side the rig plays, a recording overlay host and alerts
// that decline every question. Each rig is a desktop of its own.
//
//     DesktopRig { id: rig; state: DesktopRig.LiveMeeting }
//     LiveBarContent { controller: rig.live }
//
// The rig stages itself once its declaration is complete (or on `stage()` from C++), from
// `state` and the inputs beside it; inputs written after that are ignored. Staging returns
// once the state is reached and the desktop's requests have their answers, so a view made
// over the rig shows that state from its first frame. Every verb returns once its effect
// has landed (or its bound ran out).
class DesktopRig : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(State state READ state WRITE setState NOTIFY stateChanged FINAL)
    // True once staging reached `state`; a test checks it before it relies on the state.
    Q_PROPERTY(bool staged READ isStaged NOTIFY stagedChanged FINAL)
    Q_PROPERTY(cadro::onboarding::OnboardingSteps::Step onboardingStep READ onboardingStep WRITE setOnboardingStep FINAL)
    Q_PROPERTY(bool onboarded READ onboarded WRITE setOnboarded FINAL)
    Q_PROPERTY(bool emailConfirmed READ emailConfirmed WRITE setEmailConfirmed FINAL)
    // The signed-in profile's developer mode.
    Q_PROPERTY(bool developerMode READ developerMode WRITE setDeveloperMode FINAL)
    Q_PROPERTY(cadro::panel::AppSections::Section section READ section WRITE setSection FINAL)
    Q_PROPERTY(cadro::panel::AppRoute route READ route WRITE setRoute FINAL)
    Q_PROPERTY(cadro::shell::DesktopController *desktop READ desktop CONSTANT FINAL)
    Q_PROPERTY(cadro::live::LiveController *live READ live CONSTANT FINAL)
    Q_PROPERTY(cadro::panel::AppPanelModel *panel READ panel CONSTANT FINAL)
    Q_PROPERTY(cadro::practice::PracticeController *practice READ practice CONSTANT FINAL)
    // The message of every alert shown so far, in order.
    Q_PROPERTY(QStringList alertsShown READ alertsShown NOTIFY alertsShownChanged FINAL)
    Q_MOC_INCLUDE("Cadro/shell/DesktopController.h")
    Q_MOC_INCLUDE("Cadro/live/LiveController.h")
    Q_MOC_INCLUDE("Cadro/panel/AppPanelModel.h")
    Q_MOC_INCLUDE("Cadro/practice/PracticeController.h")

public:
    // Where the desktop stands once staged. The meeting states run the demo meeting's
    // template on a test socket: listening, 12:34 in, a line said, two suggestions ("a",
    // an action, pinned; "b", words to say, just arrived).
    enum State {
        SignedOut,   // onboarding at `onboardingStep`, finished when `onboarded`
        SignedIn,    // between meetings, the templates loaded and the demo template chosen
        Connecting,  // a meeting started, the socket open and not yet listening
        LiveMeeting, // a meeting live, as above
        Ending,      // the end sent, the server not yet stopped
        Ended,       // complete after 757 s, the call saved
        Failed,      // the connection lost mid-meeting, the call saved in the background
        Cancelled,   // cancelled while connecting
        PanelOpen,   // signed in, the main panel open on `section` with `route` pushed
    };
    Q_ENUM(State)

    explicit DesktopRig(QObject *parent = nullptr);
    ~DesktopRig() override;

    State state() const { return m_state; }
    void setState(State state);
    bool isStaged() const { return m_reached; }
    onboarding::OnboardingStep onboardingStep() const { return m_onboardingStep; }
    void setOnboardingStep(onboarding::OnboardingStep step);
    bool onboarded() const { return m_onboarded; }
    void setOnboarded(bool onboarded);
    bool emailConfirmed() const { return m_emailConfirmed; }
    void setEmailConfirmed(bool confirmed);
    bool developerMode() const { return m_developerMode; }
    void setDeveloperMode(bool on);
    panel::AppSection section() const { return m_section; }
    void setSection(panel::AppSection section);
    panel::AppRoute route() const { return m_route.value_or(panel::AppRoute()); }
    void setRoute(const panel::AppRoute &route);

    shell::DesktopController *desktop() const { return m_desktop.get(); }
    live::LiveController *live() const;
    panel::AppPanelModel *panel() const;
    practice::PracticeController *practice() const;
    QStringList alertsShown() const;
    onboarding::OnboardingModel &onboarding() const;
    FakeService &service() const { return *m_service; }
    ManualLiveClock &clock() const { return *m_clock; }

    // The page the panel's router builds for `route` pushed over the panel's section: what
    // a page made alone over the rig takes as its `page`.
    Q_INVOKABLE cadro::shell::PanelPage pageFor(const cadro::panel::AppRoute &route) const;

    // Stages the desktop in `state` (once; later calls return the first outcome). False
    // when the desktop did not reach it within the rig's bounds.
    Q_INVOKABLE bool stage(cadro::test::DesktopRig::State state);

    // The next `method` request to `path` gets this answer (a JSON text, or empty).
    Q_INVOKABLE void answer(const QString &method, const QString &path, int status, const QString &body);
    Q_INVOKABLE int requestCount(const QString &method, const QString &path) const;
    // The same answer, held back until `releaseAnswers`: the request stays in flight.
    Q_INVOKABLE void answerLater(const QString &method, const QString &path, int status, const QString &body);
    Q_INVOKABLE void releaseAnswers();
    // The server's text message on the newest live socket; true once the session has read
    // it and acted on it.
    Q_INVOKABLE bool says(const QString &text);
    // The server's end of the newest live socket, as a lost connection.
    Q_INVOKABLE bool dropsConnection();
    // Moves the manual clock on; what woke has run when it returns.
    Q_INVOKABLE void advance(int milliseconds);
    // True once none of the desktop's requests is in flight.
    Q_INVOKABLE bool networkIdle() const;
    // The answers of the next questions, in order (true: the first button); a question
    // beyond them is declined.
    Q_INVOKABLE void answerAlerts(const QList<bool> &answers);
    // Runs the practice controller's load to its end (scenarios, personalities and the
    // voice catalogue, as answered); true when it ended within the rig's bound.
    Q_INVOKABLE bool loadPractice();
    // Runs a practice with the loaded choices to its feedback: started, listening, ended and
    // finished with `feedback` (the JSON of the finish answer's "feedback"); true once the
    // practice holds it. The result is shown again (`resultDismissed` false).
    Q_INVOKABLE bool runPracticeToFeedback(const QString &feedback);
    // The next `method` request to `path` waits for its answer (an empty list) until the
    // rig goes: a load that stays under way.
    Q_INVOKABLE void holdNext(const QString &method, const QString &path);

    // A suggestion as the server would send it; `wording` true shows words to say.
    Q_INVOKABLE static cadro::LiveSignal sample(const QString &id, bool wording, const QString &suggestion,
                                                const QString &suggestedWording, const QString &context,
                                                qint64 offsetMs);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void stateChanged();
    void stagedChanged();
    void alertsShownChanged();

private:
    bool stageAs(State state);
    bool signIn();
    bool startMeeting(State state);

    QTemporaryDir m_dir;
    // The service first: the desktop's requests go to it until the desktop has gone.
    std::unique_ptr<FakeService> m_service;
    std::shared_ptr<UserDefaults> m_defaults;
    std::shared_ptr<TestTokenStore> m_store;
    std::shared_ptr<ManualLiveClock> m_clock;
    std::shared_ptr<TestLiveSocketFactory> m_sockets;
    std::shared_ptr<ScriptedAlerts> m_alerts;
    std::vector<std::shared_ptr<HeldReply>> m_holds;
    std::unique_ptr<shell::DesktopController> m_desktop;

    State m_state = SignedOut;
    bool m_staged = false;
    bool m_reached = false;
    onboarding::OnboardingStep m_onboardingStep = onboarding::OnboardingStep::Welcome;
    bool m_onboarded = false;
    bool m_emailConfirmed = true;
    bool m_developerMode = false;
    panel::AppSection m_section = panel::AppSection::Home;
    std::optional<panel::AppRoute> m_route;
    std::shared_ptr<HeldReply> m_held;
};

} // namespace cadro::test
