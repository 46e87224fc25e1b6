// The practice uplink per microphone frame: the gate's four tests under its lock (the
// sink's playing state read under the sink's own lock, as the player does) and the hand-
// over of an untagged copy to the socket's lock, bounded queue and single send in flight.
// The task beneath is a null one, so the figure is the client's own cost per frame; one
// core's frames per second is items_per_second.
#include "CadroCore/common/SystemLiveClock.h"
#include "CadroCore/live/TaskLiveSocket.h"
#include "CadroCore/practice/PracticeAudioGate.h"
#include "CadroCore/practice/PracticeAudioSink.h"
#include "bench/support/NullWebSocketTask.h"

#include <benchmark/benchmark.h>
#include <mutex>

using namespace cadro;

namespace {

// A silent sink that, like the player, answers under a lock of its own.
class SilentSink final : public PracticeAudioSink {
public:
    void openStream(qint64, qint64) override {}
    Enqueued enqueue(const QByteArray &) override { return Enqueued::Taken; }
    void endStream() override {}
    void playEncoded(const QByteArray &, const QString &) override {}
    void stop() override {}
    bool isPlaying() const override
    {
        std::lock_guard lock(m_mutex);
        return m_playing;
    }
    void setPlaying(bool playing)
    {
        std::lock_guard lock(m_mutex);
        m_playing = playing;
    }

private:
    mutable std::mutex m_mutex;
    bool m_playing = false;
};

void runFrames(benchmark::State &state, bool buyerSpeaking)
{
    auto task = std::make_shared<bench::NullWebSocketTask>();
    auto socket = TaskLiveSocket::create(task, std::make_shared<SystemLiveClock>());
    auto sink = std::make_shared<SilentSink>();
    sink->setPlaying(buyerSpeaking);
    PracticeAudioGate gate;
    gate.attach(socket, sink, false);
    gate.setListening(true);
    const QByteArray frame(3200, '\x11');

    for (auto _ : state)
        gate.send(frame);
    benchmark::DoNotOptimize(task->bytes);
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(buyerSpeaking ? 0 : state.iterations() * 3200);
    gate.detachSocket();
    socket->close();
}

// The server listens and the buyer is silent: every frame goes to the socket.
void BM_PracticeGateFrames(benchmark::State &state)
{
    runFrames(state, false);
}
BENCHMARK(BM_PracticeGateFrames);

// The buyer speaks: every frame is dropped after asking the sink.
void BM_PracticeGateFramesWhileBuyerSpeaks(benchmark::State &state)
{
    runFrames(state, true);
}
BENCHMARK(BM_PracticeGateFramesWhileBuyerSpeaks);

} // namespace
