// The ring between the player and PipeWire's thread, driven by hand: what render() hands
// out, and when retire() counts a chunk as played back.

#include "Cadro/practice/ChunkRing.h"
#include "tests/support/Wait.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <thread>

namespace cadro::practice {
namespace {

QByteArray s16(std::initializer_list<std::int16_t> samples)
{
    QByteArray bytes;
    for (const auto v : samples) {
        bytes.append(char(v & 0xff));
        bytes.append(char((v >> 8) & 0xff));
    }
    return bytes;
}

std::vector<float> render(ChunkRing &ring, std::uint32_t frames)
{
    std::vector<float> out(std::size_t(frames) * ring.channels(), 99.0f);
    ring.render(out.data(), frames);
    return out;
}

TEST(ChunkRingTest, RendersChunksAcrossCallsThenSilence)
{
    ChunkRing ring(2, 8);
    ASSERT_TRUE(ring.pushS16(s16({16384, -16384, 8192, -8192}).constData(), 2));
    ASSERT_TRUE(ring.pushS16(s16({-32768, 32767}).constData(), 1));
    EXPECT_EQ(render(ring, 1), (std::vector<float>{0.5f, -0.5f}));
    EXPECT_EQ(render(ring, 3), (std::vector<float>{0.25f, -0.25f, -1.0f, 32767 / 32768.0f, 0, 0}));
    EXPECT_EQ(render(ring, 1), (std::vector<float>{0, 0}));
    EXPECT_EQ(ring.rendered(), 5u) << "silence counts on the timeline";
}

TEST(ChunkRingTest, RetiresAChunkOnlyOnceThePlayedPositionPassesItsLastFrame)
{
    ChunkRing ring(1, 8);
    ring.pushS16(s16({1, 2, 3}).constData(), 3);
    ring.pushS16(s16({4, 5}).constData(), 2);
    render(ring, 4); // the first chunk ends at 3; the second is half rendered
    struct Step {
        std::uint64_t played;
        std::uint64_t retired;
    };
    for (const auto &[played, retired] : {Step{0, 0}, Step{2, 0}, Step{3, 1}, Step{4, 1}, Step{100, 1}})
    {
        ring.retire(played);
        EXPECT_EQ(ring.retired(), retired) << "played " << played;
    }
    EXPECT_FALSE(ring.drained());
    render(ring, 2); // the second ends at 5
    ring.retire(5);
    EXPECT_EQ(ring.retired(), 2u);
    EXPECT_TRUE(ring.drained());
}

TEST(ChunkRingTest, AFullRingRefusesChunksUntilOneIsPlayedBack)
{
    ChunkRing ring(1, 2);
    const QByteArray chunk = s16({7, 7});
    EXPECT_TRUE(ring.pushS16(chunk.constData(), 2));
    EXPECT_TRUE(ring.pushS16(chunk.constData(), 2));
    EXPECT_FALSE(ring.pushS16(chunk.constData(), 2));
    render(ring, 2);
    EXPECT_FALSE(ring.pushS16(chunk.constData(), 2)) << "rendered is not yet played back";
    ring.retire(2);
    EXPECT_TRUE(ring.pushS16(chunk.constData(), 2));
    EXPECT_EQ(ring.pushed(), 3u);
}

TEST(ChunkRingTest, UnplayedFramesAreBoundedAndTheMemoryOfPlayedSlotsIsGivenBack)
{
    constexpr std::uint64_t kBound = 1000;
    ChunkRing ring(1, 4096, kBound);
    const auto chunk = [](std::uint32_t frames) { return QByteArray(qsizetype(frames) * 2, '\x01'); };
    EXPECT_FALSE(ring.pushS16(chunk(1001).constData(), 1001)) << "more than the bound on its own";
    EXPECT_TRUE(ring.pushS16(chunk(600).constData(), 600));
    EXPECT_FALSE(ring.pushS16(chunk(600).constData(), 600)) << "past the bound";
    EXPECT_TRUE(ring.pushS16(chunk(400).constData(), 400)) << "up to the bound";
    EXPECT_EQ(ring.queuedFrames(), kBound);
    render(ring, 600);
    EXPECT_FALSE(ring.pushS16(chunk(600).constData(), 600)) << "rendered is not yet played back";
    ring.retire(600);
    EXPECT_EQ(ring.queuedFrames(), 400u);
    EXPECT_TRUE(ring.pushS16(chunk(600).constData(), 600));

    // A long stream of large chunks, each played back before the next: the slots would
    // keep every chunk's memory; they keep about twice the bound at most.
    std::size_t mostHeld = 0;
    for (int i = 0; i < 500; ++i) {
        render(ring, std::uint32_t(ring.queuedFrames()));
        ring.retire(ring.rendered());
        ASSERT_TRUE(ring.pushS16(chunk(900 + i % 50).constData(), 900 + i % 50)) << i;
        mostHeld = std::max(mostHeld, ring.heldBytes());
    }
    EXPECT_LE(mostHeld, (2 * kBound + 950) * sizeof(float));
    // What is still queued plays intact.
    const auto last = render(ring, 949);
    EXPECT_EQ(last.front(), 257 / 32768.0f);
    EXPECT_EQ(last.back(), 257 / 32768.0f);
}

TEST(ChunkRingTest, FloatChunksAreTakenWholeFrames)
{
    ChunkRing ring(2, 1);
    ASSERT_TRUE(ring.pushFloat({0.1f, 0.2f, 0.3f, 0.4f, 0.5f}));
    EXPECT_EQ(render(ring, 3), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f, 0, 0}));
}

