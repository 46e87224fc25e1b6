/*
 * Builds desktop controllers over fake services and brings each to a state chosen by name, for QML
 * views to show. The first desktopIn() for a name runs stage(), which blocks while it signs in or
 * plays a meeting; later calls return the same controller with whatever has happened to it since.
 * advance() moves the manual clock of one state, while networkIdle() looks at all of them. The rig
 * owns the controllers, and QML reaches it through create() and one global pointer.
 */
#include "tests/overlay/OverlayRig.h"

#include "Cadro/live/LiveController.h"
#include "Cadro/onboarding/OnboardingModel.h"
#include "CadroCore/account/AuthService.h"
#include "CadroCore/api/UserDefaults.h"
#include "tests/account/AuthServiceFixture.h"
#include "tests/live/LiveSessionTestSupport.h"
#include "tests/support/ManualLiveClock.h"
#include "tests/support/Wait.h"
#include "tests/support/fake/DemoMeeting.h"
#include "tests/support/fake/FakeService.h"
#include "tests/support/shell/RecordingOverlayHost.h"
#include "tests/support/ScriptedAlerts.h"

#include <QCoreApplication>
#include <QJSEngine>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <algorithm>

namespace cadro::test {
namespace {

// The rig that create() hands to QML: the one constructed last. The destructor clears it only if
// it still points to the rig being destroyed.
OverlayRig *g_instance = nullptr;

// Handling an event can queue another, so one pass may not be enough. The number of passes is
// fixed and none waits for new events, so network answers need waitUntil() instead.
void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

} // namespace

// One controller with a service, preferences, tokens, clock and sockets of its own.
struct OverlayRig::Staged {
    FakeService service;
    std::shared_ptr<UserDefaults> defaults;
    std::shared_ptr<TestTokenStore> store = std::make_shared<TestTokenStore>();
    std::shared_ptr<ManualLiveClock> clock = std::make_shared<ManualLiveClock>();
    std::shared_ptr<TestLiveSocketFactory> sockets = std::make_shared<TestLiveSocketFactory>();
    // Declared last and so destroyed first, before the service, clock and sockets it works with.
    std::unique_ptr<shell::DesktopController> desktop;
};

OverlayRig::OverlayRig() { g_instance = this; }

OverlayRig::~OverlayRig()
{
    // As a test ends its desktop: the requests finish, the controller goes, then its test
    // sockets, and what they left queued runs, so that no receive loop stays suspended.
    for (auto &[state, staged] : m_staged) {
        waitForNetworkIdle(staged->desktop->network());
        staged->desktop.reset();
        staged->sockets->made.clear();
        drainEvents();
    }
    m_staged.clear();
    if (g_instance == this)
        g_instance = nullptr;
}

OverlayRig *OverlayRig::create(QQmlEngine *engine, QJSEngine *)
{
    // A program that made none (the snapshot tool) gets one that lives with the engine,
    // which goes while the application can still run the rig's last events.
    if (!g_instance)
        (new OverlayRig)->setParent(engine);
    // The rig may be a local variable of main(), so the engine must not delete it as a singleton
    // of its own.
    QJSEngine::setObjectOwnership(g_instance, QJSEngine::CppOwnership);
    return g_instance;
}

shell::DesktopController *OverlayRig::desktopIn(const QString &state)
{
    // A new name gets a null entry here, which is what tells a state still to be staged from one
    // to be reused.
    auto &staged = m_staged[state];
    if (!staged)
        staged = stage(state);
    shell::DesktopController *desktop = staged->desktop.get();
    // Handed out through a method, it would otherwise become QML's to collect.
    QJSEngine::setObjectOwnership(desktop, QJSEngine::CppOwnership);
    return desktop;
}

// Answers at once instead of waiting. Finished replies can remain as children of the network
// manager, so each is asked whether it is done; with nothing staged the answer is true.
bool OverlayRig::networkIdle() const
{
    for (const auto &[state, staged] : m_staged) {
        const auto replies = staged->desktop->network().findChildren<QNetworkReply *>();
        if (!std::all_of(replies.begin(), replies.end(), [](QNetworkReply *reply) { return reply->isFinished(); }))
            return false;
    }
    return true;
}

void OverlayRig::advance(const QString &state, int milliseconds)
{
    // Looked up with find(), so that an unknown name is ignored and neither adds an entry nor
    // stages a desktop.
    const auto found = m_staged.find(state);
    if (found == m_staged.end())
        return;
    found->second->clock->advance(std::chrono::milliseconds(milliseconds));
    settle();
}

// Returns as soon as the named state is reached: signed out, signed in without a meeting, or with
// one. A name not tested for below gives a signed-in desktop with onboarding finished and a
// template selected.
std::unique_ptr<OverlayRig::Staged> OverlayRig::stage(const QString &state)
{
    auto staged = std::make_unique<Staged>();
    staged->service.start();
    DemoMeeting::install(staged->service, staged->clock);
    // A preferences file for each state, "hint.json" for "hint", keeps one state's settings out of
    // another's.
    staged->defaults = std::make_shared<UserDefaults>(m_dir.filePath(state + QStringLiteral(".json")));

    shell::DesktopParts parts;
    parts.arguments = {QStringLiteral("cadro")};
    parts.defaults = staged->defaults;
    parts.environment = AppEnvironment{"test", QUrl(staged->service.baseUrl()),
                                       QUrl(staged->service.webSocketBaseUrl()), false};
    parts.tokenStore = staged->store;
    parts.clock = staged->clock;
    parts.audio = std::make_shared<TestAudioFrameSource>();
    parts.sockets = staged->sockets;
    staged->desktop = std::make_unique<shell::DesktopController>(std::move(parts));
    shell::DesktopController &desktop = *staged->desktop;
    desktop.setOverlay(std::make_unique<RecordingOverlayHost>());
    desktop.setAlerts(std::make_shared<ScriptedAlerts>());
    onboarding::OnboardingModel &onboarding = desktop.onboarding();

    const bool signedOut = state == QLatin1String("welcome") || state == QLatin1String("setup")
                           || state == QLatin1String("signedOut") || state == QLatin1String("hintLater");
    if (signedOut) {
        if (state == QLatin1String("setup") || state == QLatin1String("hintLater"))
            onboarding.setStep(onboarding::OnboardingStep::Challenges);
        if (state == QLatin1String("signedOut"))
            onboarding.markFinished();
        if (state == QLatin1String("hintLater"))
            desktop.setBarHint(shell::BarHint::FinishLater);
        settle();
        return staged;
    }

    // Signed in through the session restore, as at start-up.
    (void)staged->store->save(QStringLiteral("A1"), QStringLiteral("R1"));
    // Tokens and profile have to be in place before restoreSession() runs. The last argument is
    // false only for "unconfirmed".
    staged->service.enqueue("GET", "/profile",
                            profileReply(userJson(7, false, state != QLatin1String("unconfirmed"))));
    QCoro::waitFor(desktop.auth().restoreSession());
    onboarding.markFinished();
    live::LiveController &live = desktop.live();
    QCoro::waitFor(live.loadSetups());
    live.selectSetup(QString::fromLatin1(DemoMeeting::setupID));
    settle();
    if (state == QLatin1String("hint"))
        desktop.setBarHint(shell::BarHint::Start);
    if (state != QLatin1String("live") && state != QLatin1String("expanded") && state != QLatin1String("complete"))
        return staged;

    // A meeting on the test socket: listening, a line said, a suggestion that drops.
    LiveSession &session = live.session();
    Running start(session.start(live.makeStartRequest()));
    // Without a started session there may be no socket, and says() below takes the last one made.
    if (!start.wait())
        return staged;
    settle();
    const auto says = [&](const QString &text) { staged->sockets->made.back()->serverSends(text); };
    says(R"({"type":"status","status":"listening"})");
    waitUntil([&] { return session.phase().kind() == LivePhase::Kind::Live; });
    // Moved only once the session is live, so that the line and the suggestion come 312 seconds,
    // or 5:12, into it; "complete" adds 31 more, which makes 5:43.
    staged->clock->advance(std::chrono::seconds(312));
    settle();
    says(R"({"type":"transcript","text":"We need to onboard forty people before April.","is_final":true,"speaker":2})");
    says(R"({"type":"signal","id":"s1","suggestion":"Ask what happens if April slips","context":"A hard deadline is leverage: find out what it costs them to miss it.","display_variant":"action"})");
    waitUntil([&] { return live.dropSignal().has_value(); });
    settle();
    if (state == QLatin1String("expanded"))
        live.setExpanded(true);
    if (state == QLatin1String("complete")) {
        staged->clock->advance(std::chrono::seconds(31));
        session.end();
        // The server's "stopped" answers the request to end, so it is sent only after the session
        // has had time to reach Ending.
        waitUntil([&] { return session.phase().kind() == LivePhase::Kind::Ending; });
        says(R"({"type":"status","status":"stopped"})");
        waitUntil([&] { return session.phase().kind() == LivePhase::Kind::Complete; });
    }
    settle();
    return staged;
}

} // namespace cadro::test
