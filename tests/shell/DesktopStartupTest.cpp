/*
 * Follows the controller's start() from the update gate to the end of the session restore, then
 * the hot key and callbacks it has connected. Tests put tokens and preferences in place, call
 * build() and then startDesktop(), which hands over the recording doubles. The restore runs later
 * from the event loop, so its outcome is awaited with waitUntil(), and a reply for it can still be
 * queued until the loop runs. A signed-in user keeps the bar, a signed-out one gets onboarding if
 * the bar still shows, and an undecided restore waits for the network.
 */
#include "tests/shell/DesktopFixture.h"
#include "tests/support/shell/FakeNetworkMonitor.h"

#include "Cadro/platform/GlobalHotKey.h"

using namespace cadro;
using namespace cadro::test;
using shell::DesktopController;

namespace {

// Start-up with every surface a recording double: the update gate, the overlay, the
// status item and the network path each leave a line in `steps` when start-up reaches
// them, with what had been done before them.
class DesktopStartupTest : public DesktopTest {
public:
    // Needs build() first. It points `overlay` and `network` at the new doubles, whose ownership
    // passes on, so neither pointer may be used once the desktop is dropped.
    void startDesktop()
    {
        shell::StartupParts parts;
        parts.startUpdateGate = [this](DesktopController &d) {
            // The callback is empty until start-up connects it, so testing it tells whether the
            // gate runs before that.
            steps.append(QStringLiteral("update gate; callbacks %1").arg(d.live().openSettings ? "set" : "unset"));
        };
        parts.makeOverlay = [this](DesktopController &d) -> std::unique_ptr<shell::OverlayHost> {
            steps.append(QStringLiteral("overlay; hot key %1").arg(d.hotKey() ? "made" : "not made"));
            auto host = std::make_unique<RecordingOverlayHost>();
            // Replaces the overlay that build() attached; from here on the tests look at this one.
            overlay = host.get();
            return host;
        };
        parts.makeStatusItem = [this](DesktopController &d) -> std::unique_ptr<QObject> {
            // Reads the calls without taking them, so that a test can still check the whole list
            // afterwards.
            steps.append(QStringLiteral("status item; overlay: ") + overlay->calls.join(", ")
                         + QStringLiteral("; auth %1").arg(authKind(d)));
            return std::make_unique<QObject>();
        };
        auto monitor = std::make_unique<FakeNetworkMonitor>();
        // The pointer has to be kept before the monitor is moved into the parts.
        network = monitor.get();
        parts.network = std::move(monitor);
        desktop->start(std::move(parts));
    }

    static QString authKind(const DesktopController &d)
    {
        // Having no default case lets the compiler warn when a kind is added; the return below
        // serves only a value outside the enum.
        switch (d.auth().state().kind()) {
        case AuthState::Kind::SignedIn: return QStringLiteral("signed in");
        case AuthState::Kind::SignedOut: return QStringLiteral("signed out");
        case AuthState::Kind::Unknown: return QStringLiteral("unknown");
        }
        return {};
    }

    // Grows with each start in a test; the base fixture's reset() does not empty it.
    QStringList steps;
    FakeNetworkMonitor *network = nullptr;
};

} // namespace

TEST_F(DesktopStartupTest, RunsItsStepsInOrderAndRestoresOnlyAfterStartReturned)
{
    // start() has to remove this mark, whereas the sync mark set next to it must survive a start
    // without the reset argument.
    defaults->setBoolean(DesktopController::kPrototypeSignedInKey, true);
    defaults->setBoolean(DesktopController::kProfileSyncedKey, true);
    store->put(QStringLiteral("A1"), QStringLiteral("R1"));
    build();
    service.enqueue("GET", "/profile", profileReply(userJson(7)));

    startDesktop();

    // The gate runs before the live callbacks are set, and the overlay is made before the hot key.
    // By the time the status item is made the overlay has its settings but has not been shown.
    EXPECT_EQ(steps, (QStringList{
                         "update gate; callbacks unset",
                         "overlay; hot key not made",
                         // The appearance and the screen-share setting, before anything shows; the
                         // restore has not begun.
                         "status item; overlay: appearance dark, allows capture true, sharing readable; auth unknown",
                     }));
    // The first three calls are those the status item saw; the last three show the bar, with the
    // sharing set once more before it comes to the front.
    EXPECT_EQ(overlay->take(), (QStringList{"appearance dark", "allows capture true", "sharing readable",
                                            "level 25", "sharing readable", "front"}));
    EXPECT_TRUE(network->started);
    ASSERT_NE(desktop->hotKey(), nullptr);
    EXPECT_EQ(desktop->hotKey()->id(), 1u);
    EXPECT_NE(desktop->statusItem(), nullptr);
    // These were still unset when the update gate ran, so they are connected between the gate and
    // the return of start().
    EXPECT_TRUE(desktop->live().openSettings && desktop->live().showBar && desktop->live().sessionWillStart);
    EXPECT_TRUE(desktop->practice().openSettings);
    EXPECT_FALSE(defaults->boolean(DesktopController::kPrototypeSignedInKey).has_value());
    // Without the reset argument the sync mark stays.
    EXPECT_EQ(defaults->boolean(DesktopController::kProfileSyncedKey), true);
    // The event loop has not run since start(), so a restore begun inside start() itself would be
    // the only way to fail here.
    EXPECT_EQ(service.requestCount("GET", "/profile"), 0);

    ASSERT_TRUE(waitUntil([&] { return desktop->isSignedIn(); }));
    EXPECT_EQ(desktop->mode(), DesktopMode::Bar);
    // Signing in leaves the bar as it was: the overlay gets no further call.
    EXPECT_TRUE(overlay->take().isEmpty());
}

