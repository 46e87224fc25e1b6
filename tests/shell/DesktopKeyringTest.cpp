// Start-up over the real keyring store and a Secret Service of the test's own on the
// session bus: whatever the keyring does, the bar shows at once and the restore settles
// later, signed in after a late unlock and signed out, with nothing deleted, when the
// keyring cannot be read.
#include "tests/shell/DesktopFixture.h"
#include "tests/support/keyring/FakeSecretService.h"
#include "tests/support/shell/FakeNetworkMonitor.h"

#include "CadroCore/api/KeyringTokenStore.h"

#include <QDBusConnection>
#include <QElapsedTimer>

using namespace cadro;
using namespace cadro::test;
using Mode = FakeSecretService::Mode;

namespace {

const QString kKeyringService = QStringLiteral("app.cadro.test.desktop");

class DesktopKeyringTest : public DesktopTest {
public:
    void SetUp() override
    {
        DesktopTest::SetUp();
        ASSERT_TRUE(QDBusConnection::sessionBus().isConnected())
            << "No D-Bus session bus. Run this test through scripts/with-test-services.sh.";
    }

    void TearDown() override
    {
        DesktopTest::TearDown();
        secrets.reset();
    }

    // A Secret Service holding a stored session, and a keyring store over it.
    void keyringIn(Mode mode)
    {
        secrets.reset();
        secrets = FakeSecretService::onSessionBus();
        ASSERT_TRUE(secrets->isServing());
        for (const auto &[account, token] : {std::pair{"access_token", "A1"}, std::pair{"refresh_token", "R1"}})
            secrets->putItem({{"xdg:schema", "app.cadro.Token"}, {"service", kKeyringService}, {"account", account}},
                             token);
        secrets->setMode(mode);
        keyring = std::make_shared<KeyringTokenStore>(kKeyringService, clock);
    }

    // Builds and starts the desktop; returns how long until the bar was in front.
    qint64 startDesktop()
    {
        QElapsedTimer elapsed;
        elapsed.start();
        build();
        shell::StartupParts parts;
        parts.startUpdateGate = [](shell::DesktopController &) {};
        parts.network = std::make_unique<FakeNetworkMonitor>();
        desktop->start(std::move(parts));
        const qint64 ms = elapsed.elapsed();
        EXPECT_EQ(desktop->mode(), DesktopMode::Bar);
        EXPECT_TRUE(overlay->calls.contains("front")) << overlay->calls.join(", ").toStdString();
        return ms;
    }

    AuthState::Kind authKind() const { return desktop->auth().state().kind(); }

    std::unique_ptr<FakeSecretService> secrets;
};

} // namespace

TEST_F(DesktopKeyringTest, TheBarShowsWhileALockedKeyringWaitsAndALateUnlockRestores)
{
    keyringIn(Mode::Locked);
    service.enqueue("GET", "/profile", profileReply(userJson(7)));
    startDesktop();
    ASSERT_TRUE(waitUntil([&] { return secrets->isPromptShowing(); }));

    // The restoring state, for as long as the user takes over the prompt.
    clock->advance(KeyringTokenStore::kServiceBound * 10);
    drainEvents();
    EXPECT_EQ(authKind(), AuthState::Kind::Unknown);
    EXPECT_TRUE(desktop->auth().isRestoringSession());
    EXPECT_EQ(service.requestCount("GET", "/profile"), 0);

    secrets->answerPrompt();
    ASSERT_TRUE(waitUntil([&] { return desktop->isSignedIn(); }));
    EXPECT_EQ(desktop->auth().state().userId(), 7);
    EXPECT_EQ(service.requests("GET", "/profile").value(0).header("Authorization"), "Bearer A1");
    EXPECT_FALSE(desktop->auth().isRestoringSession());
}

TEST_F(DesktopKeyringTest, AKeyringThatCannotBeReadSignsOutAndDeletesNothing)
{
    const struct {
        const char *name;
        Mode mode;
        std::function<void(DesktopKeyringTest &)> fail;
    } cases[] = {
        {"prompt dismissed", Mode::Locked,
         [](DesktopKeyringTest &t) {
             ASSERT_TRUE(waitUntil([&] { return t.secrets->isPromptShowing(); }));
             t.secrets->dismissPrompt();
         }},
        {"silent", Mode::Silent,
         [](DesktopKeyringTest &t) {
             ASSERT_TRUE(waitUntil([&] { return t.secrets->calls() > 0; }));
             t.clock->advance(KeyringTokenStore::kServiceBound);
         }},
        {"refusing", Mode::Refusing, [](DesktopKeyringTest &) {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        keyringIn(c.mode);
        startDesktop();
        EXPECT_TRUE(desktop->auth().isRestoringSession());
        c.fail(*this);
        ASSERT_TRUE(waitUntil([&] { return authKind() == AuthState::Kind::SignedOut; }));
        EXPECT_FALSE(desktop->auth().isRestoringSession());
        EXPECT_EQ(service.requestCount("GET", "/profile"), 0);
        drainEvents();
        EXPECT_EQ(secrets->items().size(), 2);

        // The failure is not remembered: a later restore reads the keyring again.
        secrets->setMode(Mode::Unlocked);
        service.enqueue("GET", "/profile", profileReply(userJson(7)));
        QCoro::waitFor(desktop->auth().restoreSession());
        EXPECT_TRUE(desktop->isSignedIn());
    }
}
