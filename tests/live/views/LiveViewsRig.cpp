/*
 * Keeps one main live controller and a store of further ones, each brought to a named phase on
 * demand. stage() plays a meeting step by step, with queued HTTP replies and socket messages, and
 * returns as soon as the asked phase is reached, so later phases pass through the earlier steps.
 * All controllers share the rig's service, sign-in and defaults, but each staged one has its own
 * clock and sockets, so advance() moves only the main one. A global pointer lets QML's singleton
 * be the rig that the program made.
 */
#include "tests/live/views/LiveViewsRig.h"

#include <QJSEngine>

namespace cadro::test {
namespace {

// Not an owner: the rig constructed last sets it, and that rig's destructor clears it.
LiveViewsRig *g_instance = nullptr;

} // namespace

LiveViewsRig::LiveViewsRig()
{
    m_service.start();
    auto client = std::make_unique<APIClient>(QUrl(m_service.baseUrl()), m_store, &m_network,
                                              ClientIdentity::fromVersion("1.2.3", "45"));
    m_auth = std::make_unique<AuthService>(
        std::move(client), [] { return std::optional<JSONValue::Object>(); }, [] {});
    m_defaults = std::make_unique<UserDefaults>(m_dir.filePath("cadro.json"));
    const AppEnvironment environment{"test", QUrl(m_service.baseUrl()), QUrl(m_service.webSocketBaseUrl()), false};
    m_controller = std::make_unique<live::LiveController>(
        *m_auth, environment,
        live::LiveSessionParts{std::make_shared<TestAudioFrameSource>(), std::make_shared<TestLiveSocketFactory>(),
                               m_clock},
        *m_defaults, live::LiveDevices{std::make_shared<RecordingHotKeys>(), std::make_shared<ScriptedMicrophone>()});
    g_instance = this;
}

// One controller with a session of its own, on a clock of its own.
struct LiveViewsRig::Staged {
    // Kept beside the controller so that stage() can move its time and speak as its server.
    std::shared_ptr<ManualLiveClock> clock = std::make_shared<ManualLiveClock>();
    std::shared_ptr<TestLiveSocketFactory> sockets = std::make_shared<TestLiveSocketFactory>();
    std::unique_ptr<live::LiveController> controller;
};

LiveViewsRig::~LiveViewsRig()
{
    // The staged controllers were built on m_auth and m_defaults, so they go while both still
    // exist.
    m_staged.clear();
    // A rig made later may have taken the pointer over; then it must stay.
    if (g_instance == this)
        g_instance = nullptr;
}

LiveViewsRig *LiveViewsRig::instance() { return g_instance; }

LiveViewsRig *LiveViewsRig::create(QQmlEngine *, QJSEngine *)
{
    // A program that made none (the snapshot tool) gets one that lives with the application.
    if (!g_instance)
        (new LiveViewsRig)->setParent(QCoreApplication::instance());
    // The engine would otherwise own what create() returns and delete a rig that belongs to the
    // program or the application.
    QJSEngine::setObjectOwnership(g_instance, QJSEngine::CppOwnership);
    return g_instance;
}

live::LiveController *LiveViewsRig::controllerIn(const QString &phase)
{
    // The first request for a name makes an empty entry, filled below; later ones get the same
    // controller, with whatever a test has done to it since. stage() runs the event loop while
    // this reference is held, which is sound because a std::map keeps references valid when other
    // entries are added.
    auto &staged = m_staged[phase];
    if (!staged)
        staged = stage(phase);
    live::LiveController *controller = staged->controller.get();
    // Handed out through a method, it would otherwise become QML's to collect.
    QJSEngine::setObjectOwnership(controller, QJSEngine::CppOwnership);
    return controller;
}

// The order of the steps is the order of the phases, so a new phase belongs where its state is
// reached. A name that matches no branch runs to the end and gives a completed session.
std::unique_ptr<LiveViewsRig::Staged> LiveViewsRig::stage(const QString &phase)
{
    auto staged = std::make_unique<Staged>();
    const AppEnvironment environment{"test", QUrl(m_service.baseUrl()), QUrl(m_service.webSocketBaseUrl()), false};
    staged->controller = std::make_unique<live::LiveController>(
        *m_auth, environment,
        live::LiveSessionParts{std::make_shared<TestAudioFrameSource>(), staged->sockets, staged->clock},
        *m_defaults, live::LiveDevices{std::make_shared<RecordingHotKeys>(), std::make_shared<ScriptedMicrophone>()});
    live::LiveController &controller = *staged->controller;
    LiveSession &session = controller.session();
    // Several rounds, because handling one event can queue another: a single pass could leave the
    // follow-up work undone.
    const auto settle = [] {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    };
    // Speaks on the newest socket, so one must have been made before the first call.
    const auto says = [&](const QString &text) { staged->sockets->made.back()->serverSends(text); };

    // Queued before the start, so the answer is there when the create request arrives.
    m_service.enqueue("POST", "/sessions",
                      FakeReply::json(200, QJsonObject{{"id", "s1"}, {"ws_token", "tok"}, {"language", "en-US"}}));
    Running start(session.start(SessionStartRequest(phase == QLatin1String("failed") ? "sales" : "coldcalling",
                                                    std::nullopt, "en-US", "auto", std::nullopt, std::nullopt,
                                                    "balanced")));
    // If the start reports false, the controller is handed out in the state it got to.
    if (!start.wait())
        return staged;
    settle();
    // The server has not said "listening" yet, and that is what keeps the session connecting.
    if (phase == QLatin1String("connecting"))
        return staged;
    if (phase == QLatin1String("cancelled")) {
        QCoro::waitFor(session.cancel());
        settle();
        return staged;
    }

    says(R"({"type":"status","status":"listening"})");
    waitUntil([&] { return session.phase().kind() == LivePhase::Kind::Live; });
    settle();
    // 754 seconds are 12 min 34 s. The 3 seconds added after the flash make 757, the duration that
    // the end replies below report.
    staged->clock->advance(std::chrono::seconds(754));
    settle();
    says(R"({"type":"transcript","text":"We could start with the sales team.","is_final":true,"speaker":1})");
    says(R"({"type":"signal","id":"a","suggestion":"Ask who else signs off","display_variant":"action"})");
    says(R"({"type":"signal","id":"b","suggestion":"Anchor on value","display_variant":"wording"})");
    waitUntil([&] { return session.liveSignals().size() == 2 && session.hasContent(); });
    settle();
    // Needs suggestion "a" to have arrived, hence the wait above. It comes before the first return
    // of a live phase, so "a" is toggled in each phase from "flash" on.
    controller.togglePin(QStringLiteral("a"));
    if (phase == QLatin1String("flash"))
        return staged;
    // Past the flash: the label has gone.
    staged->clock->advance(std::chrono::seconds(3));
    settle();
    if (phase == QLatin1String("live"))
        return staged;
    // Matches by prefix: "expanded" and "expandedSummary" share these steps, and only the second
    // gets a summary from the server.
    if (phase.startsWith(QLatin1String("expanded"))) {
        says(R"({"type":"transcript","text":"Budget is set for the pilot, we need sign-off from finance.","is_final":true,"speaker":2})");
        says(R"({"type":"signal","id":"c","suggestion":"Offer a two-week pilot","context":"Finance wants proof first","display_variant":"action"})");
        waitUntil([&] { return session.liveSignals().size() == 3; });
        if (phase == QLatin1String("expandedSummary")) {
            says(R"({"type":"summary","summary":{"overview":"A pilot with the sales team is likely once finance signs off.","key_points":["Budget is set","Finance signs off"],"next_steps":["Send the pilot plan"]}})");
            waitUntil([&] { return session.summary().has_value(); });
        }
        settle();
        // The new suggestion "c" brings a flash of its own, so the clock moves past it again, to
        // 760 seconds.
        staged->clock->advance(std::chrono::seconds(3));
        settle();
        controller.setExpanded(true);
        // Any longer name opens the Summary tab; one other than "expandedSummary" would show it
        // with no summary sent.
        if (phase != QLatin1String("expanded"))
            controller.setTab(live::LiveController::Tab::Summary);
        return staged;
    }
    if (phase == QLatin1String("confirm")) {
        // Only the first press: the session itself goes on running.
        controller.requestEnd();
        return staged;
    }
    if (phase == QLatin1String("failed")) {
        // The connection drops; the meeting is still ended in the background: the call is saved.
        m_service.enqueue("POST", "/sessions/s1/end",
                          FakeReply::json(200, QJsonObject{{"duration_seconds", 757}, {"realtime_finalized", true}}));
        staged->sockets->made.back()->serverEnds(LiveSocketFailure::transport("gone"));
        waitUntil([&] { return session.phase().kind() == LivePhase::Kind::Failed; });
        // The failed phase alone does not show that the call was saved, so the result of the end
        // request is awaited as well.
        waitUntil([&] { return session.endedSummary().has_value(); }, 2000);
        settle();
        return staged;
    }
    // Goes straight to the session, past the controller's second press. It stays in the ending
    // phase until the server says "stopped" below.
    session.end();
    waitUntil([&] { return session.phase().kind() == LivePhase::Kind::Ending; });
    settle();
    if (phase == QLatin1String("ending"))
        return staged;
    // Must be queued before "stopped" is sent, so that the end request finds its reply.
    m_service.enqueue("POST", "/sessions/s1/end",
                      FakeReply::json(200, QJsonObject{{"duration_seconds", 757}, {"realtime_finalized", true}}));
    says(R"({"type":"status","status":"stopped"})");
    waitUntil([&] { return session.phase().kind() == LivePhase::Kind::Complete; });
    settle();
    return staged;
}

void LiveViewsRig::advance(int milliseconds)
{
    m_clock->advance(std::chrono::milliseconds(milliseconds));
    QCoreApplication::processEvents();
}

LiveSignal LiveViewsRig::sample(const QString &id, bool wording, const QString &suggestion,
                                const QString &suggestedWording, const QString &context, qint64 offsetMs) const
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
