// The live start's microphone check as the live controller runs it: the probe on a
// thread of its own, its answer awaited on the main thread, against the real PipeWire.
#include "Cadro/live/SystemMicrophoneAccess.h"
#include "MicrophoneFixture.h"
#include "tests/support/AwaitTask.h"

#include <gtest/gtest.h>

namespace cadro::capture::test {
namespace {

TEST(SystemMicrophoneAccess, AnswersWhetherTheDaemonHasAMicrophone)
{
    live::SystemMicrophoneAccess access;
    {
        VirtualMicrophone mic(QStringLiteral("cadro_access_mic"));
        ASSERT_TRUE(mic.ready());
        EXPECT_TRUE(cadro::test::await(access.isAvailable()));
    }

    NoDaemon noDaemon;
    EXPECT_FALSE(cadro::test::await(access.isAvailable()));
}

} // namespace
} // namespace cadro::capture::test