// A producer and a real-time consumer on their own threads: every sample arrives once, in
// order, and slots are reused, and with a bound freed, only after they were played back
// (ThreadSanitizer checks the hand-over).
class ChunkRingThreads : public ::testing::TestWithParam<std::uint64_t> {};

INSTANTIATE_TEST_SUITE_P(Bounds, ChunkRingThreads, ::testing::Values(ChunkRing::unbounded, 21));

TEST_P(ChunkRingThreads, ProducerAndConsumerThreadsHandOverEverySample)
{
    constexpr int kChunks = 2000;
    constexpr std::uint32_t kFrames = 7;
    ChunkRing ring(1, 16, GetParam());
    int wrong = 0;
    std::int64_t expect = 0;
    // Both sides give up together when the other stalls, so a fault fails the test instead
    // of hanging it.
    const QDeadlineTimer deadline(20000);
    std::thread consumer([&] {
        std::vector<float> out(5);
        while (expect < kChunks * kFrames && !deadline.hasExpired()) {
            ring.retire(ring.rendered()); // no device delay
            ring.render(out.data(), 5);
            for (float v : out) {
                if (v == 0.0f)
                    continue; // silence while the producer is behind
                wrong += v != float(expect % 1000 + 1) / 32768.0f;
                ++expect;
            }
        }
    });
    std::int64_t next = 0;
    bool pushed = true;
    for (int c = 0; c < kChunks && pushed; ++c) {
        QByteArray chunk;
        for (std::uint32_t i = 0; i < kFrames; ++i, ++next) {
            const auto v = std::int16_t(next % 1000 + 1);
            chunk.append(char(v & 0xff)).append(char(v >> 8));
        }
        pushed = cadro::test::spinUntil([&] { return ring.pushS16(chunk.constData(), kFrames); },
                                        int(std::max<qint64>(deadline.remainingTime(), 0)));
    }
    consumer.join();
    EXPECT_TRUE(pushed) << "a slot never came free";
    EXPECT_EQ(expect, kChunks * kFrames) << "the consumer stopped short";
    EXPECT_EQ(wrong, 0);
}

} // namespace
} // namespace cadro::practice
