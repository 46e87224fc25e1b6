/*
 * Checks which rows the bar menu offers in each state of a desktop controller, and what choosing
 * them does to that controller. The fixture attaches the menu after the desktop is built; the
 * tests then move sign-in, set-up or the meeting along and compare the rows as plain text. Choices
 * go in through trigger and are judged by the controller's state, not by the menu's. Where the
 * effect may come on a later turn of the event loop, the test settles or waits before it looks.
 */
#include "Cadro/overlay/BarMenuPresenter.h"
#include "tests/overlay/OverlayFixture.h"

#include <QSignalSpy>

using namespace cadro;
using namespace cadro::test;
using overlay::BarMenuPresenter;
using Action = BarMenuPresenter::Action;

namespace {

class BarMenuTest : public OverlayTest {
public:
    void build()
    {
        OverlayTest::build();
        menu.setDesktop(desktop.get());
    }

    void TearDown() override
    {
        // The menu lets go of the desktop before the base takes things down, so it holds no
        // pointer to it meanwhile.
        menu.setDesktop(nullptr);
        OverlayTest::TearDown();
    }

    // Signed in as user 7 with an e-mail address that is not confirmed yet.
    void restoreUnconfirmed()
    {
        store->clear();
        store->put(QStringLiteral("A1"), QStringLiteral("R1"));
        // The reply is queued before the session is restored, because the restore asks for the
        // profile while waitFor runs.
        service.enqueue("GET", "/profile", profileReply(userJson(7, false, false)));
        QCoro::waitFor(desktop->auth().restoreSession());
        // A fatal failure here leaves only this helper; the calling test would still go on.
        ASSERT_TRUE(desktop->isSignedIn());
        service.clearRequests();
    }

    // The shown rows as one line each: "—" for a divider, "(off)" after a disabled row and
    // the key equivalent after a tab.
    QStringList shown() const
    {
        QStringList lines;
        for (const BarMenuPresenter::Row &row : menu.rows()) {
            // A divider is written as its dash alone, whatever else its row holds.
            if (row.divider) {
                lines << QStringLiteral("—");
                continue;
            }
            QString line = row.title;
            if (!row.enabled)
                line += QStringLiteral(" (off)");
            if (!row.shortcut.isEmpty())
                line += QLatin1Char('\t') + row.shortcut;
            lines << line;
        }
        return lines;
    }

