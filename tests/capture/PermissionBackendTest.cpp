// The permissions step's checks as the product runs them: the notification service on the
// test's own session bus, the microphone and the system-audio probe on the real PipeWire.
#include "Cadro/capture/MeetingCaptureEngine.h"
#include "Cadro/capture/PipeWireCaptureBackend.h"
#include "Cadro/onboarding/SystemPermissionBackend.h"
#include "CadroCore/api/UserDefaults.h"
#include "MicrophoneFixture.h"
#include "PipeWireRig.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/ManualLiveClock.h"
#include "tests/support/Wait.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>

namespace cadro::capture::test {
namespace {

using onboarding::SystemPermissionBackend;
using namespace std::chrono_literals;

const QString kNotifications = SystemPermissionBackend::kNotificationService;

class PermissionBackendTest : public ::testing::Test {
protected:
    std::shared_ptr<UserDefaults> defaults() { return std::make_shared<UserDefaults>(m_dir.filePath("cadro.json")); }

    QTemporaryDir m_dir;
};

TEST_F(PermissionBackendTest, FindsTheNotificationServiceWhileItHasAnOwner)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    ASSERT_TRUE(bus.isConnected());
    ASSERT_FALSE(bus.interface()->isServiceRegistered(kNotifications).value());
    ASSERT_FALSE(bus.interface()->activatableServiceNames().value().contains(kNotifications))
        << "the test session must not have a notification service of its own";
    SystemPermissionBackend backend(defaults());

    EXPECT_FALSE(cadro::test::await(backend.hasNotificationService()));

    // A fake service under the well-known name, on a connection of its own.
    const QString connection = QStringLiteral("cadro-fake-notifications");
    QDBusConnection service = QDBusConnection::connectToBus(QDBusConnection::SessionBus, connection);
    const auto disconnect = qScopeGuard([&] { QDBusConnection::disconnectFromBus(connection); });
    ASSERT_TRUE(service.registerService(kNotifications));
    EXPECT_TRUE(cadro::test::await(backend.hasNotificationService()));
    ASSERT_TRUE(service.unregisterService(kNotifications));
    EXPECT_FALSE(cadro::test::await(backend.hasNotificationService()));
}

TEST_F(PermissionBackendTest, ChecksForAMicrophoneSource)
{
    SystemPermissionBackend backend(defaults());
    VirtualMicrophone mic(QStringLiteral("cadro_permission_mic"));
    ASSERT_TRUE(mic.ready());
    EXPECT_TRUE(cadro::test::await(backend.hasMicrophone()));
}

// The probe on the daemon, while a heartbeat ticks on the main thread. The engine's
// control queue is held before the start and before the stop until the heartbeat has
// ticked a few more times: were the main thread waiting on that queue, it could not
// tick, and the hold would run out.
TEST_F(PermissionBackendTest, ProbesWithoutBlockingTheMainThread)
{
    const QString reason = PipeWireRig::unreachableReason();
    ASSERT_TRUE(reason.isEmpty()) << reason.toStdString();
    PipeWireRig rig;
    PipeWireRig::Meeting meeting;
    const QString setUp = rig.setUpMeeting(&meeting);
    ASSERT_TRUE(setUp.isEmpty()) << setUp.toStdString();

    std::atomic<int> beats{0};
    QTimer heartbeat;
    heartbeat.setInterval(1);
    QObject::connect(&heartbeat, &QTimer::timeout, [&beats] { ++beats; });
    heartbeat.start();

    std::atomic<int> stalls{0};
    auto holdUntilTicked = [&beats, &stalls](SerialQueue &queue) {
        const int target = beats.load() + 3;
        queue.async([&beats, &stalls, target] {
            if (!cadro::test::spinUntil([&] { return beats.load() >= target; }, 5000))
                ++stalls;
        });
    };

    auto clock = std::make_shared<cadro::test::ManualLiveClock>();
    std::shared_ptr<MeetingCaptureEngine> engine;
    SystemPermissionBackend backend(defaults(), clock, [&] {
        engine = MeetingCaptureEngine::create(std::make_unique<PipeWireCaptureBackend>());
        holdUntilTicked(engine->controlQueue());
        return engine;
    });

    std::optional<bool> started;
    auto probing = cadro::test::storeResult(backend.probeSystemAudio(), &started);
    ASSERT_TRUE(cadro::test::waitUntil([&] { return clock->pendingSleeps() == 1; }, 10000));
    EXPECT_EQ(clock->sleepRequests(), QList<LiveClock::Duration>{SystemPermissionBackend::kProbeTime});
    EXPECT_TRUE(engine->snapshot().running);
    EXPECT_FALSE(engine->snapshot().echoCancellation);

    holdUntilTicked(engine->controlQueue());
    clock->advanceToNextDeadline();
    ASSERT_TRUE(cadro::test::waitUntil([&] { return started.has_value(); }, 10000));
    EXPECT_TRUE(*started);
    EXPECT_FALSE(engine->snapshot().running);
    EXPECT_EQ(stalls.load(), 0);
}

TEST_F(PermissionBackendTest, AProbeWhoseCaptureCannotStartStillWaitsAndStops)
{
    NoDaemon noDaemon;

    auto clock = std::make_shared<cadro::test::ManualLiveClock>();
    SystemPermissionBackend backend(defaults(), clock);
    EXPECT_FALSE(cadro::test::await(backend.hasMicrophone()));

    std::optional<bool> started;
    auto probing = cadro::test::storeResult(backend.probeSystemAudio(), &started);
    ASSERT_TRUE(cadro::test::waitUntil([&] { return clock->pendingSleeps() == 1; }, 10000));
    clock->advanceToNextDeadline();
    ASSERT_TRUE(cadro::test::waitUntil([&] { return started.has_value(); }, 10000));
    EXPECT_FALSE(*started);
}

} // namespace
} // namespace cadro::capture::test
