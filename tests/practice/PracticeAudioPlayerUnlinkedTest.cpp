// The player on a PipeWire daemon that never links its streams: ctest sets
// PIPEWIRE_AUTOCONNECT=false, so the session manager leaves every stream of ours alone.

#include "Cadro/practice/PracticeAudioPlayer.h"
#include "tests/capture/PipeWireRig.h"
#include "tests/support/Wait.h"

#include <gtest/gtest.h>

#include <QTimer>
#include <atomic>
#include <thread>

namespace cadro::practice {
namespace {

using capture::test::PipeWireRig;

// Neither the GUI thread (the session's calls) nor the capture thread (the gate's reads)
// waits for a link: both keep beating while the buyer's turn waits for the graph, and the
// deadline hands the microphone back. A failed turn makes the next one wait no more.
TEST(PracticePlayerUnlinked, NeitherTheGuiThreadNorTheGateWaitsForALink)
{
    const QString reason = PipeWireRig::unreachableReason();
    ASSERT_TRUE(reason.isEmpty()) << reason.toStdString()
                                  << "\nRun the player tests through scripts/with-test-services.sh.";
    PracticeAudioPlayer player; // the default deadline of 2 s

    int beats = 0;
    QTimer heartbeat;
    QObject::connect(&heartbeat, &QTimer::timeout, [&] { ++beats; });
    heartbeat.start(5);
    std::atomic<bool> running = true;
    std::atomic<int> reads = 0;
    std::thread gate([&] {
        while (running) {
            (void)player.isPlaying();
            ++reads;
        }
    });

    const QByteArray clip("RIFF\x28\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x80\x3e\0\0\0\x7d\0\0\x02\0\x10\0data\x04\0\0\0\0\x40\0\x40",
                          48);
    for (int turn = 0; turn < 2; ++turn) {
        SCOPED_TRACE(turn);
        player.openStream(24000, 1);
        player.enqueue(QByteArray(4800, '\x10'));
        player.playClip(clip);
        player.endStream();
        EXPECT_TRUE(player.isPlaying()) << "the chunk and the clip wait for a link";
        const int beatsBefore = beats, readsBefore = reads;
        EXPECT_TRUE(cadro::test::waitUntil([&] { return beats >= beatsBefore + 3 && reads >= readsBefore + 3; }));
        EXPECT_TRUE(player.isPlaying()) << "both threads went on while the link was pending";
        EXPECT_TRUE(cadro::test::waitUntil([&] { return !player.isPlaying(); }, 10000))
            << "the deadline gives the microphone back";
    }
    running = false;
    gate.join();
}

} // namespace
} // namespace cadro::practice
