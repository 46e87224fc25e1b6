// The microphone check of a live start against the real PipeWire daemon.

#include "Cadro/capture/MicrophoneProbe.h"
#include "PipeWireRig.h"

#include <gtest/gtest.h>

#include <QScopeGuard>
#include <cstdlib>

namespace cadro::capture::test {
namespace {

TEST(MicrophoneProbe, FindsAMicrophoneSourceOfTheDaemon)
{
    const QString reason = PipeWireRig::unreachableReason();
    ASSERT_TRUE(reason.isEmpty()) << reason.toStdString();
    PipeWireRig rig;
    ASSERT_FALSE(rig.addMicrophone(QStringLiteral("cadro_probe_mic")).isEmpty()) << rig.lastError().toStdString();
    EXPECT_TRUE(hasMicrophoneSource());
}

TEST(MicrophoneProbe, NoDaemonMeansNoMicrophone)
{
    const QByteArray previous = qgetenv("PIPEWIRE_REMOTE");
    const auto restore = qScopeGuard([&] {
        if (previous.isNull())
            qunsetenv("PIPEWIRE_REMOTE");
        else
            qputenv("PIPEWIRE_REMOTE", previous);
    });
    qputenv("PIPEWIRE_REMOTE", "cadro-no-such-daemon");
    EXPECT_FALSE(hasMicrophoneSource());
}

} // namespace
} // namespace cadro::capture::test
