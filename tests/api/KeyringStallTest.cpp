// The keyring store against Secret Services that do not simply answer: locked behind a
// prompt, refusing, or silent. The service is the tests' own on the session bus of
// scripts/with-test-services.sh, under a name of its own that libsecret is pointed at; the
// bound runs on the manual clock, so only the D-Bus round trips take real time.
#include "CadroCore/api/KeyringTokenStore.h"
#include "tests/support/ManualLiveClock.h"
#include "tests/support/RunningTask.h"
#include "tests/support/keyring/FakeSecretService.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace cadro;
using namespace cadro::test;
using Mode = FakeSecretService::Mode;

namespace {

const QString kService = QStringLiteral("app.cadro.test.stalls");

QMap<QString, QString> itemAttributes(const char *account)
{
    return {{"xdg:schema", "app.cadro.Token"}, {"service", kService}, {"account", QString::fromLatin1(account)}};
}

class KeyringStallTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDBusConnection::sessionBus().isConnected())
            << "No D-Bus session bus. Run this test through scripts/with-test-services.sh.";
        secrets = FakeSecretService::onSessionBus();
        ASSERT_TRUE(secrets->isServing());
        secrets->putItem(itemAttributes("access_token"), "A1");
        secrets->putItem(itemAttributes("refresh_token"), "R1");
        store = std::make_unique<KeyringTokenStore>(kService, clock);
    }

    void TearDown() override
    {
        // A call still out is stopped by the store before the service goes.
        store.reset();
        secrets.reset();
    }

    static constexpr auto kBound = KeyringTokenStore::kServiceBound;

    std::shared_ptr<ManualLiveClock> clock = std::make_shared<ManualLiveClock>();
    std::unique_ptr<FakeSecretService> secrets;
    std::unique_ptr<KeyringTokenStore> store;
};

const StoredTokens kStored{QStringLiteral("A1"), QStringLiteral("R1")};

} // namespace

TEST_F(KeyringStallTest, ALockedKeyringWaitsForItsPromptPastTheBound)
{
    secrets->setMode(Mode::Locked);
    RunningTask<Expected<StoredTokens, TokenStoreError>> reading(store->read());
    ASSERT_TRUE(waitUntil([&] { return secrets->isPromptShowing(); }));

    // The user takes their time: the prompt is not the service being silent.
    clock->advance(kBound * 20);
    QCoreApplication::processEvents();
    EXPECT_FALSE(reading.result);
    EXPECT_FALSE(store->known());

    secrets->answerPrompt();
    ASSERT_TRUE(reading.finish());
    ASSERT_TRUE(reading.result->hasValue());
    EXPECT_EQ(**reading.result, kStored);
    EXPECT_EQ(store->known(), kStored);
}

TEST_F(KeyringStallTest, ADismissedPromptFailsTheReadAndTheNextReadAsksAgain)
{
    secrets->setMode(Mode::Locked);
    RunningTask<Expected<StoredTokens, TokenStoreError>> first(store->read());
    ASSERT_TRUE(waitUntil([&] { return secrets->isPromptShowing(); }));
    secrets->dismissPrompt();
    ASSERT_TRUE(first.finish());
    ASSERT_FALSE(first.result->hasValue());
    EXPECT_EQ(first.result->error().status, 102);
    EXPECT_FALSE(store->known());
    EXPECT_EQ(secrets->items().size(), 2);

    RunningTask<Expected<StoredTokens, TokenStoreError>> second(store->read());
    ASSERT_TRUE(waitUntil([&] { return secrets->isPromptShowing(); }));
    secrets->answerPrompt();
    ASSERT_TRUE(second.finish());
    EXPECT_EQ(second.result->valueOr(StoredTokens{}), kStored);
}

TEST_F(KeyringStallTest, ASilentServiceIsGivenUpAfterTheBoundAndALaterReadTriesAgain)
{
    secrets->setMode(Mode::Silent);
    RunningTask<Expected<StoredTokens, TokenStoreError>> reading(store->read());
    // Concurrent reads share the one call.
    RunningTask<Expected<StoredTokens, TokenStoreError>> joined(store->read());
    ASSERT_TRUE(waitUntil([&] { return secrets->calls() > 0 && clock->pendingSleeps() == 1; }));
    EXPECT_EQ(clock->sleepRequests(), QList<LiveClock::Duration>{kBound});

    clock->advance(kBound - std::chrono::milliseconds(1));
    QCoreApplication::processEvents();
    EXPECT_FALSE(reading.result);
    clock->advance(std::chrono::milliseconds(1));
    ASSERT_TRUE(reading.finish());
    ASSERT_FALSE(reading.result->hasValue());
    EXPECT_EQ(reading.result->error().status, KeyringTokenStore::kTimedOutStatus);
    ASSERT_TRUE(joined.finish());
    ASSERT_FALSE(joined.result->hasValue());
    EXPECT_EQ(joined.result->error(), reading.result->error());
    EXPECT_FALSE(store->known());

    // A write meets the same bound.
    RunningTask<Expected<void, TokenStoreError>> saving(store->save(QStringLiteral("A2"), QStringLiteral("R2")));
    ASSERT_TRUE(waitUntil([&] { return clock->pendingSleeps() == 1; }));
    clock->advance(kBound);
    ASSERT_TRUE(saving.finish());
    EXPECT_EQ(saving.result->error().status, KeyringTokenStore::kTimedOutStatus);

    // Once the service answers again, so does the store: the failure was not remembered.
    secrets->setMode(Mode::Unlocked);
    RunningTask<Expected<StoredTokens, TokenStoreError>> later(store->read());
    ASSERT_TRUE(later.finish());
    EXPECT_EQ(later.result->valueOr(StoredTokens{}), kStored);
}

TEST_F(KeyringStallTest, ARefusingServiceFailsReadsAndWritesWithItsStatus)
{
    secrets->setMode(Mode::Refusing);
    RunningTask<Expected<StoredTokens, TokenStoreError>> reading(store->read());
    ASSERT_TRUE(reading.finish());
    ASSERT_FALSE(reading.result->hasValue());
    // org.freedesktop.DBus.Error.AccessDenied: G_DBUS_ERROR_ACCESS_DENIED (9).
    EXPECT_EQ(reading.result->error().status, 209);

    RunningTask<Expected<void, TokenStoreError>> saving(store->save(QStringLiteral("A2"), std::nullopt));
    ASSERT_TRUE(saving.finish());
    EXPECT_EQ(saving.result->error().status, 209);
    EXPECT_EQ(secrets->items().size(), 2);
}

TEST_F(KeyringStallTest, WritesAndClearsReachTheService)
{
    RunningTask<Expected<void, TokenStoreError>> saving(store->save(QStringLiteral("A2"), std::nullopt));
    ASSERT_TRUE(saving.finish());
    ASSERT_TRUE(saving.result->hasValue());
    KeyringTokenStore restarted(kService, clock);
    RunningTask<Expected<StoredTokens, TokenStoreError>> reading(restarted.read());
    ASSERT_TRUE(reading.finish());
    EXPECT_EQ(reading.result->valueOr(StoredTokens{}), (StoredTokens{"A2", "R1"}));

    QCoro::Task<> clearing = store->clear();
    EXPECT_EQ(store->known(), StoredTokens{}); // at once, before the keyring has answered
    QCoro::waitFor(std::move(clearing));
    EXPECT_TRUE(secrets->items().isEmpty());
}
