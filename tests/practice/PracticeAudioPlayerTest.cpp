// The player against the real PipeWire daemon that scripts/with-test-services.sh starts.
// A capture of the null sink's monitor shows what reached the sink (level and frequency of
// a tone), not that anybody heard it.

#include "Cadro/capture/PipeWireCaptureBackend.h"
#include "Cadro/practice/PracticeAudioPlayer.h"
#include "tests/capture/PipeWireRig.h"
#include "tests/capture/SignalMeasure.h"
#include "tests/support/Wait.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <mutex>
#include <optional>

namespace cadro::practice {
namespace {

using capture::test::PipeWireRig;

constexpr double kRate = 16000; // what the monitor capture asks the graph for
constexpr std::size_t kBlock = 160; // 10 ms
// The monitor capture's own resampler holds back a few samples; one graph cycle is 341.
constexpr std::size_t kCaptureLag = 32; // 2 ms

// Records the default sink's monitor as 16 kHz mono.
class MonitorRecorder final : public capture::CaptureInput {
public:
    void systemAudio(std::uint64_t, const capture::CaptureFormat &format, const void *data,
                     std::uint32_t frames) noexcept override
    {
        std::lock_guard lock(mutex);
        if (format.sample == capture::CaptureFormat::Sample::S16 && format.channels == 1) {
            const auto *s = static_cast<const std::int16_t *>(data);
            samples.insert(samples.end(), s, s + frames);
        }
    }
    void microphoneAudio(std::uint64_t, const capture::CaptureFormat &, const void *, std::uint32_t) noexcept override {}
    void streamChanged(std::uint64_t) override {}
    void defaultOutputChanged() override {}

    std::size_t size()
    {
        std::lock_guard lock(mutex);
        return samples.size();
    }
    std::vector<std::int16_t> take(std::size_t from, std::size_t to)
    {
        std::lock_guard lock(mutex);
        to = std::min(to, samples.size());
        return {samples.begin() + std::ptrdiff_t(std::min(from, to)), samples.begin() + std::ptrdiff_t(to)};
    }
    bool waitForSize(std::size_t n) { return cadro::test::waitUntil([&] { return size() >= n; }, 10000); }

private:
    std::mutex mutex;
    std::vector<std::int16_t> samples;
};

double tonePower(std::span<const std::int16_t> s, double hz)
{
    const double coeff = 2 * std::cos(2 * std::numbers::pi * hz / kRate);
    double s1 = 0, s2 = 0;
    for (auto v : s) {
        const double s0 = v / 32768.0 + coeff * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return (s1 * s1 + s2 * s2 - coeff * s1 * s2) / double(s.size() * s.size());
}

// 10 ms blocks of the recording that are loud and carry `hz` more than any other of `tones`.
std::size_t blocksOf(const std::vector<std::int16_t> &rec, double hz, std::initializer_list<double> tones)
{
    std::size_t count = 0;
    for (std::size_t at = 0; at + kBlock <= rec.size(); at += kBlock) {
        const std::span<const std::int16_t> b(rec.data() + at, kBlock);
        if (capture::test::rms(b) < 0.05)
            continue;
        const double mine = tonePower(b, hz);
        bool strongest = true;
        for (double other : tones)
            strongest = strongest && (other == hz || tonePower(b, other) < mine);
        count += strongest;
    }
    return count;
}

// The index after the last loud sample of a recording.
std::size_t loudEnd(const std::vector<std::int16_t> &rec)
{
    std::size_t end = rec.size();
    while (end > 0 && std::abs(rec[end - 1]) < 3277)
        --end;
    return end;
}

QByteArray pcm(double hz, int rate, int channels, double seconds)
{
    const auto samples = capture::test::sine<std::int16_t>(hz, rate, std::size_t(rate * seconds), 0.5, channels);
    return QByteArray(reinterpret_cast<const char *>(samples.data()), qsizetype(samples.size() * 2));
}

// Feeds PCM in chunks of 100 ms, as the server does.
void feed(PracticeAudioPlayer &player, const QByteArray &bytes, int rate, int channels)
{
    const qsizetype chunk = qsizetype(rate / 10 * channels * 2);
    for (qsizetype at = 0; at < bytes.size(); at += chunk)
        player.enqueue(bytes.sliced(at, std::min(chunk, bytes.size() - at)));
}

QByteArray wavClip(double hz, int rate, double seconds)
{
    const QByteArray data = pcm(hz, rate, 1, seconds);
    QByteArray out("RIFF");
    auto u32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) out.append(char(v >> (8 * i) & 0xff)); };
    auto u16 = [&](std::uint16_t v) { out.append(char(v & 0xff)).append(char(v >> 8)); };
    u32(std::uint32_t(36 + data.size()));
    out.append("WAVEfmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(std::uint32_t(rate));
    u32(std::uint32_t(rate * 2));
    u16(2);
    u16(16);
    out.append("data");
    u32(std::uint32_t(data.size()));
    return out + data;
}

class PracticePlayerDaemon : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString reason = PipeWireRig::unreachableReason();
        ASSERT_TRUE(reason.isEmpty()) << reason.toStdString()
                                      << "\nRun the player tests through scripts/with-test-services.sh.";
        sink = rig.addSink(QStringLiteral("cadro_practice"));
        ASSERT_FALSE(sink.isEmpty()) << rig.lastError().toStdString();
        rig.setDefaultSink(sink);
        monitor.attach(&recorder);
        const auto started = monitor.startSystem(1);
        ASSERT_TRUE(started) << started.error().text().toStdString();
        // The monitor runs once the graph has linked it and the default sink is ours.
        ASSERT_TRUE(recorder.waitForSize(std::size_t(kRate / 5)));
    }

