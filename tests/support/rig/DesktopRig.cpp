/*
 * Builds a whole desktop controller on fakes (service, sockets, clock, audio, alerts) and drives
 * it to a chosen state for the views' tests. Properties set beforehand are only recorded; stage()
 * then acts on them once, going through signIn() and startMeeting() as far as the state needs.
 * Progress comes from scripted answers queued on the service and messages sent through the newest
 * test socket, each step waiting for the session's phase before the next. The clock and sockets
 * are shared with the desktop, so the rig's own calls move what the views show.
 */
#include "tests/support/rig/DesktopRig.h"
#include "tests/support/rig/FakeSocialSignIn.h"

#include "Cadro/live/LiveController.h"
#include "Cadro/live/MicrophoneAccess.h"
#include "Cadro/onboarding/OnboardingModel.h"
#include "Cadro/panel/AppPanelModel.h"
#include "Cadro/practice/PracticeController.h"
#include "Cadro/shell/DesktopController.h"
#include "CadroCore/account/AuthService.h"
#include "CadroCore/api/UserDefaults.h"
#include "ServiceKit/DemoMeeting.h"
#include "tests/account/AuthServiceFixture.h"
#include "tests/live/LiveSessionTestSupport.h"
#include "tests/practice/TestPracticeSink.h"
#include "tests/support/ManualLiveClock.h"
#include "tests/support/ScriptedAlerts.h"
#include "tests/support/Wait.h"
#include "tests/support/fake/FakeService.h"
#include "tests/support/shell/RecordingOverlayHost.h"

#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <algorithm>
#include <chrono>

