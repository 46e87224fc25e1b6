// The practice player: converting PCM chunks into the playback ring (frames per second on
// one core), and the player's share of one core while it plays a 30 s stream on a real
// PipeWire daemon (run through scripts/with-test-services.sh; CADRO_PRACTICE_BENCH_SECONDS
// shortens it).
#include "Cadro/practice/ChunkRing.h"
#include "Cadro/practice/PracticeAudioPlayer.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QtGlobal>

#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <thread>

using namespace cadro::practice;

namespace {

QByteArray chunkOf(std::uint32_t frames, std::uint32_t channels)
{
    QByteArray bytes(qsizetype(frames * channels * 2), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 7);
    return bytes;
}

// 100 ms chunks of 24 kHz speech, as the server sends them, in mono and stereo.
void BM_ChunkConversionIntoRing(benchmark::State &state)
{
    const auto channels = std::uint32_t(state.range(0));
    constexpr std::uint32_t kFrames = 2400;
    constexpr std::size_t kCapacity = 256;
    const QByteArray chunk = chunkOf(kFrames, channels);
    ChunkRing ring(channels, kCapacity);
    std::vector<float> out(std::size_t(kFrames) * channels);
    std::size_t queued = 0;
    for (auto _ : state) {
        if (queued == kCapacity) {
            // Play the ring out off the clock, as PipeWire's thread would.
            state.PauseTiming();
            for (std::size_t i = 0; i < kCapacity; ++i)
                ring.render(out.data(), kFrames);
            ring.retire(ring.rendered());
            queued = 0;
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(ring.pushS16(chunk.constData(), kFrames));
        ++queued;
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * kFrames);
    state.counters["frames_per_s"] = benchmark::Counter(double(state.iterations()) * kFrames, benchmark::Counter::kIsRate);
}

double processCpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// The whole process (every thread) while a 24 kHz mono stream plays, fed 100 ms at a time
// in real time.
void BM_PlayerCpuShare(benchmark::State &state)
{
    if (std::system("pactl info >/dev/null 2>&1") != 0) {
        state.SkipWithError("no PipeWire daemon: run through scripts/with-test-services.sh");
        return;
    }
    const int seconds = qEnvironmentVariableIntValue("CADRO_PRACTICE_BENCH_SECONDS") > 0
                            ? qEnvironmentVariableIntValue("CADRO_PRACTICE_BENCH_SECONDS")
                            : 30;
    const QByteArray chunk = chunkOf(2400, 1);
    for (auto _ : state) {
        PracticeAudioPlayer player;
        player.openStream(24000, 1);
        const double cpuBefore = processCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < seconds * 10; ++i) {
            player.enqueue(chunk);
            benchmark::DoNotOptimize(player.isPlaying());
            std::this_thread::sleep_until(start + std::chrono::milliseconds(100 * (i + 1)));
        }
        player.endStream();
        while (player.isPlaying() && std::chrono::steady_clock::now() - start < std::chrono::seconds(seconds + 5))
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const double cpu = processCpuSeconds() - cpuBefore;
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (player.isPlaying()) {
            state.SkipWithError("the stream never finished: no sink linked it?");
            return;
        }
        state.counters["cpu_percent_of_one_core"] = 100.0 * cpu / wall;
    }
}

} // namespace

BENCHMARK(BM_ChunkConversionIntoRing)->Arg(1)->Arg(2);
BENCHMARK(BM_PlayerCpuShare)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
