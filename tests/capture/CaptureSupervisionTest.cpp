/*
 * Checks when a running capture restarts itself and when it carries on. Time passes only through
 * advance, and feeding the microphone meanwhile keeps the silence watchdog quiet, so a test can
 * single out one trigger. An output or stream change restarts the capture 400 ms later, while
 * silence does so directly at a watchdog tick, one per second of the run. Results are read from
 * takeEvents, which also empties the list, and from the backend's start count, which includes the
 * first start.
 */
#include "CaptureEngineFixture.h"

namespace cadro::capture::test {
namespace {

using Supervision = CaptureEngineFixture;

TEST_F(Supervision, DefaultOutputChangeAfterTheGuardRestartsOnceAfterTheDebounce)
{
    ASSERT_TRUE(engine->start(false));
    advance(ms(5000), true);
    backend().changeDefaultOutput();
    advance(ms(100), true);
    backend().changeDefaultOutput(); // a second change while pending is the same restart
    advance(ms(200), true);
    EXPECT_TRUE(takeEvents().isEmpty()) << "still within the 0.4 s debounce";
    // Now 400 ms after the first change but only 300 ms after the second, so the second did not
    // push the restart back.
    advance(ms(100), true);
    EXPECT_EQ(takeEvents(), QStringList{"restarted: default output device changed"});
    advance(ms(2000), true);
    EXPECT_EQ(backend().startCount(), 2);
    EXPECT_TRUE(takeEvents().isEmpty());
}

TEST_F(Supervision, ChangeDuringStartupGuardIsDroppedWhileTheMicrophoneRuns)
{
    ASSERT_TRUE(engine->start(false));
    advance(ms(500), true);
    backend().changeDefaultOutput();
    // Runs well past the recheck at 1.6 s and the debounce after it, so a change that was merely
    // put off would show up here.
    advance(ms(5000), true);
    EXPECT_EQ(backend().startCount(), 1);
    EXPECT_TRUE(takeEvents().isEmpty());
}

TEST_F(Supervision, ChangeDuringStartupGuardRestartsWhenTheMicrophoneStopped)
{
    ASSERT_TRUE(engine->start(false));
    advance(ms(500), true);
    backend().changeDefaultOutput();
    backend().micRunning = false;
    // Recheck at 1.6 s, restart 0.4 s later.
    advance(ms(1400), true);
    EXPECT_TRUE(takeEvents().isEmpty());
    advance(ms(100), true);
    EXPECT_EQ(takeEvents(),
              QStringList{"restarted: default output device changed (engine stopped during start-up)"});
}

struct SilenceCase {
    const char *name;
    int lastBufferMs; // -1: no microphone buffer at all
    // Counted from the start of the run, not from the last buffer.
    int restartAtMs;
    const char *reason;
};

class SupervisionSilence : public CaptureEngineFixture, public ::testing::WithParamInterface<SilenceCase> {};

TEST_P(SupervisionSilence, WatchdogRestartsAtTheFirstTickPastTwoSeconds)
{
    const auto &c = GetParam();
    ASSERT_TRUE(engine->start(false));
    int now = 0;
    if (c.lastBufferMs >= 0) {
        advance(ms(c.lastBufferMs));
        // A block of 160 samples, a tenth of a frame, is enough to reset the silence; no whole
        // frame is needed.
        backend().playMicrophone(std::vector<std::int16_t>(160, 0));
        now = c.lastBufferMs;
    }
    // Stops one step before the expected tick. With a last buffer at 700 ms, 3000 - 700 - 100 =
    // 2200 ms bring the run to 2900 ms.
    advance(ms(c.restartAtMs - now - 100));
    EXPECT_TRUE(takeEvents().isEmpty());
    advance(ms(100));
    EXPECT_EQ(takeEvents(), QStringList{QStringLiteral("restarted: ") + c.reason});
    // The silence counts again from the new start: 3 ticks later, not at the next one.
    advance(ms(2000));
    EXPECT_TRUE(takeEvents().isEmpty());
    advance(ms(1000));
    EXPECT_EQ(takeEvents(), QStringList{"restarted: no microphone audio for 3 s"});
}

// Silence must exceed two seconds at a tick. Without any buffer it is exactly 2.0 s at the second
// tick, so the third one acts. A last buffer at 700 ms means 1.3 s and then 2.3 s, one at 300 ms
// means 1.7 s and then 2.7 s; both are reported as 2 s, rounded down.
INSTANTIATE_TEST_SUITE_P(
    Ticks, SupervisionSilence,
    ::testing::Values(SilenceCase{"NoBufferSinceStart", -1, 3000, "no microphone audio for 3 s"},
                      SilenceCase{"SilentFor2_3", 700, 3000, "no microphone audio for 2 s"},
                      SilenceCase{"SilentFor2_7", 300, 3000, "no microphone audio for 2 s"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Supervision, WatchdogTickWhileARestartIsPendingDoesNothing)
{
    ASSERT_TRUE(engine->start(false));
    advance(ms(2500), true);
    advance(ms(2200)); // silent since 2.5 s; the tick at 4 s saw 1.5 s
    backend().changeDefaultOutput();
    advance(ms(300)); // the tick at 5 s sees 2.5 s of silence, but a restart is pending
    EXPECT_TRUE(takeEvents().isEmpty());
    // The change came at 4.7 s, so its restart falls due at 5.1 s. The reason in the event shows
    // that the tick at 5 s did not take over.
    advance(ms(100));
    EXPECT_EQ(takeEvents(), QStringList{"restarted: default output device changed"});
}

TEST_F(Supervision, StreamChangeOfTheCurrentRunRestartsAndOfAnOldRunIsIgnored)
{
    ASSERT_TRUE(engine->start(false));
    const auto first = backend().generation();
    advance(ms(2000), true);
    backend().changeStream();
    advance(ms(400), true);
    EXPECT_EQ(takeEvents(), QStringList{"restarted: audio engine configuration changed"});

    // Takes the second run past its own start-up guard, so that ignoring the next change can only
    // be due to its old generation.
    advance(ms(2000), true);
    backend().changeStream(first);
    advance(ms(1000), true);
    EXPECT_TRUE(takeEvents().isEmpty());
}

TEST_F(Supervision, FailedRestartStopsTheCaptureAndReportsTheError)
{
    ASSERT_TRUE(engine->start(false));
    advance(ms(2000), true);
    // Set only now, so the first start succeeds and the restart is the one that fails.
    backend().failSystem = MeetingCaptureError::stepFailed("create process tap", -2);
    backend().changeDefaultOutput();
    advance(ms(400), true);
    EXPECT_EQ(takeEvents(), QStringList{"error: restart failed after default output device changed: "
                                        "create process tap failed: -2"});
    EXPECT_FALSE(engine->snapshot().running);
    EXPECT_FALSE(backend().watching);
    advance(ms(5000));
    EXPECT_TRUE(takeEvents().isEmpty()) << "no watchdog after a failed restart";
    // The failed restart counts as the second start; a third would mean that something tried
    // again.
    EXPECT_EQ(backend().startCount(), 2);
}

TEST_F(Supervision, StopAndStartWithinTheDebounceDoesNotRestartTheNewRun)
{
    ASSERT_TRUE(engine->start(false));
    advance(ms(2000), true);
    backend().changeDefaultOutput();
    advance(ms(100), true);
    engine->stop();
    ASSERT_TRUE(engine->start(false));
    // The old run's restart was due 300 ms after the stop, so this wait covers that moment.
    advance(ms(1000), true);
    EXPECT_TRUE(takeEvents().isEmpty());
    // Both are the explicit starts of this test.
    EXPECT_EQ(backend().startCount(), 2);

    // Nothing is left pending either: a later change restarts as usual.
    advance(ms(1000), true);
    // The new run is 2 s old by now, past its start-up guard.
    backend().changeDefaultOutput();
    advance(ms(400), true);
    EXPECT_EQ(takeEvents(), QStringList{"restarted: default output device changed"});
}

TEST_F(Supervision, StopEndsSupervision)
{
    ASSERT_TRUE(engine->start(false));
    engine->stop();
    EXPECT_FALSE(backend().watching);
    backend().changeDefaultOutput();
    // Left unfed, so a watchdog still running would restart the capture just as a pending output
    // change would.
    advance(ms(5000));
    EXPECT_TRUE(takeEvents().isEmpty());
    EXPECT_EQ(backend().startCount(), 1);
}

} // namespace
} // namespace cadro::capture::test
