#include "tests/live/views/LiveViewsRig.h"

#include <QJSEngine>

namespace cadro::test {
namespace {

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

LiveViewsRig::~LiveViewsRig()
{
    if (g_instance == this)
        g_instance = nullptr;
}

LiveViewsRig *LiveViewsRig::instance() { return g_instance; }

LiveViewsRig *LiveViewsRig::create(QQmlEngine *, QJSEngine *)
{
    // A program that made none (the snapshot tool) gets one that lives with the application.
    if (!g_instance)
        (new LiveViewsRig)->setParent(QCoreApplication::instance());
    QJSEngine::setObjectOwnership(g_instance, QJSEngine::CppOwnership);
    return g_instance;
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
