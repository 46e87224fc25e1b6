// The player with no PipeWire daemon to reach (ctest points PIPEWIRE_REMOTE nowhere): the
// stream behaves as an engine that failed to start, and a clip cannot start.

#include "Cadro/practice/ClipDecoder.h"
#include "Cadro/practice/PracticeAudioPlayer.h"
#include "tests/support/Wait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

namespace cadro::practice {
namespace {

const QByteArray wav("RIFF\x28\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x80\x3e\0\0\0\x7d\0\0\x02\0\x10\0data\x04\0\0\0\0\x40\0\x40",
                     48);

TEST(PracticePlayerNoDaemon, StreamCountsAsOpenUntilEndedAndClipsLeaveNothing)
{
    PracticeAudioPlayer player;
    player.openStream(24000, 1);
    EXPECT_TRUE(player.isPlaying()) << "holds the microphone back while the stream is open";
    player.enqueue(QByteArray(4800, '\x10'));
    player.endStream();
    EXPECT_FALSE(player.isPlaying()) << "the chunk was dropped, nothing is outstanding";

    player.openStream(24000, 1);
    player.stop();
    EXPECT_FALSE(player.isPlaying());

    player.playEncoded(wav, QStringLiteral("audio/wav"));
    EXPECT_TRUE(cadro::test::waitUntil([&] { return !player.isPlaying(); })) << "a clip that cannot start leaves no clip";
}

// A clip is decoded on the player's own thread: the caller returns while the decoder works,
// the clip holds the microphone from the call, and a stop meanwhile discards it.
TEST(PracticePlayerNoDaemon, ClipsAreDecodedOffTheCallersThread)
{
    std::promise<void> release;
    const std::shared_future<void> released = release.get_future().share();
    std::atomic<int> decodes = 0;
    std::atomic<bool> offTheCaller = false;
    const auto caller = std::this_thread::get_id();
    PracticeAudioPlayer::Options options;
    options.decode = [&](QByteArrayView bytes) {
        offTheCaller = std::this_thread::get_id() != caller;
        ++decodes;
        released.wait_for(std::chrono::seconds(10)); // bounded: a caller that waits fails, not hangs
        return decodeClip(bytes);
    };
    PracticeAudioPlayer player(options);

    player.playClip(wav);
    EXPECT_TRUE(player.isPlaying()) << "the clip counts from the call";
    ASSERT_TRUE(cadro::test::waitUntil([&] { return decodes == 1; }));
    EXPECT_TRUE(offTheCaller);
    EXPECT_TRUE(player.isPlaying());

    player.stop();
    EXPECT_FALSE(player.isPlaying());
    player.playClip(wav); // queued behind the held decode
    player.playClip(wav); // replaces it before its turn: never decoded
    release.set_value();
    EXPECT_TRUE(cadro::test::waitUntil([&] { return !player.isPlaying(); })) << "no daemon: the clip cannot start";
    EXPECT_EQ(decodes, 2);
}

} // namespace
} // namespace cadro::practice
