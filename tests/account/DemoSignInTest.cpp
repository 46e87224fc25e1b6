// The demo sign-in program of local runs, against the fake service and the real keyring
// of the test session: what it stores must be what the application's restore finds.
#include "AuthServiceFixture.h"

#include "CadroCore/api/AppEnvironment.h"
#include "CadroCore/api/KeyringTokenStore.h"
#include "CadroCore/common/SystemLiveClock.h"
#include "tests/support/Wait.h"
#include "tests/support/keyring/FakeSecretService.h"

#include <QElapsedTimer>

#include <QProcess>

using namespace cadro;
using namespace cadro::test;

namespace {

const QString kEmail = QStringLiteral("demo@example.test");
// With a space and a non-ASCII letter, the login handler matches only if the program reads its
// input as UTF-8 and keeps the inner space.
const QString kPassword = QStringLiteral("pass wörd");
// Both tokens contain "secret", so one search of the program's output would find either of them.
const QString kAccess = QStringLiteral("access-secret-1");

struct Outcome {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the program as a child process against a fake service that knows one account. The tests
// look into the keyring under environment.keyringService(), so the program must arrive at the same
// entry from the base URL it is given.
class DemoSignInTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(service.start()) << service.errorString().toStdString();
        // The dereference relies on custom() accepting the fake service's address.
        environment = *AppEnvironment::custom(service.baseUrl());
        // Tokens left by an earlier run would falsify the checks of what the program stored.
        clearKeyring();

        const QJsonObject user{{"id", 7}, {"email", kEmail}, {"name", "Demo"}, {"email_confirmed", true},
                               {"is_guest", false}};
        // The handlers run after SetUp has returned, so they hold a copy of the user.
        service.setHandler("POST", "/auth/login", [user](const RecordedRequest &request) {
            const QJsonObject body = request.json().toObject();
            if (body.value("email").toString() != kEmail || body.value("password").toString() != kPassword)
                return FakeReply::error(401, "Incorrect email or password.");
            return authReply(user, kAccess, QStringLiteral("refresh-secret-1"));
        });
        // The profile is given only for the token that login issued, which ties a restored session
        // to what the program stored.
        service.setHandler("GET", "/profile", [user](const RecordedRequest &request) {
            if (request.header("Authorization") != "Bearer " + kAccess.toUtf8())
                return FakeReply::error(401, "Not authenticated");
            return profileReply(user);
        });
    }

    void TearDown() override { clearKeyring(); }

    // The temporary store lives until the end of the full expression, so it outlasts the awaited
    // call.
    void clearKeyring() const { QCoro::waitFor(KeyringTokenStore(environment.keyringService(), clock).clear()); }
    bool keyringHasTokens() const
    {
        const auto stored = await(KeyringTokenStore(environment.keyringService(), clock).read());
        // A failed read also returns false below; this check keeps it from passing for an empty
        // keyring.
        EXPECT_TRUE(stored.hasValue());
        return stored && !stored->isEmpty();
    }

    // Runs the program with these arguments and this standard input, serving its
    // requests meanwhile.
    Outcome run(const QStringList &arguments, const QByteArray &input)
    {
        QProcess program;
        program.start(CADRO_DEMO_SIGN_IN_PATH, arguments);
        EXPECT_TRUE(program.waitForStarted(5000));
        program.write(input);
        // End of file tells the program that no more input comes; with empty input it is how it
        // learns that there is no password.
        program.closeWriteChannel();
        // A blocking QProcess::waitForFinished would keep the service from answering the child.
        EXPECT_TRUE(waitUntil([&] { return program.state() == QProcess::NotRunning; }, 30000));
        // A crash gives -1, a code that no test here expects.
        return {program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1,
                QString::fromUtf8(program.readAllStandardOutput()), QString::fromUtf8(program.readAllStandardError())};
    }

    FakeService service;
    AppEnvironment environment;
    std::shared_ptr<LiveClock> clock = std::make_shared<SystemLiveClock>();
};