    void TearDown() override
    {
        player.stop();
        monitor.stopHardware();
    }

    // Polls until the player falls silent; returns how much had been recorded just before
    // the read that found isPlaying() false (none on a timeout).
    std::optional<std::size_t> recordedWhenSilent()
    {
        std::size_t recorded = 0;
        if (!cadro::test::waitUntil(
                [&] {
                    recorded = recorder.size();
                    return !player.isPlaying();
                },
                10000))
            return std::nullopt;
        return recorded;
    }

    // The recording up to the moment the player fell silent (empty on a timeout).
    std::vector<std::int16_t> recordingWhenSilent()
    {
        const auto recorded = recordedWhenSilent();
        return recorded ? recorder.take(0, *recorded) : std::vector<std::int16_t>{};
    }

    PipeWireRig rig;
    QString sink;
    MonitorRecorder recorder;
    capture::PipeWireCaptureBackend monitor;
    PracticeAudioPlayer player;
};

TEST_F(PracticePlayerDaemon, IsPlayingUntilTheLastBufferHasReachedTheSink)
{
    // Our monitor capture is one more client of the graph: on a loaded machine it can run a
    // cycle late and see the tail after the player already (rightly) reported it gone. So
    // the order is tried up to three times; a player that reports too early fails each time.
    std::string failures;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const std::size_t from = recorder.size();
        player.openStream(24000, 1);
        EXPECT_TRUE(player.isPlaying());
        feed(player, pcm(440, 24000, 1, 0.5), 24000, 1);
        feed(player, pcm(1000, 24000, 1, 0.3), 24000, 1); // the tail, in a tone of its own
        player.endStream();
        EXPECT_TRUE(player.isPlaying()) << "queued chunks still play after the end";

        const auto silentAt = recordedWhenSilent();
        ASSERT_TRUE(silentAt) << "isPlaying never turned false";
        // Record on, then look at where the sound really ended. The graph may drop a cycle
        // under load, so lengths prove little; the order of the last sound and the flag holds.
        ASSERT_TRUE(recorder.waitForSize(*silentAt + std::size_t(kRate * 0.3)));
        const auto rec = recorder.take(from, recorder.size());
        EXPECT_GE(blocksOf(rec, 1000, {440, 1000}), 20u) << "the tail sounded";
        EXPECT_GE(blocksOf(rec, 440, {440, 1000}), 40u) << "the body sounded";
        const std::size_t end = from + loudEnd(rec);
        EXPECT_LT(*silentAt - std::min(end, *silentAt), std::size_t(kRate * 0.5)) << "isPlaying turned false late";
        if (end <= *silentAt + kCaptureLag)
            return;
        failures += "the sound ended " + std::to_string(end - *silentAt) + " samples after isPlaying turned false\n";
    }
    ADD_FAILURE() << "isPlaying turned false before the tail reached the sink:\n" << failures;
}

