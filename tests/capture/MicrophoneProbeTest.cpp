// The microphone check of a live start against the real PipeWire daemon.

#include "Cadro/capture/MicrophoneProbe.h"
#include "MicrophoneFixture.h"

#include <gtest/gtest.h>

namespace cadro::capture::test {
namespace {

TEST(MicrophoneProbe, FindsAMicrophoneSourceOfTheDaemon)
{
    VirtualMicrophone mic(QStringLiteral("cadro_probe_mic"));
    ASSERT_TRUE(mic.ready());
    EXPECT_TRUE(hasMicrophoneSource());
}

TEST(MicrophoneProbe, NoDaemonMeansNoMicrophone)
{
    NoDaemon noDaemon;
    EXPECT_FALSE(hasMicrophoneSource());
}

} // namespace
} // namespace cadro::capture::test
