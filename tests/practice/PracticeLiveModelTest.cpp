// The live practice page's object and the orb: the rules as tables, the question to end
// and its verbs over a controller, and the transcript window of the newest lines.
#include "Cadro/practice/PracticeLiveModel.h"
#include "Cadro/practice/PracticeOrbFrame.h"
#include "Cadro/practice/PracticeTranscriptModel.h"
#include "tests/practice/PracticeControllerFixture.h"
#include "tests/support/QtPrinters.h"

#include <QAbstractItemModelTester>

#include <cmath>
#include <limits>

namespace cadro::test {
namespace {

using practice::PracticeLiveModel;
using practice::PracticeLiveControls;
using practice::PracticeOrbFrame;
using practice::PracticeTranscriptModel;
using Kind = PracticePhase::Kind;

// Starting wins over the server's word: with Speaking it still reads Connecting. In the Live and
// Ending rows the line comes from the status instead, so a reply that is still playing while the
// call ends keeps its Speaking text.
TEST(PracticeLiveRules, StatusLineTakesThePhaseFirst)
{
    const struct {
        Kind phase;
        PracticeStatus status;
        const char *line;
    } cases[] = {
        {Kind::Starting, PracticeStatus::Listening, "Connecting\u2026"},
        {Kind::Starting, PracticeStatus::Speaking, "Connecting\u2026"},
        {Kind::Live, PracticeStatus::Listening, "Your turn"},
        {Kind::Live, PracticeStatus::Processing, "Thinking\u2026"},
        {Kind::Live, PracticeStatus::Speaking, "Speaking\u2026"},
        {Kind::Live, PracticeStatus::Paused, "Paused"},
        {Kind::Ending, PracticeStatus::Speaking, "Speaking\u2026"},
    };
    // The phase goes out as a number to mark the failing row. Rows of the same phase print the
    // same number, so the two lines in the failure text tell them apart.
    for (const auto &c : cases)
        EXPECT_EQ(PracticeLiveModel::statusLineFor(c.phase, c.status), QString::fromUtf8(c.line)) << int(c.phase);
}

TEST(PracticeLiveRules, ElapsedIsWholeMinutesAndTwoDigitSeconds)
{
    // Fractions are cut, not rounded: 59.999 stays at 0:59, and 65.9 becomes 65 whole seconds, so
    // 1:05. Minutes do not roll over into hours: 3725 is 62 * 60 + 5, hence 62:05. Negative times
    // and NaN read as zero, with no minus sign even for -0.5.
    const struct {
        double seconds;
        const char *text;
    } cases[] = {
        {0, "0:00"},
        {0.999, "0:00"},
        {59.999, "0:59"},
        {65.9, "1:05"},
        {3725, "62:05"},
        {-3, "0:00"},
        {-0.5, "0:00"},
        {std::numeric_limits<double>::quiet_NaN(), "0:00"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PracticeLiveModel::formatPracticeElapsed(c.seconds), QString::fromUtf8(c.text)) << c.seconds;
    // Far beyond any call: a number, never an overflow.
    EXPECT_FALSE(PracticeLiveModel::formatPracticeElapsed(std::numeric_limits<double>::infinity()).startsWith('-'));
}

TEST(PracticeLiveRules, BlocksOrbAndControlsPerPhase)
{
    // Only Ending and Failed replace the call block. Idle and Feedback keep it too, so every phase
    // has a block to show.
    const struct {
        Kind phase;
        PracticeLiveModel::Block block;
    } blocks[] = {
        {Kind::Idle, PracticeLiveModel::Call},     {Kind::Starting, PracticeLiveModel::Call},
        {Kind::Live, PracticeLiveModel::Call},     {Kind::Ending, PracticeLiveModel::Waiting},
        {Kind::Failed, PracticeLiveModel::Failure}, {Kind::Feedback, PracticeLiveModel::Call},
    };
    for (const auto &c : blocks)
        EXPECT_EQ(PracticeLiveModel::blockFor(c.phase), c.block) << int(c.phase);

    // Connecting spins the arc whatever the server said; afterwards the orb follows it.
    EXPECT_EQ(PracticeLiveModel::orbStatusFor(Kind::Starting, PracticeStatus::Listening), PracticeStatus::Processing);
    // Once the call is live the status passes through unchanged, Paused included. Mute is not an
    // input here; the orb takes it as a separate argument to PracticeOrbFrame::at.
    EXPECT_EQ(PracticeLiveModel::orbStatusFor(Kind::Live, PracticeStatus::Speaking), PracticeStatus::Speaking);
    EXPECT_EQ(PracticeLiveModel::orbStatusFor(Kind::Live, PracticeStatus::Paused), PracticeStatus::Paused);

    // The mute title follows the flag alone, so a muted start already reads Unmute while its
    // button is disabled. The right button follows the phase alone: its title and endCancels
    // change together, and endOrCancel has to act in line with them.
    const struct {
        Kind phase;
        bool muted;
        PracticeLiveControls controls;
    } controls[] = {
        {Kind::Starting, false, {"Mute", false, "Cancel", true}},
        {Kind::Starting, true, {"Unmute", false, "Cancel", true}},
        {Kind::Live, false, {"Mute", true, "End", false}},
        {Kind::Live, true, {"Unmute", true, "End", false}},
    };
    // The fields are compared one at a time so that a failure names the control that differs.
    for (const auto &c : controls) {
        const PracticeLiveControls got = PracticeLiveModel::controlsFor(c.phase, c.muted);
        EXPECT_EQ(got.muteTitle, c.controls.muteTitle);
        EXPECT_EQ(got.muteEnabled, c.controls.muteEnabled);
        EXPECT_EQ(got.endTitle, c.controls.endTitle);
        EXPECT_EQ(got.endCancels, c.controls.endCancels);
    }

    PracticeScenario scenario;
    scenario.title = "Cold call";
    EXPECT_EQ(PracticeLiveModel::titleFor(scenario), "Cold call");
    // Without a scenario the page still needs a title, so a fixed word takes its place.
    EXPECT_EQ(PracticeLiveModel::titleFor(std::nullopt), "Practice");
}

// The orb at chosen instants: t = 0 is mid-breath (the wave at 0.5), a quarter period in
// is the top of the breath (the wave at 1).
TEST(PracticeOrbRules, FramesPerStatusAtChosenTimes)
{
    // The slow breath lasts 2.8 s, so its top is at 0.7; the speaking one lasts 0.9 s, so its top
    // is at 0.225. The scale is 1 plus the wave times a depth: listening has depth 0.045, giving
    // 1.0225 at wave 0.5 and 1.045 at wave 1. Muting lowers only the core's opacity to 0.45.
    // Paused has that opacity already, and muting does not dim it twice.
    const struct {
        PracticeStatus status;
        bool muted;
        double t;
        double scale, opacity, glow, radius;
        bool ripples, ring, arc;
    } cases[] = {
        {PracticeStatus::Listening, false, 0, 1.0225, 1, 0.28, 20, false, true, false},
        {PracticeStatus::Listening, false, 0.7, 1.045, 1, 0.28, 20, false, true, false},
        {PracticeStatus::Listening, true, 0.7, 1.045, 0.45, 0.28, 20, false, true, false},
        {PracticeStatus::Processing, false, 0.7, 1.02, 1, 0.28, 20, false, false, true},
        {PracticeStatus::Processing, true, 0, 1.01, 0.45, 0.28, 20, false, false, true},
        {PracticeStatus::Speaking, false, 0.225, 1.13, 1, 0.55, 34, true, false, false},
        {PracticeStatus::Speaking, true, 0, 1.065, 0.45, 0.55, 34, true, false, false},
        {PracticeStatus::Paused, false, 0.7, 1.02, 0.45, 0.28, 20, false, false, false},
        {PracticeStatus::Paused, true, 0.7, 1.02, 0.45, 0.28, 20, false, false, false},
    };
    for (const auto &c : cases) {
        const PracticeOrbFrame frame = PracticeOrbFrame::at(c.status, c.muted, c.t);
        SCOPED_TRACE(testing::Message() << int(c.status) << " muted " << c.muted << " at " << c.t);
        // The scale is computed from the wave and gets a tolerance. Opacity, glow and radius do
        // not vary with time in these rows, so they are compared as plain doubles.
        EXPECT_NEAR(frame.coreScale, c.scale, 1e-9);
        EXPECT_DOUBLE_EQ(frame.coreOpacity, c.opacity);
        EXPECT_DOUBLE_EQ(frame.glowOpacity, c.glow);
        EXPECT_DOUBLE_EQ(frame.glowRadius, c.radius);
        EXPECT_EQ(frame.ripplesVisible, c.ripples);
        EXPECT_EQ(frame.ringVisible, c.ring);
        EXPECT_EQ(frame.arcVisible, c.arc);
    }

    // Listening: the soft ring breathes with the core, from 1.18 and 0.1 up to 1.28 and 0.2.
    const PracticeOrbFrame top = PracticeOrbFrame::at(PracticeStatus::Listening, false, 0.7);
    EXPECT_NEAR(top.ringScale, 1.28, 1e-9);
    EXPECT_NEAR(top.ringOpacity, 0.2, 1e-9);
    // 2.1 is three quarters of the 2.8 s breath, where the wave is 0 and the ring is at its
    // smallest and faintest.
    const PracticeOrbFrame bottom = PracticeOrbFrame::at(PracticeStatus::Listening, false, 2.1);
    EXPECT_NEAR(bottom.ringScale, 1.18, 1e-9);
    EXPECT_NEAR(bottom.ringOpacity, 0.1, 1e-9);

    // Speaking: the two ripples run half a cycle apart, grow to 1.55 and fade out.
    const PracticeOrbFrame start = PracticeOrbFrame::at(PracticeStatus::Speaking, false, 0);
    // With p as the part of the cycle done, a ripple has scale 1 + 0.55 * p and opacity 0.55 * (1
    // - p). At t = 0 the first has p = 0 and the second p = 0.5, which gives 1.275 and 0.275.
    EXPECT_NEAR(start.firstRippleScale, 1, 1e-9);
    EXPECT_NEAR(start.firstRippleOpacity, 0.55, 1e-9);
    EXPECT_NEAR(start.secondRippleScale, 1.275, 1e-9);
    EXPECT_NEAR(start.secondRippleOpacity, 0.275, 1e-9);
    // A ripple cycle lasts 1.3 s, so this is p = 0.9 for the first: 1 + 0.495 and 0.55 * 0.1. The
    // second is at 1.4, which wraps to 0.4 and gives 1.22. Without the wrap it would grow past
    // 1.55.
    const PracticeOrbFrame late = PracticeOrbFrame::at(PracticeStatus::Speaking, false, 1.3 * 0.9);
    EXPECT_NEAR(late.firstRippleScale, 1.495, 1e-9);
    EXPECT_NEAR(late.firstRippleOpacity, 0.055, 1e-9);
    EXPECT_NEAR(late.secondRippleScale, 1.22, 1e-9);

    // Processing: 330 degrees a second, within one turn, also at a large or negative time.
    EXPECT_NEAR(PracticeOrbFrame::at(PracticeStatus::Processing, false, 0.5).arcRotation, 165, 1e-9);
    // 660 degrees less one turn leaves 300. One second before zero gives -330, which has to be
    // brought up by a turn to 30; a plain remainder would stay negative.
    EXPECT_NEAR(PracticeOrbFrame::at(PracticeStatus::Processing, false, 2).arcRotation, 300, 1e-9);
    EXPECT_NEAR(PracticeOrbFrame::at(PracticeStatus::Processing, false, -1).arcRotation, 30, 1e-9);
    const double far = PracticeOrbFrame::at(PracticeStatus::Processing, false, 8.0e8).arcRotation;
    // The range is half open: a full turn has to read as 0, not as 360.
    EXPECT_GE(far, 0);
    EXPECT_LT(far, 360);
}

TEST_F(PracticeControllerTest, TheLivePageAsksBeforeEndingAndCancelsAStartAtOnce)
{
    buildPractice();
    PracticeSession &session = practice->session();
    PracticeLiveModel live;
    live.setPractice(practice.get());
    // The spies are created after setPractice, so their counts hold only what the steps below
    // cause and nothing from attaching the model.
    QSignalSpy confirming(&live, &PracticeLiveModel::confirmingEndChanged);
    QSignalSpy muteTitle(&live, &PracticeLiveModel::muteTitleChanged);

    session.setPhase(PracticePhase::live());
    EXPECT_EQ(live.endTitle(), "End");
    // In a live call this only raises the question. The phase must stay live until the user
    // confirms, otherwise keepGoing would have no call to go back to.
    live.endOrCancel();
    EXPECT_TRUE(live.confirmingEnd());
    EXPECT_EQ(session.phase(), PracticePhase::live());
    live.keepGoing();
    EXPECT_FALSE(live.confirmingEnd());
    // One signal for raising the question and one for withdrawing it.
    EXPECT_EQ(confirming.count(), 2);

    // The flag lives in the session, and the model's title follows it. The single signal shows
    // that one toggle announces one title change.
    live.toggleMute();
    EXPECT_TRUE(session.micMuted());
    EXPECT_EQ(live.muteTitle(), "Unmute");
    EXPECT_EQ(muteTitle.count(), 1);
    live.toggleMute();
    EXPECT_FALSE(session.micMuted());

    // Starting: mute does nothing, and the right button cancels without asking.
    session.setPhase(PracticePhase::starting());
    EXPECT_EQ(live.statusLine(), "Connecting\u2026");
    EXPECT_EQ(live.orbStatus(), practice::PracticeOrbFrames::Processing);
    // This matches the disabled button in controlsFor. The microphone was left unmuted above, so a
    // toggle that got through would show as true here.
    live.toggleMute();
    EXPECT_FALSE(session.micMuted());
    live.endOrCancel();
    EXPECT_FALSE(live.confirmingEnd());
    EXPECT_EQ(session.phase(), PracticePhase::idle());

    // A failure shows its message; "Back to setup" leaves it without touching the phase.
    practice->setResultDismissed(false);
    session.setPhase(PracticePhase::failed(PracticeFailure::connection()));
    // The route is worked out from the phase and the dismissed flag together, so the flag is
    // cleared before the failure is set. A failure with the flag down routes to "failed"; the same
    // failure with the flag up routes to "setup".
    EXPECT_EQ(live.block(), PracticeLiveModel::Failure);
    EXPECT_EQ(live.failureMessage(), PracticeFailure::connection().message());
    EXPECT_EQ(practice->routeKey(), "failed");
    live.backToSetup();
    EXPECT_TRUE(practice->resultDismissed());
    EXPECT_EQ(practice->routeKey(), "setup");
    EXPECT_EQ(session.phase().kind(), Kind::Failed);
}

TEST_F(PracticeControllerTest, TheTranscriptWindowKeepsTheNewestLinesRowByRow)
{
    buildPractice();
    PracticeSession &session = practice->session();
    PracticeTranscriptModel model;
    // The tester listens to the model for the whole test and aborts on a row signal or index that
    // breaks the item model contract. It is declared after the model, so it is destroyed first.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setLimit(3);
    model.setSession(&session);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);

    for (int i = 1; i <= 5; ++i)
        emit session.transcriptLineAdded(PracticeTranscriptLine{i, PracticeRole::User, QString::number(i)});
    ASSERT_EQ(model.rowCount(), 3);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(model.data(model.index(row), PracticeTranscriptModel::LineIDRole).toLongLong(), row + 3);
    // Five insertions and two removals prove that rows move one at a time. A model reset would
    // leave the same rows but send neither signal, and a view would lose its place.
    EXPECT_EQ(inserted.count(), 5);
    EXPECT_EQ(removed.count(), 2);

    // Widening the window shows only what the session holds (none here: the lines were
    // announced without an engine behind them).
    model.setLimit(0);
    EXPECT_EQ(model.rowCount(), int(session.transcript().size()));
}

} // namespace
} // namespace cadro::test