TEST_F(DemoSignInTest, TheNextStartOfTheApplicationRestoresTheSignedInUser)
{
    // The newline ends the password and must not be sent with it, as the login handler compares
    // exactly.
    const Outcome outcome = run({"--api-base", service.baseUrl(), "--email", kEmail}, (kPassword + "\n").toUtf8());
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
    EXPECT_EQ(outcome.out, "Signed in as demo@example.test.\n");
    EXPECT_FALSE((outcome.out + outcome.err).contains("secret"));

    // What the application does at start: restore from the keyring of its environment.
    QNetworkAccessManager network;
    // The network manager is declared before the service that is given its address, so it is
    // destroyed after it.
    const auto auth = AuthService::create(environment, nullptr, clock, &network, {}, {});
    QCoro::waitFor(auth->restoreSession());
    ASSERT_TRUE(auth->state().isSignedIn());
    EXPECT_EQ(auth->state().email(), kEmail);
}

TEST_F(DemoSignInTest, RefusalsAndBadUsageStoreNothing)
{
    const QString base = service.baseUrl();
    // Code 1 is a refusal by the service, code 2 a fault in the arguments or the input. The last
    // address is valid http and is still turned down, because its host is not loopback.
    const struct {
        QStringList arguments;
        QByteArray input;
        int exitCode;
        const char *says;
    } cases[] = {
        {{"--api-base", base, "--email", kEmail}, "wrong\n", 1, "Incorrect email or password."},
        {{"--api-base", base, "--email", kEmail}, "", 2, "no password"},
        {{"--api-base", base}, kPassword.toUtf8(), 2, "--email"},
        {{"--api-base", "ftp://127.0.0.1:1", "--email", kEmail}, kPassword.toUtf8(), 2, "http or https"},
        {{"--api-base", "http://192.0.2.1:8010", "--email", kEmail}, kPassword.toUtf8(), 2, "loopback"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const Outcome outcome = run(c.arguments, c.input);
        EXPECT_EQ(outcome.exitCode, c.exitCode);
        EXPECT_TRUE(outcome.err.contains(c.says)) << outcome.err.toStdString();
        EXPECT_TRUE(outcome.out.isEmpty());
        EXPECT_FALSE(keyringHasTokens());
    }
    // Of the five runs just the wrong password reached the service; the four that end with code 2
    // stop before any login request.
    EXPECT_EQ(service.requestCount("POST", "/auth/login"), 1);
}

} // namespace

// The program's bound holds whatever the keyring does: a locked keyring whose prompt
// nobody answers and a silent one end in "no answer", a refusing one in a refusal.
TEST_F(DemoSignInTest, AKeyringThatDoesNotAnswerEndsTheRunWithinItsBound)
{
    auto secrets = FakeSecretService::onSessionBus();
    ASSERT_TRUE(secrets->isServing());
    const struct {
        const char *name;
        FakeSecretService::Mode mode;
        int exitCode;
    } cases[] = {
        {"locked", FakeSecretService::Mode::Locked, 3},
        {"silent", FakeSecretService::Mode::Silent, 3},
        {"refusing", FakeSecretService::Mode::Refusing, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        secrets->setMode(c.mode);
        QElapsedTimer elapsed;
        elapsed.start();
        // The credentials are the right ones, so the failure comes from the keyring and not from
        // the login.
        const Outcome outcome = run({"--api-base", service.baseUrl(), "--email", kEmail}, (kPassword + "\n").toUtf8());
        EXPECT_EQ(outcome.exitCode, c.exitCode) << outcome.err.toStdString();
        // Its own bound is 5 s; anything near the D-Bus time-outs (25 s a call) would be a hang.
        EXPECT_LT(elapsed.elapsed(), 20000);
        EXPECT_TRUE(secrets->items().isEmpty());
        // A prompt left open by the locked case must not reach into the next one.
        secrets->dismissPrompt();
    }
    secrets.reset();
    // Child processes inherit the environment, so the variable goes once the fake service is gone.
    qunsetenv("SECRET_SERVICE_BUS_NAME");
}