TEST_F(DesktopStartupTest, StartingTwiceDoesNothingMore)
{
    build();
    startDesktop();
    // A copy, since the second start would add its lines to `steps` itself.
    const QStringList first = steps;
    startDesktop();
    EXPECT_EQ(steps, first);
}

TEST_F(DesktopStartupTest, TheResetArgumentSignsOutAndOpensOnboardingAtItsFirstStep)
{
    defaults->setBoolean(DesktopController::kProfileSyncedKey, true);
    store->put(QStringLiteral("A1"), QStringLiteral("R1"));
    build({QStringLiteral("cadro"), QStringLiteral("-CadroResetOnboarding")});
    // Queued before the start, as signing out tells the service too.
    service.enqueue("POST", "/auth/logout", FakeReply::json(200, QJsonObject{}));

    startDesktop();

    // Already gone when start() returns, while the panel below only opens once the event loop
    // runs.
    EXPECT_FALSE(defaults->boolean(DesktopController::kProfileSyncedKey).has_value());
    ASSERT_TRUE(waitUntil([&] { return desktop->mode() == DesktopMode::Panel; }));
    EXPECT_EQ(desktop->panelContent(), PanelContent::Onboarding);
    EXPECT_EQ(desktop->onboarding().step(), Step::Welcome);
    EXPECT_FALSE(store->tokens().accessToken.has_value());
    // A stored session would normally be restored through this request; the reset signs out
    // instead of asking for it.
    EXPECT_EQ(service.requestCount("GET", "/profile"), 0);
}

TEST_F(DesktopStartupTest, AnUndecidedRestoreOpensNothingAndIsRetriedWhenTheNetworkReturns)
{
    store->put(QStringLiteral("A1"), QStringLiteral("R1"));
    build();
    service.enqueue("GET", "/profile", FakeReply::dropConnection());
    // A second drop, so that a repeated request within the same restore fails too; the wait below
    // therefore asks for at least one request and not for exactly one.
    service.enqueue("GET", "/profile", FakeReply::dropConnection());

    startDesktop();
    ASSERT_TRUE(waitUntil([&] { return service.requestCount("GET", "/profile") >= 1; }));
    // Lets the failure be handled completely, or the checks below could pass merely because
    // nothing had happened yet.
    ASSERT_TRUE(waitForNetworkIdle(desktop->network()));
    settle();
    // A lost connection says nothing about the tokens, so the user is not taken as signed out and
    // onboarding stays closed.
    EXPECT_EQ(desktop->auth().state().kind(), AuthState::Kind::Unknown);
    EXPECT_TRUE(desktop->auth().isRestoringSession());
    EXPECT_EQ(desktop->mode(), DesktopMode::Bar);

    service.enqueue("GET", "/profile", profileReply(userJson(7)));
    // Forgets the requests seen so far but not the reply just queued, so the count at the end
    // starts from zero.
    service.clearRequests();
    network->becomeSatisfied();
    ASSERT_TRUE(waitUntil([&] { return desktop->isSignedIn(); }));
    EXPECT_EQ(desktop->mode(), DesktopMode::Bar);

    // Signed in: a later usable path restores nothing again.
    network->becomeSatisfied();
    settle();
    // The one request is the retry after the first signal; the second signal added none.
    EXPECT_EQ(service.requestCount("GET", "/profile"), 1);
}

