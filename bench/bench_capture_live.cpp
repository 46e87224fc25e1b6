// CPU share of the whole capture path on a real PipeWire daemon: both streams, PipeWire's
// own conversion, echo cancellation, pairing and delivery, measured as the process's CPU
// time (every thread) over a 30 s run. Needs a daemon: run it through
// scripts/with-test-services.sh. CADRO_CAPTURE_BENCH_SECONDS shortens the run;
// CADRO_CAPTURE_BENCH_ECHO=0 runs it without echo cancellation, which gives the canceller's
// own cost by difference (bench/capture-cpu.sh measures both beside pw-record).
#include "Cadro/capture/MeetingCaptureEngine.h"
#include "Cadro/capture/PipeWireCaptureBackend.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

using namespace cadro;

namespace {

double processCpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

void BM_CaptureCpuShare(benchmark::State &state)
{
    if (std::system("pactl info >/dev/null 2>&1") != 0) {
        state.SkipWithError("no PipeWire daemon: run through scripts/with-test-services.sh");
        return;
    }
    const int seconds = qEnvironmentVariableIntValue("CADRO_CAPTURE_BENCH_SECONDS") > 0
                            ? qEnvironmentVariableIntValue("CADRO_CAPTURE_BENCH_SECONDS")
                            : 30;
    for (auto _ : state) {
        const bool echo = qEnvironmentVariable("CADRO_CAPTURE_BENCH_ECHO") != QLatin1String("0");
        auto engine = capture::MeetingCaptureEngine::create(std::make_unique<capture::PipeWireCaptureBackend>());
        std::atomic<std::int64_t> frames{0};
        engine->setFrameHandler([&](int, QByteArrayView pcm) {
            benchmark::DoNotOptimize(pcm.data());
            frames.fetch_add(1, std::memory_order_relaxed);
        });
        const auto started = engine->start(echo);
        if (!started) {
            state.SkipWithError(started.error().text().toStdString().c_str());
            return;
        }
        const double cpuBefore = processCpuSeconds();
        const auto wallBefore = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(seconds));
        const double cpu = processCpuSeconds() - cpuBefore;
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
        engine->stop();
        engine->setFrameHandler({});
        if (frames.load() == 0) {
            state.SkipWithError("no frames: the daemon linked no microphone");
            return;
        }
        state.counters["cpu_percent_of_one_core"] = 100.0 * cpu / wall;
        state.counters["pairs_per_s"] = double(frames.load()) / 2 / wall;
    }
}

} // namespace

BENCHMARK(BM_CaptureCpuShare)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
