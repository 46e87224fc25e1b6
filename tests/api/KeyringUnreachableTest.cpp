// Runs with DBUS_SESSION_BUS_ADDRESS pointing at no bus (set by CMake): the keyring store
// must fail its writes with a status, read no token and never hang or crash.
#include "CadroCore/api/KeyringTokenStore.h"

#include <gtest/gtest.h>

using cadro::KeyringTokenStore;

TEST(KeyringTokenStoreUnreachable, WritesFailWithAStatusAndReadsGiveNone)
{
    ASSERT_TRUE(qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS").contains("nonexistent"))
        << "This test must run with DBUS_SESSION_BUS_ADDRESS pointing at no bus (see tests/api/CMakeLists.txt).";
    KeyringTokenStore store("app.cadro.test.unreachable");
    EXPECT_FALSE(store.accessToken().has_value());
    EXPECT_FALSE(store.hasTokens());

    const auto saved = store.save(QStringLiteral("a"), QStringLiteral("r"));
    ASSERT_FALSE(saved.hasValue());
    // No bus at that address: an I/O error (G_IO_ERROR_NOT_FOUND, 1) in the 300 range.
    EXPECT_EQ(saved.error().status, 301);
    EXPECT_EQ(saved.error().message(), "Couldn't save your sign-in securely (error 301). Please try again.");
    EXPECT_FALSE(store.refreshToken().has_value());
    store.clear();
    EXPECT_FALSE(store.hasTokens());
}