    BarMenuPresenter menu;
};

// The sections end with a divider and the closing rows begin with one, so a test puts the account
// rows between them and gets the full list.
const QStringList kSections{"Home", "Meetings", "Practice", "Meeting templates", "Settings", "—"};
const QStringList kAlways{"—", "Hide bar\tCtrl+Shift+W", "Quit CADRO\tCtrl+Q"};

TEST_F(BarMenuTest, SignedOutOffersSetupOrSignIn)
{
    build();
    restore(false);
    EXPECT_EQ(shown(), (QStringList{"Continue setup…"} + kAlways));
    // The spy starts after the first check, so it counts only what finishing the set-up causes.
    QSignalSpy changed(&menu, &BarMenuPresenter::setupTitleChanged);
    desktop->onboarding().markFinished();
    EXPECT_EQ(shown(), (QStringList{"Sign in…"} + kAlways));
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(BarMenuTest, SignedInRowsFollowTheEmailConfirmation)
{
    build();
    restore(true);
    EXPECT_EQ(shown(), (kSections + QStringList{"user7@example.test (off)", "Sign out"} + kAlways));

    // A second desktop within one test: build attaches the same menu to the new one.
    dropDesktop();
    build();
    restoreUnconfirmed();
    EXPECT_EQ(shown(),
              (kSections + QStringList{"user7@example.test (off)", "Resend confirmation email", "Sign out"} + kAlways));
}

TEST_F(BarMenuTest, MeetingPhasesOfferEndingAndHoldSignOutBack)
{
    build();
    restore(true);
    const QStringList connectingOrLive =
        kSections + QStringList{"user7@example.test (off)", "End session", "Sign out (off)"} + kAlways;

    liveConnecting();
    EXPECT_EQ(shown(), connectingOrLive) << "connecting";
    // The live phase is reached from a fresh desktop and sign-in, not from the connecting meeting
    // before it.
    reset();
    build();
    restore(true);
    liveLive();
    EXPECT_EQ(shown(), connectingOrLive) << "live";
    reset();
    build();
    restore(true);
    liveEnding();
    EXPECT_EQ(shown(), (kSections + QStringList{"user7@example.test (off)", "Sign out (off)"} + kAlways)) << "ending";
}

TEST_F(BarMenuTest, ChoicesReachTheDesktopController)
{
    build();
    restore(true);
    menu.trigger(Action::Meetings);
    settle();
    EXPECT_EQ(desktop->mode(), DesktopMode::Panel);
    EXPECT_EQ(desktop->panelContent(), PanelContent::App);
    EXPECT_EQ(desktop->appPanel().section(), Section::Sessions);
    EXPECT_TRUE(desktop->appPanel().path().isEmpty());
    menu.trigger(Action::Templates);
    settle();
    EXPECT_EQ(desktop->appPanel().section(), Section::Setups);

    // Hiding is checked without settling, so the mode has to change within the trigger itself.
    menu.trigger(Action::HideBar);
    EXPECT_EQ(desktop->mode(), DesktopMode::Hidden);

    menu.trigger(Action::SignOut);
    settle();
    EXPECT_FALSE(desktop->isSignedIn());
}

TEST_F(BarMenuTest, EndSessionAsksForTheSecondPressAndSignOutIsRefusedWhileLive)
{
    build();
    restore(true);
    liveLive();
    // Long enough and with something said, so that the end asks first.
    sockets->made.back()->serverSends(R"({"type":"transcript","text":"Hello there","is_final":true})");
    ASSERT_TRUE(waitUntil([&] { return desktop->live().session().hasContent(); }));
    clock->advance(std::chrono::seconds(31));

    // trigger can be called for a row that is shown as off, so the refusal has to hold behind the
    // menu too.
    menu.trigger(Action::SignOut);
    settle();
    EXPECT_TRUE(desktop->isSignedIn());

    menu.trigger(Action::EndSession);
    // The first press only raises the question; the meeting stays live until the second.
    EXPECT_TRUE(desktop->live().confirmingEnd());
    EXPECT_EQ(livePhase(), LivePhase::Kind::Live);
    menu.trigger(Action::EndSession);
    ASSERT_TRUE(waitUntil([&] { return livePhase() == LivePhase::Kind::Ending; }));

    // Ending: the row is gone, and a late choice from it does nothing.
    menu.trigger(Action::EndSession);
    EXPECT_EQ(livePhase(), LivePhase::Kind::Ending);
}

TEST_F(BarMenuTest, SetupOrSignInOpensTheRightStep)
{
    build();
    restore(false);
    desktop->onboarding().setStep(Step::Challenges);
    menu.trigger(Action::SetupOrSignIn);
    settle();
    EXPECT_EQ(desktop->panelContent(), PanelContent::Onboarding);
    EXPECT_EQ(desktop->mode(), DesktopMode::Panel);
    EXPECT_EQ(desktop->onboarding().step(), Step::Challenges);
    EXPECT_EQ(desktop->accountMode(), onboarding::AccountMode::Create);

    // Back to the bar with set-up finished, the same action now means signing in: it leaves
    // Challenges for the account step and changes the account mode from Create to SignIn, once.
    desktop->showBar();
    desktop->onboarding().markFinished();
    QSignalSpy modeChanged(desktop.get(), &shell::DesktopController::accountModeChanged);
    menu.trigger(Action::SetupOrSignIn);
    settle();
    EXPECT_EQ(desktop->accountMode(), onboarding::AccountMode::SignIn);
    EXPECT_EQ(desktop->onboarding().step(), Step::CreateAccount);
    EXPECT_EQ(modeChanged.count(), 1);
}

} // namespace
