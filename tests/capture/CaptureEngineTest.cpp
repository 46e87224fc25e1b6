/*
 * Plays scripted audio into a capture engine under a hand-moved clock and checks the calls made to
 * the backend, the frames delivered and the counters in the snapshot. A typical test starts the
 * engine, plays blocks through the backend and calls takeFrames, which drains the processing queue
 * first, so a missing frame was dropped and is not merely late. Audio is 16 kHz mono: 1600 samples
 * make a 100 ms frame, and frames leave in pairs, channel 1 from the microphone and then channel 2
 * from the system. The last test needs no engine and exercises the frame counting alone.
 */
#include "CaptureEngineFixture.h"
#include "Cadro/capture/FramePace.h"
#include "tests/support/Wait.h"

#include <future>
#include <thread>

namespace cadro::capture::test {
namespace {

using Engine = CaptureEngineFixture;

TEST_F(Engine, StartBeginsBothStreamsOnOneNewGenerationAndASecondStartChangesNothing)
{
    // Read before the start because only the growth of the number matters, not its value.
    const auto before = engine->snapshot().generation;
    ASSERT_TRUE(engine->start(true));
    EXPECT_EQ(backend().calls(), (QStringList{"startSystem", "startMicrophone"}));
    EXPECT_GT(backend().generation(), before);
    EXPECT_TRUE(backend().watching);

    // The argument has to differ from the first call; with the same value, the echoCancellation
    // check below could not tell a kept choice from a replaced one.
    ASSERT_TRUE(engine->start(false));
    EXPECT_EQ(backend().startCount(), 1);
    const auto s = engine->snapshot();
    EXPECT_TRUE(s.running);
    EXPECT_TRUE(s.echoCancellation) << "a start while running keeps the first choice";
}

TEST_F(Engine, ReleaseReturnsAtOnceAndTearsDownOffTheReleasingThread)
{
    ASSERT_TRUE(engine->start(false));
    std::promise<void> opening;
    const std::shared_future<void> open = opening.get_future().share();
    std::atomic<bool> destroyed = false;
    // A plain variable written during the teardown. It is read only after destroyed has been seen
    // as true, and that atomic orders the write before the read.
    std::thread::id stoppedOn;
    // The hardware takes its time to go down; a release that waited for it would sit here.
    backend().beforeStop = [&] {
        stoppedOn = std::this_thread::get_id();
        // The wait is bounded because the promise is fulfilled only after the release returns. A
        // release that tore down on its own thread would otherwise hang here for good instead of
        // failing the checks below.
        open.wait_for(std::chrono::seconds(5));
    };
    backend().onDestroyed = [&] { destroyed = true; };
    // The handlers capture the fixture, so they are cleared while the engine can still be reached.
    // The fixture's destructor returns early on a null engine and would not do it.
    engine->setFrameHandler({});
    engine->setEventHandler({});

    engine.reset(); // a running engine, released without a stop
    EXPECT_FALSE(destroyed) << "the release waited for the teardown";
    opening.set_value();
    ASSERT_TRUE(cadro::test::waitUntil([&] { return destroyed.load(); }));
    EXPECT_NE(stoppedOn, std::this_thread::get_id());
}

TEST_F(Engine, StopOnAStoppedEngineIsHarmless)
{
    // No start comes before this, so the first call meets an engine that never ran and the second
    // one that was already told to stop.
    engine->stop();
    engine->stop();
    EXPECT_FALSE(engine->snapshot().running);
    EXPECT_TRUE(takeEvents().isEmpty());
}

struct FailedStart {
    const char *name;
    bool failSystem;
    MeetingCaptureError error;
    // The whole call log in order. A system failure ends it before startMicrophone, yet
    // stopHardware follows in both cases.
    QStringList calls;
};

class EngineFailedStart : public CaptureEngineFixture, public ::testing::WithParamInterface<FailedStart> {};

TEST_P(EngineFailedStart, FailsWithTheStepsErrorAndLeavesNothingBehind)
{
    const auto &c = GetParam();
    if (c.failSystem)
        backend().failSystem = c.error;
    else
        backend().failMicrophone = c.error;

    const auto started = engine->start(false);
    ASSERT_FALSE(started);
    EXPECT_EQ(started.error(), c.error);
    EXPECT_EQ(backend().calls(), c.calls) << "what was started is stopped again";
    EXPECT_FALSE(engine->snapshot().running);
    EXPECT_FALSE(backend().watching);

    // No watchdog runs: silence for a long time restarts nothing.
    advance(ms(5000));
    // The failed attempt is itself the one start counted. A running engine left this long without
    // microphone audio would have restarted at 3 s.
    EXPECT_EQ(backend().startCount(), 1);
    EXPECT_TRUE(takeEvents().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Steps, EngineFailedStart,
    ::testing::Values(
        FailedStart{"SystemTap", true, MeetingCaptureError::stepFailed("create process tap", -2),
                    {"startSystem", "stopHardware"}},
        FailedStart{"NoMicrophone", false, MeetingCaptureError::failed("no microphone input available"),
                    {"startSystem", "startMicrophone", "stopHardware"}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Engine, ErrorTextIsTheStepAndPipeWiresCode)
{
    EXPECT_EQ(MeetingCaptureError::stepFailed("create process tap", -2).text(), "create process tap failed: -2");
    EXPECT_EQ(MeetingCaptureError::stepFailed("start aggregate device", 5).text(), "start aggregate device failed: 5");
}

TEST_F(Engine, AudioQueuedWhenStopBeginsNeverReachesTheFrameHandler)
{
    ASSERT_TRUE(engine->start(false));
    // Hold the processing queue so the microphone audio stays queued behind it.
    std::mutex gate;
    std::unique_lock held(gate);
    std::promise<void> holding;
    engine->processQueue().async([&] {
        holding.set_value();
        std::lock_guard wait(gate);
    });
    // Once this returns the queue is occupied, so the 3200 samples played next, two whole frames,
    // cannot be handled until the gate opens.
    holding.get_future().wait();
    backend().playMicrophone(ramp(3200));

    // Needs its own thread: a stop that waits for the held queue would never return here, since
    // this thread is the one that opens the gate.
    std::thread stopper([&] { engine->stop(); });
    backend().waitForStops(1); // the stop is under way: hardware is going down
    held.unlock();
    stopper.join();

    EXPECT_TRUE(takeFrames().empty());
}

TEST_F(Engine, AudioOfAnEarlierGenerationIsDroppedAfterARestart)
{
    ASSERT_TRUE(engine->start(false));
    const auto old = backend().generation();
    // Two seconds with the microphone fed take the run past its start-up, when an output change is
    // not acted on straight away.
    advance(ms(2000), true);
    takeFrames();
    backend().changeDefaultOutput();
    // Not fed, so the new run has received no audio of its own when its counters are checked for
    // zero below.
    advance(ms(400), false);
    ASSERT_EQ(takeEvents(), QStringList{"restarted: default output device changed"});
    ASSERT_NE(backend().generation(), old);

    backend().playSystem(ramp(1600), old);
    backend().playMicrophone(ramp(1600), old);
    EXPECT_TRUE(takeFrames().empty());
    // An empty frame list does not rule out stale samples waiting in a ring, where they would mix
    // into the new run's audio; the counters do.
    const auto s = engine->snapshot();
    EXPECT_EQ(s.micSamples, 0u);
    EXPECT_EQ(s.systemSamples, 0u);
}

// ---- pairing, priming, ring limit and drift trim ----

struct PairingCase {
    const char *name;
    bool primeFirst;             // one full system frame paired before the case
    std::size_t systemSamples;   // system audio in the buffer when the microphone plays
    std::size_t micSamples;      // played in one block
    std::size_t pairs;           // pairs delivered
    std::size_t systemTaken;     // leading samples of the first system frame that are audio
    std::size_t systemLeft;      // system buffer afterwards
};

class EnginePairing : public CaptureEngineFixture, public ::testing::WithParamInterface<PairingCase> {};

// Each 1600 microphone samples produce one pair, whatever the system side holds. Until the system
// stream has once had a full frame ready, a shorter amount stays in its buffer and silence goes
// out in its place. After that, a shorter amount is used up at once and padded with zeros. The
// microphone remainder below a frame waits for the next block.
TEST_P(EnginePairing, PairsFramesByTheRules)
{
    const auto &c = GetParam();
    ASSERT_TRUE(engine->start(false));
    // One full frame on each side sets the primed state and leaves both buffers empty, so the
    // counts below come from the case's own audio.
    if (c.primeFirst) {
        backend().playSystem(std::vector<std::int16_t>(1600, 7));
        backend().playMicrophone(std::vector<std::int16_t>(1600, 7));
        ASSERT_EQ(takeFrames().size(), 2u);
        ASSERT_TRUE(engine->snapshot().systemPrimed);
    }
    const auto system = ramp(c.systemSamples);
    // Starting at 5000 instead of 1 makes the two streams differ at every position, so a swapped
    // channel cannot pass.
    const auto mic = ramp(c.micSamples, 5000);
    if (!system.empty())
        backend().playSystem(system);
    // Played after the system audio, because the microphone block completes the pair and takes
    // whatever system samples are waiting by then.
    backend().playMicrophone(mic);

    const auto got = takeFrames();
    ASSERT_EQ(got.size(), 2 * c.pairs);
    for (std::size_t p = 0; p < c.pairs; ++p) {
        EXPECT_EQ(got[2 * p].channel, 1) << "microphone first";
        EXPECT_EQ(got[2 * p + 1].channel, 2);
        ASSERT_EQ(got[2 * p].samples.size(), 1600u);
        ASSERT_EQ(got[2 * p + 1].samples.size(), 1600u);
        EXPECT_TRUE(std::equal(got[2 * p].samples.begin(), got[2 * p].samples.end(), mic.begin() + 1600 * p));
    }
    if (c.pairs > 0) {
        const auto &sys = got[1].samples;
        EXPECT_TRUE(std::equal(sys.begin(), sys.begin() + c.systemTaken, system.begin()));
        // With 1000 samples taken, positions 1000 to 1599 must be zero; with none taken, the whole
        // frame must be.
        EXPECT_TRUE(std::all_of(sys.begin() + c.systemTaken, sys.end(), [](auto v) { return v == 0; }));
    }
    const auto s = engine->snapshot();
    EXPECT_EQ(s.systemSamples, c.systemLeft);
    EXPECT_EQ(s.micSamples, c.micSamples % 1600);
}

// The trim cases start from what the first pair leaves. 9800 - 1600 = 8200 is 200 above 8000, but
// one pair drops at most 160, which gives 8040. 9700 - 1600 = 8100 is only 100 above, so the trim
// stops at 8000.
INSTANTIATE_TEST_SUITE_P(
    Rules, EnginePairing,
    ::testing::Values(
        PairingCase{"OneSampleShortOfAFrame", false, 0, 1599, 0, 0, 0},
        PairingCase{"ExactlyOneFrame", false, 0, 1600, 1, 0, 0},
        PairingCase{"ThreeFramesInOneBlock", true, 0, 4800, 3, 0, 0},
        PairingCase{"UnprimedBelowAFrameStaysSilent", false, 1500, 1600, 1, 0, 1500},
        PairingCase{"UnprimedFullFramePrimes", false, 1600, 1600, 1, 1600, 0},
        PairingCase{"PrimedPartialIsPadded", true, 1000, 1600, 1, 1000, 0},
        PairingCase{"PrimedEmptyIsSilent", true, 0, 1600, 1, 0, 0},
        PairingCase{"TrimAtMost160", true, 9800, 1600, 1, 1600, 8040},
        PairingCase{"TrimDownTo8000", true, 9700, 1600, 1, 1600, 8000}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Engine, EachFrameGoesOutWithTheMicrophoneBlockThatCompletesIt)
{
    // Blocks of the graph's usual size, which do not divide a frame: the system audio
    // and the blocks short of a frame wait in the rings, and no frame waits for a later one.
    ASSERT_TRUE(engine->start(true));
    std::size_t played = 0;
    std::size_t pairs = 0;
    for (int block = 0; block < 12; ++block) {
        backend().playSystem(ramp(683));
        backend().playMicrophone(ramp(683, int(played)));
        played += 683;
        pairs += takeFrames().size() / 2;
        // Two blocks give 1366 samples and no pair; the third brings 2049 and the first pair.
        // After twelve blocks, 8196 samples have made five pairs.
        EXPECT_EQ(pairs, played / 1600) << "after block " << block;
    }
}

TEST_F(Engine, TrimDropsTheOldestSamples)
{
    ASSERT_TRUE(engine->start(false));
    backend().playSystem(ramp(9800));
    backend().playMicrophone(ramp(1600));
    const auto got = takeFrames();
    ASSERT_EQ(got.size(), 2u);
    // Frame of samples 1..1600, then 160 trimmed: the next frame starts at sample 1761.
    backend().playMicrophone(ramp(1600));
    const auto next = takeFrames();
    ASSERT_EQ(next.size(), 2u);
    EXPECT_EQ(next[1].samples.front(), 1761);
}

TEST_F(Engine, SystemBufferOverTwoSecondsKeepsTheNewestHalfSecond)
{
    ASSERT_TRUE(engine->start(false));
    backend().playSystem(ramp(31990));
    // The first block alone stays below the limit of 32000 samples. These 20 bring the total to
    // 32010, and the buffer is cut to 8000, not merely back to the limit.
    backend().playSystem(ramp(20, 31991));
    // The snapshot is read before any takeFrames call, so the queue has to be drained by hand.
    flush();
    EXPECT_EQ(engine->snapshot().systemSamples, 8000u);
    backend().playMicrophone(ramp(1600));
    const auto got = takeFrames();
    ASSERT_EQ(got.size(), 2u);
    // The oldest sample kept is number 32010 - 8000 + 1 = 24011. The modulo mirrors the wrap in
    // ramp.
    EXPECT_EQ(got[1].samples.front(), std::int16_t((32010 - 8000 + 1) % 30000)) << "the newest 8000 remain";
}

TEST_F(Engine, EchoCancellationKeepsTheFramePace)
{
    // The canceller works in 10 ms blocks; 100 ms frames still come one per 100 ms.
    ASSERT_TRUE(engine->start(true));
    for (int i = 0; i < 10; ++i) {
        backend().playSystem(ramp(1600));
        backend().playMicrophone(ramp(1600, 3));
    }
    // A frame is ten blocks of 160 samples, so no part of a block is left over, and ten rounds
    // give ten pairs.
    EXPECT_EQ(takeFrames().size(), 20u);
}

// ---- the microphone's pace ----

TEST(FramePace, WakesOnTheBlocksThatCrossAFrameInTheStreamsOwnRate)
{
    struct Block {
        std::uint64_t generation;
        std::uint32_t rate;
        std::uint32_t frames;
        bool completes;
    };
    // A frame is a tenth of the stream's rate: 1600 samples at 16000, 4800 at 48000. In generation
    // 2, two blocks of 2048 make 4096, still short, and the third reaches 6144.
    const Block blocks[] = {
        {1, 16000, 1599, false}, {1, 16000, 1, true},      // exactly one frame
        {1, 16000, 3200, true},                             // two in one block
        {1, 48000, 4799, false}, {1, 48000, 1, true},      // a new rate counts afresh
        {2, 48000, 2048, false}, {2, 48000, 2048, false},  // a new run counts afresh...
        {2, 48000, 2048, true},                             // ...and crosses at 4800
        {3, 16000, 0, false},
    };
    // One object takes the rows in order, so each expected value depends on the rows above it and
    // the rows cannot be rearranged freely.
    FramePace pace;
    for (std::size_t i = 0; i < std::size(blocks); ++i) {
        const Block &b = blocks[i];
        EXPECT_EQ(pace.completesFrame(b.generation, b.rate, b.frames), b.completes) << "block " << i;
    }
}

} // namespace
} // namespace cadro::capture::test
