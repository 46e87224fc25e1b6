// Runs with DBUS_SESSION_BUS_ADDRESS pointing at no bus (set by CMake): the keyring store
// must fail its reads and writes with a status and never hang or crash.
#include "CadroCore/api/KeyringTokenStore.h"
#include "CadroCore/common/SystemLiveClock.h"
#include "tests/support/AwaitTask.h"

#include <gtest/gtest.h>

using namespace cadro;
using cadro::test::await;

TEST(KeyringTokenStoreUnreachable, ReadsAndWritesFailWithAStatus)
{
    ASSERT_TRUE(qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS").contains("nonexistent"))
        << "This test must run with DBUS_SESSION_BUS_ADDRESS pointing at no bus (see tests/api/CMakeLists.txt).";
    KeyringTokenStore store("app.cadro.test.unreachable", std::make_shared<SystemLiveClock>());
    // No bus at that address: an I/O error (G_IO_ERROR_NOT_FOUND, 1) in the 300 range.
    const auto read = await(store.read());
    ASSERT_FALSE(read.hasValue());
    EXPECT_EQ(read.error().status, 301);
    EXPECT_FALSE(store.known()); // not remembered: the next read asks again

    const auto saved = await(store.save(QStringLiteral("a"), QStringLiteral("r")));
    ASSERT_FALSE(saved.hasValue());
    EXPECT_EQ(saved.error().status, 301);
    EXPECT_EQ(saved.error().message(), "Couldn't save your sign-in securely (error 301). Please try again.");
    QCoro::waitFor(store.clear());
    EXPECT_EQ(store.known(), StoredTokens{}); // signed out for this process all the same
}
