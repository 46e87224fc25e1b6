/*
 * Checks what the bar shows and what its buttons do. The first four tests put tables or single
 * values through the presenter's static functions, which need no desktop: the phase the bar takes,
 * the content chosen from it, the percent text and the pulse. The fixture tests then attach a
 * presenter to a desktop controller and check that the same results follow its state, with signal
 * spies counting the changes. The last ones press the bar's actions and look at the controller's
 * mode, panel, step and account mode. Changes that arrive through the event loop are settled or
 * waited for first.
 */
#include "Cadro/overlay/BarPresenter.h"
#include "tests/overlay/OverlayFixture.h"

#include <QSignalSpy>

using namespace cadro;
using namespace cadro::test;
using namespace std::chrono_literals;
using overlay::BarPresenter;
using Content = BarPresenter::Content;
using Kind = LivePhase::Kind;

namespace {

class BarPresenterTest : public OverlayTest {
public:
    void build()
    {
        OverlayTest::build();
        presenter.setDesktop(desktop.get());
    }

    void TearDown() override
    {
        presenter.setDesktop(nullptr);
        OverlayTest::TearDown();
    }

    // Settles after the step is set, so that work queued by the change has run before a test reads
    // the presenter.
    void moveTo(Step step)
    {
        desktop->onboarding().setStep(step);
        settle();
    }

    BarPresenter presenter;
};

TEST(BarPhase, FinishedMeetingsStayUntilPutAway)
{
    struct Case {
        Kind phase;
        bool dismissed;
        Kind bar;
    };
    // Putting away matters only once a meeting is over: Complete, Failed and Cancelled then turn
    // into Idle. Connecting, Live and Ending keep their phase even with the flag set, so a flag
    // left from an earlier meeting cannot hide a running one.
    const Case cases[] = {
        {Kind::Idle, false, Kind::Idle},           {Kind::Idle, true, Kind::Idle},
        {Kind::Connecting, true, Kind::Connecting}, {Kind::Live, true, Kind::Live},
        {Kind::Ending, true, Kind::Ending},         {Kind::Complete, false, Kind::Complete},
        {Kind::Complete, true, Kind::Idle},         {Kind::Failed, false, Kind::Failed},
        {Kind::Failed, true, Kind::Idle},           {Kind::Cancelled, false, Kind::Cancelled},
        {Kind::Cancelled, true, Kind::Idle},
    };
    for (const Case &c : cases)
        EXPECT_EQ(BarPresenter::barPhaseFor(c.phase, c.dismissed), c.bar)
            << int(c.phase) << (c.dismissed ? " dismissed" : "");
}

TEST(BarContent, FollowsSignInOnboardingAndPhase)
{
    struct Case {
        bool signedIn;
        bool finished;
        Step step;
        Kind barPhase;
        Content content;
    };
    // Sign-in decides first. Signed in, the phase alone chooses between Idle and Live, even with
    // set-up unfinished at Welcome. Signed out, a finished set-up gives SignIn; otherwise the
    // Welcome step gives Welcome and a later step FinishSetup.
    const Case cases[] = {
        {true, true, Step::CreateAccount, Kind::Idle, Content::Idle},
        {true, false, Step::Welcome, Kind::Idle, Content::Idle},
        {true, true, Step::CreateAccount, Kind::Connecting, Content::Live},
        {true, true, Step::CreateAccount, Kind::Complete, Content::Live},
        {false, true, Step::CreateAccount, Kind::Idle, Content::SignIn},
        // A finished onboarding counts even when its step was moved back to the start.
        {false, true, Step::Welcome, Kind::Idle, Content::SignIn},
        {false, false, Step::Role, Kind::Idle, Content::FinishSetup},
        {false, false, Step::CreateAccount, Kind::Idle, Content::FinishSetup},
        {false, false, Step::Welcome, Kind::Idle, Content::Welcome},
        // Signed out, a leftover phase plays no part.
        {false, false, Step::Welcome, Kind::Live, Content::Welcome},
    };
    for (const Case &c : cases)
        EXPECT_EQ(BarPresenter::contentFor(c.signedIn, c.finished, c.step, c.barPhase), c.content)
            << c.signedIn << c.finished << int(c.step) << int(c.barPhase);
}

TEST(BarPercent, RoundsHalvesAwayFromZeroInTheLocaleStyle)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale french(QLocale::French, QLocale::France);
    // 0.125 is 12.5 percent, a true half: rounding to the even neighbour would give 12.
    EXPECT_EQ(BarPresenter::percentTextFor(0.125, english), "13%");
    EXPECT_EQ(BarPresenter::percentTextFor(0.994, english), "99%");
    // Rounding can show 100% slightly before the value reaches 1.
    EXPECT_EQ(BarPresenter::percentTextFor(0.995, english), "100%");
    EXPECT_EQ(BarPresenter::percentTextFor(0.0, english), "0%");
    EXPECT_EQ(BarPresenter::percentTextFor(1.0, english), "100%");
    // German and French put a (no-break) space before the sign; the digits stay whole.
    EXPECT_TRUE(BarPresenter::percentTextFor(0.125, german).startsWith("13")) << BarPresenter::percentTextFor(0.125, german).toStdString();
    EXPECT_NE(BarPresenter::percentTextFor(0.125, german), "13%");
    EXPECT_TRUE(BarPresenter::percentTextFor(0.5, french).startsWith("50"));
}

