// The player's bookkeeping, without audio.

#include "Cadro/practice/PracticePlayerState.h"

#include <gtest/gtest.h>

#include <functional>

namespace cadro::practice {
namespace {

using Open = PracticePlayerState::Open;

// The expected answers of the state's accessors after a step. Rows fill it by position, so the
// order of the fields matters: three neighbouring bools can be swapped without a compile error.
struct Seen {
    bool playing;
    bool open;
    bool engine;
    // Goes up on each rebuild, on stop and when the engine is lost. Completions carry the
    // generation they were scheduled in, so late ones can be told from current ones.
    std::uint64_t generation;
    // Chunks scheduled in the current generation and not yet reported as played back.
    std::uint64_t outstanding;
};

void expectState(const PracticePlayerState &s, const Seen &want, const char *step)
{
    SCOPED_TRACE(step);
    EXPECT_EQ(s.isPlaying(), want.playing);
    EXPECT_EQ(s.streamOpen(), want.open);
    EXPECT_EQ(s.hasEngine(), want.engine);
    EXPECT_EQ(s.generation(), want.generation);
    EXPECT_EQ(s.outstanding(), want.outstanding);
}

TEST(PracticePlayerStateTest, ReusesTheEngineForTheSameFormatAndRebuildsForAnother)
{
    PracticePlayerState s;
    // All steps act on one state, so each row starts from what the row before it left. Inserting
    // or moving a row changes the generation expected in those after it.
    struct Step {
        const char *name;
        std::function<void(PracticePlayerState &)> act;
        Seen want;
    };
    // The last argument of openStream tells whether the engine is still running. Reuse needs the
    // same rate, the same channel count and a running engine. Anything else that is valid
    // rebuilds: the generation goes up by one, the outstanding count returns to 0, and the caller
    // has to report the outcome through engineStarted. Ending the stream keeps the engine.
    const Step steps[] = {
        {"fresh 24 kHz mono builds", [](auto &s) { EXPECT_EQ(s.openStream(24000, 1, false), Open::Rebuild); s.engineStarted(true); },
         {true, true, true, 1, 0}},
        {"two chunks queue", [](auto &s) { s.scheduled(); s.scheduled(); }, {true, true, true, 1, 2}},
        {"same format while running keeps them", [](auto &s) { EXPECT_EQ(s.openStream(24000, 1, true), Open::Reused); },
         {true, true, true, 1, 2}},
        {"one played back", [](auto &s) { s.finishBuffers(1); }, {true, true, true, 1, 1}},
        {"16 kHz rebuilds and forgets them", [](auto &s) { EXPECT_EQ(s.openStream(16000, 1, true), Open::Rebuild); s.engineStarted(true); },
         {true, true, true, 2, 0}},
        {"stereo is another format", [](auto &s) { EXPECT_EQ(s.openStream(16000, 2, true), Open::Rebuild); s.engineStarted(true); },
         {true, true, true, 3, 0}},
        {"same format but the engine died", [](auto &s) { EXPECT_EQ(s.openStream(16000, 2, false), Open::Rebuild); s.engineStarted(true); },
         {true, true, true, 4, 0}},
        {"ended", [](auto &s) { s.endStream(); }, {false, false, true, 4, 0}},
        // Formats the graph cannot carry change nothing, isPlaying included.
        {"0 Hz", [](auto &s) { EXPECT_EQ(s.openStream(0, 1, true), Open::Ignored); }, {false, false, true, 4, 0}},
        {"0 channels", [](auto &s) { EXPECT_EQ(s.openStream(24000, 0, true), Open::Ignored); }, {false, false, true, 4, 0}},
        {"negative rate", [](auto &s) { EXPECT_EQ(s.openStream(-8000, 1, true), Open::Ignored); }, {false, false, true, 4, 0}},
        {"65 channels", [](auto &s) { EXPECT_EQ(s.openStream(48000, 65, true), Open::Ignored); }, {false, false, true, 4, 0}},
        {"absurd rate", [](auto &s) { EXPECT_EQ(s.openStream(10'000'000, 1, true), Open::Ignored); }, {false, false, true, 4, 0}},
        {"64 channels still go", [](auto &s) { EXPECT_EQ(s.openStream(48000, 64, true), Open::Rebuild); s.engineStarted(true); },
         {true, true, true, 5, 0}},
    };
    for (const auto &step : steps) {
        step.act(s);
        expectState(s, step.want, step.name);
    }
}

TEST(PracticePlayerStateTest, ChunkFramesDropShortChunksAndPartialFrames)
{
    struct Case {
        int channels;
        std::size_t bytes;
        std::optional<std::uint32_t> frames;
    };
    // A sample takes 2 bytes, so a frame takes 2 * channels and the division rounds down: 5 bytes
    // of mono give 2 frames, 6 bytes of stereo give 1, and 4800 / 12 gives 400. Less than one
    // frame gives no value rather than 0, so the caller has nothing to schedule.
    const Case cases[] = {
        {1, 0, std::nullopt}, {1, 1, std::nullopt}, {1, 2, 1}, {1, 5, 2},
        {2, 3, std::nullopt}, {2, 4, 1}, {2, 6, 1}, {6, 4800, 400},
    };
    for (const auto &c : cases) {
        // The frame size comes from the channel count of the open stream, so each case opens its
        // own.
        PracticePlayerState s;
        s.openStream(24000, c.channels, false);
        s.engineStarted(true);
        EXPECT_EQ(s.chunkFrames(c.bytes), c.frames) << c.channels << " channels, " << c.bytes << " bytes";
    }
    PracticePlayerState closed;
    EXPECT_EQ(closed.chunkFrames(4), std::nullopt) << "no stream open";
}

TEST(PracticePlayerStateTest, EndedStreamPlaysUntilItsLastChunkIsPlayedBack)
{
    PracticePlayerState s;
    s.openStream(24000, 1, false);
    s.engineStarted(true);
    // Both chunks belong to one generation. The returned value has to be handed back to
    // finishBuffers when the chunk has been played.
    const auto a = s.scheduled();
    const auto b = s.scheduled();
    s.endStream();
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(s.chunkFrames(480), std::nullopt) << "a chunk after the end is dropped";
    s.finishBuffers(a);
    EXPECT_TRUE(s.isPlaying());
    s.finishBuffers(b);
    EXPECT_FALSE(s.isPlaying());
    // The count is unsigned. Taking 5 from 0 without a clamp would wrap to a huge number, and the
    // player would seem to play forever.
    s.finishBuffers(b, 5);
    EXPECT_EQ(s.outstanding(), 0u) << "extra completions never go below zero";
}

TEST(PracticePlayerStateTest, StopForgetsEverythingAndLateCompletionsChangeNothing)
{
    PracticePlayerState s;
    s.openStream(24000, 1, false);
    s.engineStarted(true);
    // Three chunks are queued but one value is enough, since it names the generation and
    // finishBuffers takes the number of chunks separately.
    const auto old = s.scheduled();
    s.scheduled();
    s.scheduled();
    s.startClip();
    s.stop();
    // Stop moves the generation from 1 to 2, which is what makes the old value stale. Unlike
    // endStream it also gives up the engine and the clip.
    expectState(s, {false, false, false, 2, 0}, "stopped");
    EXPECT_EQ(s.clip(), 0u);

    s.finishBuffers(old, 3);
    EXPECT_EQ(s.outstanding(), 0u);
    s.openStream(24000, 1, false);
    s.engineStarted(true);
    s.scheduled();
    // The new stream is generation 3 with one chunk queued. If these three completions of
    // generation 1 were counted, that chunk would be taken as played while it is still waiting.
    s.finishBuffers(old, 3);
    EXPECT_EQ(s.outstanding(), 1u) << "completions of the stopped stream count nowhere";
    EXPECT_EQ(s.generation(), 3u);
}

TEST(PracticePlayerStateTest, OnlyTheCurrentClipsEndClearsIt)
{
    PracticePlayerState s;
    // A clip counts as playing without a stream or an engine. Each start gives a new id, and 0
    // means that there is no clip.
    const auto first = s.startClip();
    EXPECT_TRUE(s.isPlaying());
    const auto second = s.startClip(); // replaces the first
    EXPECT_NE(first, second);
    s.clipFinished(first);
    EXPECT_TRUE(s.isPlaying()) << "the replaced clip's end report clears nothing";
    s.clipFinished(second);
    EXPECT_FALSE(s.isPlaying());
    s.clipFinished(0);
    EXPECT_FALSE(s.isPlaying());
}

TEST(PracticePlayerStateTest, ClipAndStreamAreIndependent)
{
    PracticePlayerState s;
    const auto clip = s.startClip();
    s.openStream(24000, 1, false);
    s.engineStarted(true);
    const auto g = s.scheduled();
    s.endStream();
    s.finishBuffers(g);
    EXPECT_TRUE(s.isPlaying()) << "ending the stream leaves the clip";
    EXPECT_EQ(s.clip(), clip);
    // The new rate forces a rebuild, which drops the stream's chunks. The clip has its own id and
    // must outlive that.
    s.openStream(16000, 1, true);
    EXPECT_EQ(s.clip(), clip) << "a rebuild leaves the clip";
}

TEST(PracticePlayerStateTest, AnEngineThatFailedKeepsPlayingUntilTheStreamEnds)
{
    // Both ways out have to clear the playing state, because without an engine no completion will
    // arrive to do it.
    for (const bool byStop : {false, true}) {
        SCOPED_TRACE(byStop ? "stop" : "endStream");
        PracticePlayerState s;
        EXPECT_EQ(s.openStream(24000, 1, false), Open::Rebuild);
        s.engineStarted(false);
        // The stream stays open although there is no engine, so isPlaying holds on the open stream
        // alone.
        expectState(s, {true, true, false, 1, 0}, "failed to start");
        EXPECT_EQ(s.chunkFrames(480), std::nullopt) << "chunks are dropped";
        EXPECT_EQ(s.openStream(24000, 1, false), Open::Rebuild) << "the next stream tries again";
        s.engineStarted(false);
        if (byStop)
            s.stop();
        else
            s.endStream();
        EXPECT_FALSE(s.isPlaying());
    }
}

TEST(PracticePlayerStateTest, AnEngineLostMidStreamReleasesItsChunks)
{
    PracticePlayerState s;
    s.openStream(24000, 1, false);
    s.engineStarted(true);
    const auto g = s.scheduled();
    s.scheduled();
    // Two chunks are queued and their completions may never come. Losing the engine sets the count
    // to 0 and raises the generation to 2. Otherwise the endStream below would leave the player
    // waiting for them.
    s.engineLost();
    expectState(s, {true, true, false, 2, 0}, "lost");
    EXPECT_EQ(s.chunkFrames(480), std::nullopt);
    s.finishBuffers(g);
    EXPECT_EQ(s.outstanding(), 0u);
    s.endStream();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.openStream(24000, 1, true), Open::Rebuild) << "a lost engine is never reused";
}

TEST(PracticePlayerStateTest, SamplesBecomeFloatsDividedBy32768)
{
    const unsigned char bytes[] = {0x00, 0x00, 0xff, 0x7f, 0x00, 0x80, 0x01, 0x00, 0xff, 0xff, 0x00, 0x40};
    float out[6];
    s16leToFloat(reinterpret_cast<const char *>(bytes), 6, out);
    // Each pair is low byte first and signed: 0xff 0x7f is 32767, and 0x00 0x80 is -32768, which
    // gives exactly -1. The divisor is a power of two and 16 bits fit a float's precision, so the
    // results are exact and compared without a tolerance.
    const float want[] = {0.0f, 32767.0f / 32768.0f, -1.0f, 1.0f / 32768.0f, -1.0f / 32768.0f, 0.5f};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(out[i], want[i]) << "sample " << i;
}

} // namespace
} // namespace cadro::practice
