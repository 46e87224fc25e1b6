// The real application started while the keyring answers at once, waits for an unlock
// prompt nobody answers, refuses, or never answers: its window maps in each case, before
// the keyring has settled anything. The Secret Service is the test's own on the session
// bus of scripts/with-test-services.sh (libsecret in the application is pointed at it).
#include "tests/support/Wait.h"
#include "tests/support/keyring/FakeSecretService.h"

#include "CadroCore/api/AppEnvironment.h"
#include "cadro/BuildConfig.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iostream>

using namespace cadro;
using namespace cadro::test;
using Mode = FakeSecretService::Mode;

namespace {

// Whether a window of the process shows on the X server (Qt names its process on it).
bool hasVisibleWindow(qint64 pid)
{
    QProcess search;
    search.start(QStringLiteral("xdotool"), {"search", "--onlyvisible", "--pid", QString::number(pid)});
    return search.waitForFinished(5000) && !search.readAllStandardOutput().trimmed().isEmpty();
}

} // namespace

TEST(KeyringStartTest, TheWindowMapsWhateverTheKeyringDoes)
{
    auto secrets = FakeSecretService::onSessionBus();
    ASSERT_TRUE(secrets->isServing());
    // A session stored by an earlier run, so that the restore has something to unlock.
    const QString keyringService =
        AppEnvironment::resolve({QStringLiteral("cadro")}, build::allowEnvironmentOverrides).keyringService();
    for (const char *account : {"access_token", "refresh_token"})
        secrets->putItem({{"xdg:schema", "app.cadro.Token"}, {"service", keyringService}, {"account", account}},
                         "stored");

    const struct {
        const char *name;
        Mode mode;
    } cases[] = {
        {"answering", Mode::Unlocked},
        {"locked, prompt unanswered", Mode::Locked},
        {"refusing", Mode::Refusing},
        {"silent", Mode::Silent},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        secrets->setMode(c.mode);
        const int callsBefore = secrets->calls();
        // A home and runtime folder of its own: fresh settings, and no running copy to hand over to.
        QTemporaryDir home;
        QTemporaryDir runtime;
        QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.insert("XDG_CONFIG_HOME", home.filePath("config"));
        env.insert("XDG_DATA_HOME", home.filePath("data"));
        env.insert("XDG_RUNTIME_DIR", runtime.path());
        env.insert("QT_QPA_PLATFORM", "xcb");
        QProcess app;
        app.setProcessEnvironment(env);
        QElapsedTimer elapsed;
        elapsed.start();
        app.start(QStringLiteral(CADRO_APP_PATH), {});
        ASSERT_TRUE(app.waitForStarted(5000));
        // Generous for a loaded machine: an unanswered keyring used to hold it for minutes.
        const bool mapped = waitUntil([&] { return hasVisibleWindow(app.processId()); }, 30000);
        const qint64 ms = elapsed.elapsed();
        std::cout << "[ measure  ] window mapped after " << ms << " ms with a keyring that is " << c.name << '\n';
        EXPECT_TRUE(mapped);
        // The application does ask the keyring (its restore starts once the bar shows).
        EXPECT_TRUE(waitUntil([&] { return secrets->calls() > callsBefore; }, 15000));
        if (c.mode == Mode::Locked) {
            EXPECT_TRUE(waitUntil([&] { return secrets->isPromptShowing(); }, 15000));
        }
        EXPECT_EQ(secrets->items().size(), 2); // nothing stored was deleted

        app.terminate();
        if (!app.waitForFinished(15000)) {
            app.kill();
            app.waitForFinished(5000);
        }
        secrets->dismissPrompt();
    }
}