TEST(BarPulse, OnlyWithAHintInTheSettledBar)
{
    using shell::BarHint;
    using shell::DesktopMode;
    // The pulse needs a hint, the Bar mode and a bar that is not centred; the refusals below each
    // take away one of the three.
    EXPECT_TRUE(BarPresenter::pulseVisibleFor(BarHint::Start, DesktopMode::Bar, false));
    EXPECT_TRUE(BarPresenter::pulseVisibleFor(BarHint::FinishLater, DesktopMode::Bar, false));
    EXPECT_FALSE(BarPresenter::pulseVisibleFor(BarHint::Start, DesktopMode::Bar, true)) << "centred";
    EXPECT_FALSE(BarPresenter::pulseVisibleFor(BarHint::Start, DesktopMode::Panel, false)) << "panel open";
    EXPECT_FALSE(BarPresenter::pulseVisibleFor(BarHint::Start, DesktopMode::Hidden, false));
    EXPECT_FALSE(BarPresenter::pulseVisibleFor(std::nullopt, DesktopMode::Bar, false));
}

TEST_F(BarPresenterTest, SignedOutContentFollowsTheOnboarding)
{
    build();
    restore(false);
    // Made after the restore, so the two changes counted at the end are Welcome to FinishSetup and
    // FinishSetup to SignIn.
    QSignalSpy changed(&presenter, &BarPresenter::contentChanged);
    EXPECT_EQ(presenter.content(), Content::Welcome);

    moveTo(Step::Role);
    EXPECT_EQ(presenter.content(), Content::FinishSetup);
    EXPECT_EQ(presenter.progress(), desktop->onboarding().progress());
    // Equality alone would also hold if both stayed at zero.
    EXPECT_GT(presenter.progress(), 0.0);
    EXPECT_FALSE(presenter.percentText().isEmpty());

    desktop->onboarding().markFinished();
    EXPECT_EQ(presenter.content(), Content::SignIn);
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(BarPresenterTest, SignedInShowsTheLiveBarUntilACancelledMeetingIsPutAway)
{
    build();
    restore(true);
    EXPECT_EQ(presenter.content(), Content::Idle);

    liveConnecting();
    EXPECT_EQ(presenter.barPhase(), Kind::Connecting);
    EXPECT_EQ(presenter.content(), Content::Live);

    desktop->live().cancelConnecting();
    ASSERT_TRUE(waitUntil([&] { return livePhase() == Kind::Cancelled; }));
    // A cancelled meeting still counts as something to show: the content stays Live until it is
    // put away.
    EXPECT_EQ(presenter.barPhase(), Kind::Cancelled);
    EXPECT_EQ(presenter.content(), Content::Live);

    QSignalSpy changed(&presenter, &BarPresenter::contentChanged);
    // The controller follows the session on the next turn of the event loop, and puts a
    // cancelled meeting away 2 s later.
    settle();
    // The clock moves only after the settle. Moved sooner, the 2 s would pass before the
    // controller had begun to count them.
    clock->advance(2s);
    ASSERT_TRUE(waitUntil([&] { return desktop->live().dismissed(); }));
    EXPECT_EQ(presenter.barPhase(), Kind::Idle);
    EXPECT_EQ(presenter.content(), Content::Idle);
    // The bar goes from Live to Idle in one step, with no other content in between.
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(BarPresenterTest, PulseFollowsTheHintModeAndCentring)
{
    build();
    QSignalSpy changed(&presenter, &BarPresenter::pulseVisibleChanged);
    desktop->setMode(DesktopMode::Bar);
    // Centred before the hint is set: a hint in an uncentred bar would pulse at once and add to
    // the count. As it stands, the two changes are on when the centring ends and off when the
    // panel opens.
    desktop->setBarCentred(true);
    desktop->setBarHint(BarHint::Start);
    EXPECT_FALSE(presenter.pulseVisible());
    desktop->setBarCentred(false);
    EXPECT_TRUE(presenter.pulseVisible());
    desktop->setMode(DesktopMode::Panel);
    EXPECT_FALSE(presenter.pulseVisible());
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(BarPresenterTest, SignInWritesTheAccountModeOnlyOnChangeAndOpensTheAccountStep)
{
    build();
    restore(false);
    // Finishing the set-up leaves the account mode at Create, so the first sign-in has something
    // to change.
    desktop->onboarding().markFinished();
    QSignalSpy modeChanged(desktop.get(), &shell::DesktopController::accountModeChanged);

    presenter.signIn();
    settle();
    EXPECT_EQ(desktop->accountMode(), onboarding::AccountMode::SignIn);
    EXPECT_EQ(modeChanged.count(), 1);
    EXPECT_EQ(desktop->mode(), DesktopMode::Panel);
    EXPECT_EQ(desktop->panelContent(), PanelContent::Onboarding);
    EXPECT_EQ(desktop->onboarding().step(), Step::CreateAccount);

    // Already in sign-in mode: no second notice, and the account step opens again.
    desktop->showBar();
    presenter.signIn();
    settle();
    EXPECT_EQ(modeChanged.count(), 1);
    EXPECT_EQ(desktop->mode(), DesktopMode::Panel);
    EXPECT_EQ(desktop->onboarding().step(), Step::CreateAccount);
}

TEST_F(BarPresenterTest, ContinueOpensTheOnboardingWhereItWasLeft)
{
    build();
    restore(false);
    moveTo(Step::Challenges);
    // Unlike signIn, this keeps the step: Challenges stays, and the account mode remains Create.
    presenter.continueSetup();
    settle();
    EXPECT_EQ(desktop->mode(), DesktopMode::Panel);
    EXPECT_EQ(desktop->panelContent(), PanelContent::Onboarding);
    EXPECT_EQ(desktop->onboarding().step(), Step::Challenges);
    EXPECT_EQ(desktop->accountMode(), onboarding::AccountMode::Create);
}

TEST_F(BarPresenterTest, OpenSummaryOpensTheMeetingForReview)
{
    build();
    restore(true);
    presenter.openSummary(QStringLiteral("s42"));
    settle();
    EXPECT_EQ(desktop->mode(), DesktopMode::Panel);
    EXPECT_EQ(desktop->panelContent(), PanelContent::App);
    EXPECT_EQ(desktop->appPanel().section(), Section::Sessions);
    // Fatal, because last() must not be called on an empty path.
    ASSERT_FALSE(desktop->appPanel().path().isEmpty());
    EXPECT_EQ(desktop->appPanel().path().last(), panel::AppRoute::sessionDetail(QStringLiteral("s42"), true));

    // No id from the server: the meetings list, with no page above it.
    desktop->showBar();
    // The page of s42 was opened just before, so an empty path also shows that it is gone.
    presenter.openSummary(QString());
    settle();
    EXPECT_EQ(desktop->appPanel().section(), Section::Sessions);
    EXPECT_TRUE(desktop->appPanel().path().isEmpty());
}

} // namespace
