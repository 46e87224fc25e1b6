// The live start's microphone check as the live controller runs it: the probe on a
// thread of its own, its answer awaited on the main thread, against the real PipeWire.
#include "Cadro/live/SystemMicrophoneAccess.h"
#include "PipeWireRig.h"
#include "tests/support/AwaitTask.h"

#include <QScopeGuard>
#include <gtest/gtest.h>

namespace cadro::capture::test {
namespace {

TEST(SystemMicrophoneAccess, AnswersWhetherTheDaemonHasAMicrophone)
{
    const QString reason = PipeWireRig::unreachableReason();
    ASSERT_TRUE(reason.isEmpty()) << reason.toStdString();
    live::SystemMicrophoneAccess access;
    {
        PipeWireRig rig;
        ASSERT_FALSE(rig.addMicrophone(QStringLiteral("cadro_access_mic")).isEmpty()) << rig.lastError().toStdString();
        EXPECT_TRUE(cadro::test::await(access.isAvailable()));
    }

    const QByteArray previous = qgetenv("PIPEWIRE_REMOTE");
    const auto restore = qScopeGuard([&] {
        if (previous.isNull())
            qunsetenv("PIPEWIRE_REMOTE");
        else
            qputenv("PIPEWIRE_REMOTE", previous);
    });
    qputenv("PIPEWIRE_REMOTE", "cadro-no-such-daemon");
    EXPECT_FALSE(cadro::test::await(access.isAvailable()));
}

} // namespace
} // namespace cadro::capture::test
