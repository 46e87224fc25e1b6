// The capture engine's processing path: blocks handed over by the audio callbacks,
// converted to 16 kHz s16 mono, paired into 100 ms frames and delivered. One pair is
// 100 ms of both streams, so pairs per second / 10 is the multiple of real time that one
// core (the processing queue) sustains.
#include "Cadro/capture/MeetingCaptureEngine.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <numbers>
#include <vector>

using namespace cadro::capture;
using cadro::Expected;

namespace {

// Stands in for PipeWire: the benchmark itself plays the audio callbacks.
class BenchBackend final : public CaptureBackend {
public:
    void attach(CaptureInput *input) override { this->input = input; }
    Expected<void, MeetingCaptureError> startSystem(std::uint64_t g) override
    {
        generation = g;
        return {};
    }
    Expected<void, MeetingCaptureError> startMicrophone(std::uint64_t g) override
    {
        generation = g;
        return {};
    }
    void stopHardware() override {}
    bool microphoneRunning() override { return true; }
    void watchDefaultOutput() override {}
    void unwatchDefaultOutput() override {}

    CaptureInput *input = nullptr;
    std::uint64_t generation = 0;
};

template <class T>
std::vector<T> tone(double hz, std::uint32_t rate, std::uint32_t channels, std::size_t frames)
{
    std::vector<T> out(frames * channels);
    for (std::size_t i = 0; i < frames; ++i)
        for (std::uint32_t c = 0; c < channels; ++c) {
            const double v = 0.4 * std::sin(2 * std::numbers::pi * hz * double(i) / rate);
            out[i * channels + c] = std::is_floating_point_v<T> ? T(v) : T(std::lround(v * 32767));
        }
    return out;
}

// args: system format (0: 16 kHz s16 mono as PipeWire usually delivers it, 1: 48 kHz
// float stereo for the system and 48 kHz float mono for the microphone), echo cancellation.
void BM_ConvertAndPair(benchmark::State &state)
{
    const bool resample = state.range(0) != 0;
    const bool echoCancellation = state.range(1) != 0;
    const CaptureFormat systemFormat = resample ? CaptureFormat{CaptureFormat::Sample::F32, 48000, 2}
                                                : CaptureFormat::wire();
    const CaptureFormat micFormat = resample ? CaptureFormat{CaptureFormat::Sample::F32, 48000, 1}
                                             : CaptureFormat::wire();
    // 20 ms blocks, as the graph hands them.
    const std::uint32_t systemFrames = systemFormat.rate / 50, micFrames = micFormat.rate / 50;
    std::vector<float> systemF, micF;
    std::vector<std::int16_t> systemS, micS;
    if (resample) {
        systemF = tone<float>(440, 48000, 2, systemFrames);
        micF = tone<float>(1000, 48000, 1, micFrames);
    } else {
        systemS = tone<std::int16_t>(440, 16000, 1, systemFrames);
        micS = tone<std::int16_t>(1000, 16000, 1, micFrames);
    }
    const void *systemData = resample ? static_cast<const void *>(systemF.data()) : systemS.data();
    const void *micData = resample ? static_cast<const void *>(micF.data()) : micS.data();

    auto b = std::make_unique<BenchBackend>();
    BenchBackend *backend = b.get();
    const auto owned = MeetingCaptureEngine::create(std::move(b));
    MeetingCaptureEngine &engine = *owned;
    std::atomic<std::int64_t> frames{0};
    engine.setFrameHandler([&](int, QByteArrayView pcm) {
        benchmark::DoNotOptimize(pcm.data());
        frames.fetch_add(1, std::memory_order_relaxed);
    });
    if (!engine.start(echoCancellation)) {
        state.SkipWithError("engine did not start");
        return;
    }
    constexpr int kPairsPerBatch = 20;
    for (auto _ : state) {
        for (int pair = 0; pair < kPairsPerBatch; ++pair)
            for (int block = 0; block < 5; ++block) {
                backend->input->systemAudio(backend->generation, systemFormat, systemData, systemFrames);
                backend->input->microphoneAudio(backend->generation, micFormat, micData, micFrames);
            }
        engine.processQueue().sync([] {});
    }
    engine.stop();
    const double pairs = double(frames.load()) / 2;
    state.SetItemsProcessed(std::int64_t(pairs));
    state.counters["pairs_per_s"] = benchmark::Counter(pairs, benchmark::Counter::kIsRate);
    state.counters["x_realtime"] = benchmark::Counter(pairs / 10, benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_ConvertAndPair)
    ->ArgNames({"resample", "aec"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
