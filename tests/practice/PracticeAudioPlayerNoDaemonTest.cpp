// The player with no PipeWire daemon to reach (ctest points PIPEWIRE_REMOTE nowhere): the
// stream behaves as an engine that failed to start, and a clip cannot start.

#include "Cadro/practice/PracticeAudioPlayer.h"

#include <gtest/gtest.h>

namespace cadro::practice {
namespace {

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

    QByteArray wav("RIFF\x28\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x80\x3e\0\0\0\x7d\0\0\x02\0\x10\0data\x04\0\0\0\0\x40\0\x40",
                   48);
    player.playEncoded(wav, QStringLiteral("audio/wav"));
    EXPECT_FALSE(player.isPlaying()) << "a clip that cannot start leaves no clip";
}

} // namespace
} // namespace cadro::practice