TEST_F(DesktopStartupTest, OnboardingOpensForASignedOutUserOnlyWhileTheBarStillShows)
{
    struct Case {
        const char *name;
        std::function<void(DesktopController &)> before; // what the user does before the restore ends
        DesktopMode expected;
    };
    const Case cases[] = {
        {"left alone", [](DesktopController &) {}, DesktopMode::Panel},
        {"hid the bar", [](DesktopController &d) { d.hideBar(); }, DesktopMode::Hidden},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        store->put(QStringLiteral("A1"), QStringLiteral("R1"));
        build();
        // The reply is held back so that the user's action surely falls while the restore is
        // waiting for it.
        auto held = service.enqueueHeld("GET", "/profile", FakeReply::error(401, "expired"));
        startDesktop();
        ASSERT_TRUE(waitUntil([&] { return service.requestCount("GET", "/profile") == 1; }));
        c.before(*desktop);
        held->release();
        ASSERT_TRUE(waitUntil([&] { return desktop->auth().state().isSignedOut(); }));
        // Opening onboarding may still be queued when the state changes. The hidden case expects
        // nothing to happen, so it has no event of its own to wait for.
        settle();
        EXPECT_EQ(desktop->mode(), c.expected);
        if (c.expected == DesktopMode::Panel) {
            EXPECT_EQ(desktop->panelContent(), PanelContent::Onboarding);
        }
    }
}

TEST_F(DesktopStartupTest, ASignedOutLaunchResumesTheFlowOrOnceItIsFinishedOffersSignIn)
{
    struct Case {
        const char *name;
        bool finished;
        Step expectedStep;
        onboarding::AccountMode expectedMode;
    };
    // Both cases store the same step, Role. Unfinished, the flow resumes there in Create mode;
    // once finished, that step is passed over for CreateAccount in SignIn mode.
    const Case cases[] = {
        {"left at the role", false, Step::Role, onboarding::AccountMode::Create},
        {"finished, then signed out", true, Step::CreateAccount, onboarding::AccountMode::SignIn},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // No tokens are stored after this, so the restore ends signed out without a reply from the
        // service.
        reset();
        defaults->setInteger(onboarding::OnboardingModel::kStepKey, onboarding::storedValue(Step::Role));
        // The key is left missing in the other case instead of being stored as false.
        if (c.finished)
            defaults->setBoolean(onboarding::OnboardingModel::kFinishedKey, true);
        build();
        startDesktop();
        ASSERT_TRUE(waitUntil([&] { return desktop->mode() == DesktopMode::Panel; }));
        EXPECT_EQ(desktop->panelContent(), PanelContent::Onboarding);
        EXPECT_EQ(desktop->onboarding().step(), c.expectedStep);
        EXPECT_EQ(desktop->accountMode(), c.expectedMode);
        // The step's move settles.
        clock->advance(std::chrono::seconds(1));
    }
}

TEST_F(DesktopStartupTest, TheBarHotKeyAndTheLiveCallbacksMoveTheOverlay)
{
    store->put(QStringLiteral("A1"), QStringLiteral("R1"));
    build();
    service.enqueue("GET", "/profile", profileReply(userJson(7)));
    startDesktop();
    ASSERT_TRUE(waitUntil([&] { return desktop->isSignedIn(); }));
    // Throws away the calls made by start-up, so the list compared below begins with the first
    // press.
    overlay->take();

    // 1 is the id that the bar's hot key gets at start-up; dispatching it acts as a press.
    platform::GlobalHotKey::dispatch(1);
    EXPECT_EQ(desktop->mode(), DesktopMode::Hidden);
    // Ending a session asks for the bar back while it is hidden.
    desktop->live().showBar();
    EXPECT_EQ(desktop->mode(), DesktopMode::Bar);
    platform::GlobalHotKey::dispatch(1);
    // From the shown bar, the first press hides it and this one shows it again.
    platform::GlobalHotKey::dispatch(1);
    EXPECT_EQ(desktop->mode(), DesktopMode::Bar);
    // Two rounds of the same four calls: hidden by the key and shown by showBar(), then hidden and
    // shown by the key.
    EXPECT_EQ(overlay->take(), (QStringList{"out", "level 25", "sharing readable", "front", "out", "level 25",
                                            "sharing readable", "front"}));

    // A session about to start brings the bar back over the panel.
    desktop->openApp(Section::Home);
    // Without the panel open, the bar mode checked after the callback would prove nothing.
    ASSERT_EQ(desktop->mode(), DesktopMode::Panel);
    desktop->live().sessionWillStart();
    EXPECT_EQ(desktop->mode(), DesktopMode::Bar);

    // A guest refused a start: the settings open.
    desktop->live().openSettings();
    EXPECT_EQ(desktop->mode(), DesktopMode::Panel);
    EXPECT_EQ(desktop->appPanel().section(), Section::Settings);
}