TEST_F(PracticePlayerDaemon, StreamAndClipSoundTogetherAndEndingTheStreamLeavesTheClip)
{
    player.openStream(48000, 2);
    feed(player, pcm(440, 48000, 2, 0.6), 48000, 2);
    player.playEncoded(wavClip(1000, 22050, 1.5), QStringLiteral("audio/mpeg")); // the MIME type is not relied on
    player.endStream();

    const auto silentAt = recordedWhenSilent();
    ASSERT_TRUE(silentAt) << "isPlaying never turned false";
    ASSERT_TRUE(recorder.waitForSize(*silentAt + std::size_t(kRate * 0.3)));
    const auto rec = recorder.take(0, recorder.size());
    // Both tones in the same 100 ms somewhere: they sounded at once.
    bool together = false;
    for (std::size_t at = 0; at + 1600 <= rec.size() && !together; at += 800) {
        const std::span<const std::int16_t> w(rec.data() + at, 1600);
        const double p440 = tonePower(w, 440), p1000 = tonePower(w, 1000);
        together = p440 > 0.01 && p1000 > 0.01;
    }
    EXPECT_TRUE(together);
    EXPECT_GE(blocksOf(rec, 1000, {}), 120u) << "the clip played on after the stream";
    // Not the strict order (the test above has it): a late cycle of the capture is allowed.
    EXPECT_LE(loudEnd(rec), *silentAt + kCaptureLag + 400) << "isPlaying turned false while the clip still sounded";
}

TEST_F(PracticePlayerDaemon, StopSilencesStreamAndClipAtOnce)
{
    player.openStream(24000, 1);
    feed(player, pcm(440, 24000, 1, 3), 24000, 1);
    player.playClip(wavClip(1000, 16000, 3));
    const std::size_t start = recorder.size();
    ASSERT_TRUE(recorder.waitForSize(start + std::size_t(kRate * 0.4)));
    ASSERT_GT(capture::test::rms(recorder.take(start + 3200, start + 6400)), 0.2) << "nothing sounded";

    player.stop();
    EXPECT_FALSE(player.isPlaying());
    const std::size_t stopped = recorder.size();
    ASSERT_TRUE(recorder.waitForSize(stopped + std::size_t(kRate * 0.5)));
    // What was already in the graph may still come out for a cycle or two.
    EXPECT_LT(capture::test::rms(recorder.take(stopped + 1600, stopped + 8000)), 0.01);
}

TEST_F(PracticePlayerDaemon, TurnsReuseTheStreamAndAnotherFormatRebuildsIt)
{
    struct Turn {
        int rate;
        int channels;
        double hz;
    };
    for (const Turn &t : {Turn{24000, 1, 440}, Turn{24000, 1, 660}, Turn{16000, 2, 880}}) {
        SCOPED_TRACE(t.hz);
        const std::size_t from = recorder.size();
        player.openStream(t.rate, t.channels);
        feed(player, pcm(t.hz, t.rate, t.channels, 0.4), t.rate, t.channels);
        player.endStream();
        const auto rec = recordingWhenSilent();
        ASSERT_FALSE(rec.empty()) << "isPlaying never turned false";
        EXPECT_GE(blocksOf(recorder.take(from, rec.size()), t.hz, {}), 30u) << "of 40";
    }
}

// A server that floods the stream: 300 chunks of 1 MB, some 22 s of 24 kHz mono each. The
// player takes what fits in its 60 s and refuses the rest at once, without converting it.
TEST_F(PracticePlayerDaemon, AFloodOfChunksIsRefusedPastTheBoundAndMemoryStaysBounded)
{
    player.openStream(24000, 1);
    const QByteArray chunk(1 << 20, '\x10');
    int taken = 0, full = 0;
    for (int i = 0; i < 300; ++i)
        (player.enqueue(chunk) == PracticeAudioSink::Enqueued::Taken ? taken : full)++;
    EXPECT_EQ(taken, 2);
    EXPECT_EQ(full, 298);
    const std::size_t bound = 60 * 24000 * sizeof(float);
    EXPECT_LE(player.streamMemory(), bound);
    EXPECT_TRUE(player.isPlaying());
    // Stopping forgets the queue; a new stream takes chunks again.
    player.stop();
    player.openStream(24000, 1);
    EXPECT_EQ(player.enqueue(chunk), PracticeAudioSink::Enqueued::Taken);
}

TEST(PracticePlayerLimits, TheBoundIsTimeAtTheStreamsRateOrBytesWhicheverIsLess)
{
    const PracticeAudioPlayer::Options options;
    const struct {
        long long rate, channels;
        std::uint64_t frames;
    } cases[] = {
        {24000, 1, 60 * 24000},
        {48000, 2, 60 * 48000},
        {96000, 2, (32u << 20) / 8}, // 60 s would take 44 MB
        {768000, 64, (32u << 20) / 256},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PracticeAudioPlayer::queuedFramesLimit(options, *PlaybackFormat::make(c.rate, c.channels)), c.frames)
            << c.rate << "x" << c.channels;
}

} // namespace
} // namespace cadro::practice
