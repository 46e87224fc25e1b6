// The audio path from the gate to the bytes handed to the WebSocket: tagging and copying
// a frame, the socket's lock, its bounded queue and the single send in flight. The task
// beneath is a null one, so the figure is the client's own cost per frame pair.
#include "CadroCore/common/SystemLiveClock.h"
#include "CadroCore/live/AudioGate.h"
#include "CadroCore/live/TaskLiveSocket.h"
#include "bench/support/NullWebSocketTask.h"

#include <benchmark/benchmark.h>

using namespace cadro;

namespace {

void runPairs(benchmark::State &state, bool stalled)
{
    auto task = std::make_shared<bench::NullWebSocketTask>(stalled);
    auto socket = TaskLiveSocket::create(task, std::make_shared<SystemLiveClock>());
    AudioGate gate;
    gate.attach(socket, false);
    const QByteArray mic(3200, '\x11');
    const QByteArray system(3200, '\x22');

    for (auto _ : state) {
        gate.send(AudioSource::Mic, mic);
        gate.send(AudioSource::System, system);
    }
    benchmark::DoNotOptimize(task->bytes);
    // One item is one pair: a microphone and a system-audio frame of 100 ms each.
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * 2 * 3201);
    gate.setSocket(nullptr);
    socket->close();
}

// A link that keeps up: every frame is handed on at once.
void BM_AudioPathPairs(benchmark::State &state)
{
    runPairs(state, false);
}
BENCHMARK(BM_AudioPathPairs);

// A stalled link: every new frame evicts the oldest of the 40 waiting.
void BM_AudioPathPairsStalled(benchmark::State &state)
{
    runPairs(state, true);
}
BENCHMARK(BM_AudioPathPairsStalled);

} // namespace
