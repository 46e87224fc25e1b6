// The connection to the PipeWire daemon of scripts/with-test-services.sh, and to one that
// does not run.

#include "Cadro/platform/PipeWireConnection.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>

using namespace std::chrono_literals;

namespace cadro::platform {
namespace {

TEST(PipeWireConnection, RoundTripToTheDaemonAndWaitsThatEnd)
{
    auto opened = PipeWireConnection::open("cadro-test");
    ASSERT_TRUE(opened) << "error " << opened.error();
    PipeWireConnection &c = **opened;
    EXPECT_FALSE(c.lost());

    PipeWireConnection::Lock lock(c);
    bool done = false;
    c.sync([](void *data) { *static_cast<bool *>(data) = true; }, &done);
    EXPECT_TRUE(c.waitFor([&] { return done; }, 30s)) << "the daemon answers a sync";
    EXPECT_FALSE(c.waitFor([] { return false; }, 10ms)) << "a wait for what never comes ends at its timeout";

    // Only the latest sync's answer counts: the first one's handler no longer runs.
    int first = 0, second = 0;
    c.sync([](void *data) { ++*static_cast<int *>(data); }, &first);
    c.sync([](void *data) { ++*static_cast<int *>(data); }, &second);
    EXPECT_TRUE(c.waitFor([&] { return second == 1; }, 30s));
    EXPECT_EQ(first, 0);
}

TEST(PipeWireConnection, NoDaemonFailsWithItsErrorCode)
{
    const QByteArray previous = qgetenv("PIPEWIRE_REMOTE");
    qputenv("PIPEWIRE_REMOTE", "cadro-no-such-daemon");
    auto opened = PipeWireConnection::open("cadro-test");
    if (previous.isNull())
        qunsetenv("PIPEWIRE_REMOTE");
    else
        qputenv("PIPEWIRE_REMOTE", previous);
    ASSERT_FALSE(opened);
    EXPECT_LT(opened.error(), 0);
}

} // namespace
} // namespace cadro::platform