namespace cadro::test {
namespace {

using Kind = LivePhase::Kind;

// The end call's answer for the staged meetings: the call saved after 757 s.
FakeReply savedCall()
{
    return FakeReply::json(200, QJsonObject{{"duration_seconds", 757}, {"realtime_finalized", true}});
}

QString endPath()
{
    return QStringLiteral("/sessions/%1/end").arg(QLatin1String(DemoMeeting::sessionID));
}

// A microphone that is always there, and no sound settings: the views' tests ask no
// daemon.
class ReadyMicrophone final : public live::MicrophoneAccess {
public:
    QCoro::Task<bool> isAvailable() override { co_return true; }
    bool canOpenSoundSettings() const override { return false; }
    void openSoundSettings() override {}
};

// Alerts that tell the rig each time one was shown.
class NotifyingAlerts final : public toolkit::Alerts {
public:
    NotifyingAlerts(std::shared_ptr<ScriptedAlerts> script, std::function<void()> shown)
        : m_script(std::move(script)), m_shown(std::move(shown))
    {
    }
    QCoro::Task<bool> run(toolkit::Alert alert) override
    {
        // QCoro tasks start at once, so the script already has the alert when m_shown runs.
        // Awaiting the answer first would hold the notice back until the alert was over.
        auto answer = m_script->run(std::move(alert));
        m_shown();
        co_return co_await std::move(answer);
    }
    QCoro::Task<toolkit::TypedAnswer> runWithField(toolkit::Alert alert, QString placeholder,
                                                   toolkit::DeleteGuard *guard) override
    {
        return m_script->runWithField(std::move(alert), std::move(placeholder), guard);
    }
    QCoro::Task<toolkit::CheckedAnswer> runWithCheckBox(toolkit::Alert alert, QString checkBoxTitle) override
    {
        auto answer = m_script->runWithCheckBox(std::move(alert), std::move(checkBoxTitle));
        m_shown();
        co_return co_await std::move(answer);
    }
    QCoro::Task<toolkit::TypedAnswer> runWithSecret(toolkit::Alert alert, QString placeholder) override
    {
        return m_script->runWithSecret(std::move(alert), std::move(placeholder));
    }

private:
    std::shared_ptr<ScriptedAlerts> m_script;
    std::function<void()> m_shown;
};

} // namespace

DesktopRig::DesktopRig(QObject *parent)
    : QObject(parent), m_service(std::make_unique<FakeService>()), m_store(std::make_shared<TestTokenStore>()),
      m_clock(std::make_shared<ManualLiveClock>()), m_sockets(std::make_shared<TestLiveSocketFactory>()),
      m_alerts(std::make_shared<ScriptedAlerts>())
{
    // A rig whose service did not start still builds its desktop; its requests then fail,
    // which the test shows.
    m_service->start();
    // Installed before the controller is built, so that the demo answers are in place for whatever
    // it asks first.
    DemoMeeting::install(*m_service, m_clock);
    m_defaults = std::make_shared<UserDefaults>(m_dir.filePath(QStringLiteral("cadro.json")));

    shell::DesktopParts parts;
    parts.arguments = {QStringLiteral("cadro")};
    parts.defaults = m_defaults;
    parts.environment =
        AppEnvironment{"test", QUrl(m_service->baseUrl()), QUrl(m_service->webSocketBaseUrl()), false};
    parts.tokenStore = m_store;
    parts.clock = m_clock;
    parts.audio = std::make_shared<TestAudioFrameSource>();
    parts.sockets = m_sockets;
    parts.microphone = std::make_shared<ReadyMicrophone>();
    parts.practiceAudio = std::make_shared<TestAudioFrameSource>();
    parts.practiceSink = std::make_shared<TestPracticeSink>();
    // Apple and Google wait as a browser nobody answers, until cancelled.
    parts.socialSignIn = std::make_shared<FakeSocialSignIn>();
    m_desktop = std::make_unique<shell::DesktopController>(std::move(parts));
    m_desktop->setOverlay(std::make_unique<RecordingOverlayHost>());
    // The alerts are shared and may outlive the rig, so the callback checks a guarded pointer
    // rather than capturing `this`.
    QPointer<DesktopRig> self(this);
    m_desktop->setAlerts(std::make_shared<NotifyingAlerts>(m_alerts, [self] {
        if (self)
            emit self->alertsShownChanged();
    }));
}

DesktopRig::~DesktopRig()
{
    // As a test ends its desktop: the held answers go out, the requests finish, the
    // controller goes, then its test sockets, and what they left queued runs, so that no
    // receive loop stays suspended.
    for (const auto &hold : m_holds)
        hold->release();
    // The hold that answerLater() replies share is not in m_holds. Left held, its requests would
    // keep the network busy during the waits below.
    releaseAnswers();
    // A released practice load goes on to its next request: it ends first.
    const practice::PracticeController &practice = m_desktop->practice();
    waitUntil([&] { return !practice.loadState().isLoading() && !practice.catalogState().isLoading(); });
    waitForNetworkIdle(m_desktop->network());
    m_desktop.reset();
    m_sockets->made.clear();
    drainEvents();
}

live::LiveController *DesktopRig::live() const { return &m_desktop->live(); }

panel::AppPanelModel *DesktopRig::panel() const { return &m_desktop->appPanel(); }

practice::PracticeController *DesktopRig::practice() const { return &m_desktop->practice(); }

QStringList DesktopRig::alertsShown() const
{
    QStringList messages;
    for (const toolkit::Alert &alert : m_alerts->shown)
        messages.append(alert.message);
    return messages;
}

// True only when the load finished and the requests it left behind have finished as well.
bool DesktopRig::loadPractice()
{
    Running load(m_desktop->practice().load());
    return load.wait() && waitForNetworkIdle(m_desktop->network());
}

// The held answer is an empty JSON array with status 200. The destructor releases the hold, so a
// test may leave the request pending to its end.
void DesktopRig::holdNext(const QString &method, const QString &path)
{
    m_holds.push_back(m_service->enqueueHeld(method, path, FakeReply(200, QByteArrayLiteral("[]"))));
}

// Replaces the answers still queued rather than adding to them.
void DesktopRig::answerAlerts(const QList<bool> &answers)
{
    m_alerts->answers = std::deque<bool>(answers.begin(), answers.end());
}

onboarding::OnboardingModel &DesktopRig::onboarding() const { return m_desktop->onboarding(); }

// Once staged, the state is fixed and a later write is dropped without a signal. stage() therefore
// calls this before it sets m_staged.
void DesktopRig::setState(State state)
{
    if (m_staged || state == m_state)
        return;
    m_state = state;
    emit stateChanged();
}

// This setter and those below only record a value, which staging reads later; after staging they
// change nothing.
void DesktopRig::setOnboardingStep(onboarding::OnboardingStep step)
{
    if (!m_staged)
        m_onboardingStep = step;
}

void DesktopRig::setOnboarded(bool onboarded)
{
    if (!m_staged)
        m_onboarded = onboarded;
}

void DesktopRig::setEmailConfirmed(bool confirmed)
{
    if (!m_staged)
        m_emailConfirmed = confirmed;
}

void DesktopRig::setDeveloperMode(bool on)
{
    if (!m_staged)
        m_developerMode = on;
}

void DesktopRig::setSection(panel::AppSection section)
{
    if (!m_staged)
        m_section = section;
}

void DesktopRig::setRoute(const panel::AppRoute &route)
{
    if (!m_staged)
        m_route = route;
}

// QML has assigned the initial properties by now, in whatever order. Staging from a setter could
// miss those still to come.
void DesktopRig::componentComplete()
{
    stage(m_state);
}

shell::PanelPage DesktopRig::pageFor(const panel::AppRoute &route) const
{
    return shell::PanelPage::of(m_desktop->appPanel().section(), {route}, QString());
}

// Runs once: a later call returns the first result, even when it names another state.
bool DesktopRig::stage(State state)
{
    if (m_staged)
        return m_reached;
    setState(state);
    // Set before the work starts, because the waits inside run the event loop: a nested call or a
    // property write from QML must not stage again or change the inputs halfway.
    m_staged = true;
    m_reached = stageAs(state) && waitForNetworkIdle(m_desktop->network());
    // Sent after a failure too, so a listener has to look at the result and not take the signal
    // for success.
    emit stagedChanged();
    return m_reached;
}

// The states build on one another: SignedOut needs only the onboarding model, the others sign in
// first, and those left after PanelOpen go on to a meeting.
bool DesktopRig::stageAs(State state)
{
    onboarding::OnboardingModel &model = onboarding();
    if (state == SignedOut) {
        if (m_onboardingStep != model.step())
            model.setStep(m_onboardingStep);
        if (m_onboarded)
            model.markFinished();
        return true;
    }
    if (!signIn())
        return false;
    if (state == SignedIn)
        return true;
    if (state == PanelOpen) {
        m_desktop->openApp(m_section, m_route);
        return m_desktop->mode() == shell::DesktopMode::Panel;
    }
    return startMeeting(state);
}

// Signed in through the session restore, as at start-up, with the demo template chosen.
bool DesktopRig::signIn()
{
    // The tokens and the profile answer have to be there before the restore begins, since it uses
    // both.
    m_store->put(QStringLiteral("A1"), QStringLiteral("R1"));
    m_service->enqueue("GET", "/profile", profileReply(userJson(7, false, m_emailConfirmed),
                                                       m_developerMode ? QJsonObject{{"developer_mode", true}} : QJsonObject{}));
    Running restore(m_desktop->auth().restoreSession());
    if (!restore.wait() || !m_desktop->isSignedIn())
        return false;
    // Done whatever m_onboarded says; that property matters only to the SignedOut state.
    onboarding().markFinished();
    live::LiveController &controller = m_desktop->live();
    Running setups(controller.loadSetups());
    if (!setups.wait())
        return false;
    // The choice needs the loaded list. The check that follows catches a list without the demo
    // setup.
    controller.selectSetup(QString::fromLatin1(DemoMeeting::setupID));
    return controller.currentSetup().has_value();
}

// Walks one meeting forward and returns at the phase asked for, so a later state passes through
// the earlier ones: Complete has been Live and Ending on the way.
bool DesktopRig::startMeeting(State state)
{
    live::LiveController &controller = m_desktop->live();
    LiveSession &session = controller.session();
    Running start(session.start(controller.makeStartRequest()));
    if (!start.wait() || m_sockets->made.empty())
        return false;
    // The socket exists but the server has said nothing yet. The "listening" status below is what
    // takes the session to Live.
    if (state == Connecting)
        return session.phase().kind() == Kind::Connecting;
    if (state == Cancelled) {
        Running cancel(session.cancel());
        return cancel.wait() && session.phase().kind() == Kind::Cancelled;
    }

    if (!says(QStringLiteral(R"({"type":"status","status":"listening"})"))
        || !waitUntil([&] { return session.phase().kind() == Kind::Live; }))
        return false;
    // Moved once the session is live and before anything is heard, which puts the meeting at 12:34
    // (12 × 60 + 34 = 754 s).
    m_clock->advance(std::chrono::seconds(754));
    const bool heard =
        says(QStringLiteral(R"({"type":"transcript","text":"We could start with the sales team.","is_final":true,"speaker":1})"))
        && says(QStringLiteral(R"({"type":"signal","id":"a","suggestion":"Ask who else signs off","context":"Two teams share the budget.","display_variant":"action"})"))
        && says(QStringLiteral(R"({"type":"signal","id":"b","suggestion":"Anchor on value","suggested_wording":"What would a week saved be worth to your team?","display_variant":"wording"})"));
    // says() returns when the socket has been read, which may be before the session has taken the
    // message in, so the session's own contents are waited for.
    if (!heard || !waitUntil([&] { return session.liveSignals().size() == 2 && session.hasContent(); }))
        return false;
    // Pinned before the states part, so Failed, Ending and Complete carry the pin as well.
    controller.togglePin(QStringLiteral("a"));
    if (state == LiveMeeting)
        return true;

    if (state == Failed) {
        // The connection drops; the meeting is still ended in the background: the call is saved.
        m_service->enqueue("POST", endPath(), savedCall());
        return dropsConnection() && waitUntil([&] { return session.phase().kind() == Kind::Failed; })
               && waitUntil([&] { return session.endedSummary().has_value(); });
    }
    // Ending lasts until the server says "stopped". Holding that message back is what lets a test
    // look at the Ending state.
    session.end();
    if (!waitUntil([&] { return session.phase().kind() == Kind::Ending; }))
        return false;
    if (state == Ending)
        return true;
    // Queued ahead of "stopped", so that the saved call's answer is ready before the session can
    // complete.
    m_service->enqueue("POST", endPath(), savedCall());
    return says(QStringLiteral(R"({"type":"status","status":"stopped"})"))
           && waitUntil([&] { return session.phase().kind() == Kind::Complete; });
}

// `feedback` goes into the finish answer as raw JSON and must be a valid value: {"a":1} gives
// {"feedback":{"a":1}}, while bare text would break the body. Both answers are queued before the
// start, so neither request can arrive ahead of its script.
bool DesktopRig::runPracticeToFeedback(const QString &feedback)
{
    using Kind = PracticePhase::Kind;
    practice::PracticeController &controller = m_desktop->practice();
    const PracticeSession &session = controller.session();
    answer(QStringLiteral("POST"), QStringLiteral("/practice/sessions"), 200,
           QStringLiteral(R"({"session_id":"ps1","ws_token":"tok","voice_pipeline":"standard"})"));
    answer(QStringLiteral("POST"), QStringLiteral("/practice/sessions/ps1/finish"), 200,
           QStringLiteral(R"({"feedback":%1})").arg(feedback));
    // The practice goes live with the server's first status on its own socket.
    const std::size_t sockets = m_sockets->made.size();
    controller.start();
    // A staged meeting may have left a socket behind, and says() speaks to the newest. With one
    // socket made before, this waits for the second; otherwise "listening" would go to the
    // meeting's.
    if (!waitUntil([&] { return m_sockets->made.size() > sockets && session.phase().kind() == Kind::Starting; })
        || !says(QStringLiteral(R"({"type":"status","status":"listening"})"))
        || !waitUntil([&] { return session.phase().kind() == Kind::Live; }))
        return false;
    controller.startFinish();
    if (!waitUntil([&] { return session.phase().kind() == Kind::Ending; })
        || !says(QStringLiteral(R"({"type":"status","status":"stopped"})")))
        return false;
    return waitUntil([&] { return session.phase().kind() == Kind::Feedback; });
}

void DesktopRig::answer(const QString &method, const QString &path, int status, const QString &body)
{
    m_service->enqueue(method, path, FakeReply(status, body.toUtf8()));
}

// Replies queued here share one hold and go out together at releaseAnswers(). A hold already
// released is replaced, or the new reply would not wait at all.
void DesktopRig::answerLater(const QString &method, const QString &path, int status, const QString &body)
{
    if (!m_held || m_held->isReleased())
        m_held = HeldReply::create();
    FakeReply reply(status, body.toUtf8());
    reply.hold = m_held;
    m_service->enqueue(method, path, std::move(reply));
}

void DesktopRig::releaseAnswers()
{
    if (m_held)
        m_held->release();
}

int DesktopRig::requestCount(const QString &method, const QString &path) const
{
    return m_service->requestCount(method, path);
}

// Sends to the newest socket and waits until the message is read; false when no socket was made.
// Read does not mean acted on, so callers also wait for the phase they expect.
bool DesktopRig::says(const QString &text)
{
    if (m_sockets->made.empty())
        return false;
    // A copy of the pointer, because the wait runs the event loop, where the list of sockets may
    // change.
    const std::shared_ptr<TestLiveSocket> socket = m_sockets->made.back();
    socket->serverSends(text);
    return waitUntil([&] { return socket->read(); });
}

// Ends the newest socket with a transport failure, as a lost network would, and not with a status
// from the server.
bool DesktopRig::dropsConnection()
{
    if (m_sockets->made.empty())
        return false;
    const std::shared_ptr<TestLiveSocket> socket = m_sockets->made.back();
    socket->serverEnds(LiveSocketFailure::transport(QStringLiteral("gone")));
    return waitUntil([&] { return socket->read(); });
}

void DesktopRig::advance(int milliseconds)
{
    m_clock->advance(std::chrono::milliseconds(milliseconds));
}

// Replies are children of their manager and can linger there after finishing, so each is asked
// whether it is done rather than counted. With no replies the network is idle.
bool DesktopRig::networkIdle() const
{
    const auto replies = m_desktop->network().findChildren<QNetworkReply *>();
    return std::all_of(replies.begin(), replies.end(), [](QNetworkReply *reply) { return reply->isFinished(); });
}

// Makes a signal directly, with no server or session. `wording` picks only the display variant;
// the texts are copied as given, so an action may carry a suggested wording too.
LiveSignal DesktopRig::sample(const QString &id, bool wording, const QString &suggestion,
                              const QString &suggestedWording, const QString &context, qint64 offsetMs)
{
    LiveSignal signal;
    signal.id = id;
    signal.displayVariant = wording ? LiveSignal::DisplayVariant::Wording : LiveSignal::DisplayVariant::Action;
    signal.suggestion = suggestion;
    signal.suggestedWording = suggestedWording;
    signal.context = context;
    signal.offsetMs = offsetMs;
    return signal;
}

} // namespace cadro::test
