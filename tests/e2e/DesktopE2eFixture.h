#pragma once

// The application as a user meets it, for the end-to-end tests: the real desktop
// controller, overlay window and alert windows in this process, on the fake service and
// the manual clock, on the X server of scripts/with-test-services.sh with a compositor and
// a microphone on the test PipeWire daemon. Controls are found by their accessible names
// over AT-SPI and clicked with xdotool by tests/e2e/atspi_driver.py; every wait is a
// bounded wait for a name to appear. Each flow starts the application once.
#include "Cadro/live/LiveBarPresenter.h"
#include "Cadro/onboarding/PermissionBackend.h"
#include "Cadro/shell/DesktopController.h"
#include "Cadro/shell/OverlayWindow.h"
#include "Cadro/toolkit/WindowAlerts.h"
#include "CadroCore/api/UserDefaults.h"
#include "CadroCore/practice/PracticeAudioSink.h"
#include "tests/account/AuthServiceFixture.h"
#include "tests/capture/PipeWireRig.h"
#include "tests/e2e/AtspiDriver.h"
#include "tests/live/LiveSessionTestSupport.h"
#include "tests/support/ManualLiveClock.h"
#include "tests/support/fake/FakeService.h"

#include <QImage>
#include <QQuickItem>
#include <QProcess>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

namespace cadro::test {

class DesktopE2eFixture : public ::testing::Test {
public:
    void SetUp() override;
    void TearDown() override;

    // How the application starts: signed in with the demo account, or with no session;
    // `arguments` follow the program's name (e.g. the onboarding reset argument).
    struct Start {
        bool signedIn = true;
        QStringList arguments {};
        // The service's address; empty for the fake service of this fixture.
        QUrl service {};
        // The sales template chosen on an earlier run; empty for the demo meeting's.
        QString salesSetupID {};
    };

    // The application as main.cpp builds it, over the fake service, the manual clock and
    // the test's frame source, signed in with the demo account through the account
    // service (unless `start` says otherwise), its window on screen; then the driver,
    // attached to this process.
    void startApplication(const Start &start);
    void startApplication() { startApplication(Start{}); }

    // Quits the application as a user would (its calls finished, its windows gone) and
    // starts it again with `start`; what it keeps (settings file, stored tokens) stays.
    void restartApplication(const Start &start);

    // Key presses as the keyboard makes them (xdotool key names, e.g. "Return", "3"), to
    // the window that has the keyboard focus.
    ::testing::AssertionResult presses(const QStringList &keys);

    // Text as the keyboard types it, to the window that has the keyboard focus.
    ::testing::AssertionResult types(const QString &text);

    // One command to the driver, as an assertion that it succeeded.
    ::testing::AssertionResult does(const QString &command);

    // What the driver reads inside `name`.
    QString textIn(const QString &name);

    // Saves the overlay window as `<name>.png` in the build tree's e2e snapshots.
    void snapshot(const QString &name);

    // Moves the meeting to `at` after the socket's acceptance.
    void playUntil(LiveClock::Duration at);

    // Far enough into the meeting that ending keeps it, then ends it from the bar: the
    // button, then "End" in its question, until the bar offers the summary.
    void endKeptMeeting();

    // The first item of the overlay called `name`, through the items' own tree (pages made
    // by loaders are not the QObject children of what shows them).
    QQuickItem *part(const QString &name) const;

    QQmlEngine engine;
    QProcess compositor;
    capture::test::PipeWireRig pipewire;
    QTemporaryDir dir;
    FakeService service;
    std::shared_ptr<ManualLiveClock> clock = std::make_shared<ManualLiveClock>();
    std::shared_ptr<UserDefaults> defaults = std::make_shared<UserDefaults>(dir.filePath(QStringLiteral("cadro.json")));
    std::shared_ptr<TestTokenStore> tokens = std::make_shared<TestTokenStore>();
    std::shared_ptr<TestAudioFrameSource> audio = std::make_shared<TestAudioFrameSource>();
    // The practice's player, when a flow watches it; otherwise the desktop makes its own.
    std::shared_ptr<PracticeAudioSink> practiceSink;
    // The permissions step's checks, when a flow walks that step; otherwise the machine's.
    std::shared_ptr<onboarding::PermissionBackend> permissions;
    std::shared_ptr<toolkit::WindowAlerts> alerts;
    std::unique_ptr<shell::DesktopController> desktop;
    shell::OverlayWindow *window = nullptr;
    // The live bar's texts, read as the bar reads them.
    live::LiveBarPresenter bar;
    AtspiDriver driver;
    LiveClock::Duration accepted{};

private:
    // Stops the driver and ends the application, once its calls are done.
    void quitApplication();
};

} // namespace cadro::test
