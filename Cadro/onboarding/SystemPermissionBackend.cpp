#include "Cadro/onboarding/SystemPermissionBackend.h"

#include "Cadro/capture/MeetingCaptureEngine.h"
#include "Cadro/capture/MicrophoneCheck.h"
#include "Cadro/capture/PipeWireCaptureBackend.h"
#include "Cadro/platform/SoundSettings.h"
#include "CadroCore/common/SystemLiveClock.h"

#include <QCoroFuture>
#include <QCoroSignal>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QPromise>

#include <atomic>

namespace cadro::onboarding {

namespace {

using capture::MeetingCaptureEngine;

// Runs one step of the engine on its control queue and finishes the future once it has
// run, or at once when the queue refuses the work. The task holds the engine, so the
// engine outlives it even when the awaiting frame is gone.
QFuture<void> onControlQueue(std::shared_ptr<MeetingCaptureEngine> engine,
                             std::function<void(MeetingCaptureEngine &)> step)
{
    auto promise = std::make_shared<QPromise<void>>();
    QFuture<void> done = promise->future();
    promise->start();
    MeetingCaptureEngine &queueOwner = *engine;
    queueOwner.controlQueue().async([engine = std::move(engine), step = std::move(step), promise] {
        step(*engine);
        promise->finish();
    });
    // A dropped task releases the promise unfinished, which cancels the future: the
    // awaiting frame resumes either way.
    return done;
}

// A question to the session bus itself about a name.
QDBusMessage busQuestion(const QString &method, const QVariantList &arguments)
{
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                       QStringLiteral("/org/freedesktop/DBus"),
                                                       QStringLiteral("org.freedesktop.DBus"), method);
    call.setArguments(arguments);
    return call;
}

// Sends a call and awaits its answer (or its error) without blocking.
QCoro::Task<QDBusMessage> ask(QDBusConnection bus, QDBusMessage call)
{
    QDBusPendingCallWatcher watcher(bus.asyncCall(call));
    if (!watcher.isFinished())
        co_await qCoro(&watcher, &QDBusPendingCallWatcher::finished);
    co_return watcher.reply();
}

} // namespace

SystemPermissionBackend::SystemPermissionBackend(std::shared_ptr<UserDefaults> defaults,
                                                 std::shared_ptr<LiveClock> clock, EngineFactory makeEngine,
                                                 QObject *parent)
    : PermissionBackend(std::move(defaults), parent),
      m_clock(clock ? std::move(clock) : std::make_shared<SystemLiveClock>()),
      m_makeEngine(std::move(makeEngine))
{
    if (!m_makeEngine) {
        m_makeEngine = [] {
            return MeetingCaptureEngine::create(std::make_unique<capture::PipeWireCaptureBackend>());
        };
    }
}

SystemPermissionBackend::~SystemPermissionBackend() = default;

QCoro::Task<bool> SystemPermissionBackend::hasMicrophone() { return capture::checkMicrophoneSource(); }

QCoro::Task<bool> SystemPermissionBackend::probeSystemAudio()
{
    // Everything the probe needs is held by the frame: nothing of `this` is touched after
    // the first suspension, so a backend released meanwhile does not cut the probe short
    // and the engine is always stopped.
    const std::shared_ptr<LiveClock> clock = m_clock;
    const std::shared_ptr<MeetingCaptureEngine> engine = m_makeEngine();

    auto started = std::make_shared<std::atomic<bool>>(false);
    QFuture<void> start = onControlQueue(engine, [started](MeetingCaptureEngine &e) {
        // A failed start leaves nothing running; the probe goes on to the stop all the same.
        started->store(e.start(false).hasValue());
    });
    co_await start;

    co_await clock->sleep(kProbeTime);

    QFuture<void> stop = onControlQueue(engine, [](MeetingCaptureEngine &e) { e.stop(); });
    co_await stop;
    // The release of the engine (the last reference here) hands its teardown to a thread
    // of its own and returns at once.
    co_return started->load();
}

QCoro::Task<bool> SystemPermissionBackend::hasNotificationService()
{
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        co_return false;

    // The questions are made before the awaits: GCC 12 miscompiles string literals inside
    // a co_await expression.
    const QDBusMessage ownerQuestion = busQuestion(QStringLiteral("NameHasOwner"), {QVariant(kNotificationService)});
    const QDBusMessage activatableQuestion = busQuestion(QStringLiteral("ListActivatableNames"), {});

    const QDBusMessage owner = co_await ask(bus, ownerQuestion);
    if (owner.type() == QDBusMessage::ReplyMessage && !owner.arguments().isEmpty()
        && owner.arguments().constFirst().toBool())
        co_return true;

    const QDBusMessage activatable = co_await ask(bus, activatableQuestion);
    if (activatable.type() != QDBusMessage::ReplyMessage || activatable.arguments().isEmpty())
        co_return false;
    co_return activatable.arguments().constFirst().toStringList().contains(kNotificationService);
}

void SystemPermissionBackend::openSettings(PermissionKind kind)
{
    if (kind == PermissionKind::Notifications)
        platform::openNotificationSettings();
    else
        platform::openSoundSettings();
}

bool SystemPermissionBackend::canOpenSettings(PermissionKind kind) const
{
    return kind == PermissionKind::Notifications ? platform::findNotificationSettings().has_value()
                                                        : platform::findSoundSettings().has_value();
}

} // namespace cadro::onboarding
