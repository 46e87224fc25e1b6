#pragma once

#include "Cadro/capture/BlockRing.h"
#include "Cadro/capture/CaptureBackend.h"
#include "Cadro/capture/Converter.h"
#include "Cadro/capture/EchoCanceller.h"
#include "Cadro/capture/FramePace.h"
#include "Cadro/capture/FramePairer.h"
#include "Cadro/capture/MeetingCaptureError.h"
#include "Cadro/capture/SerialQueue.h"
#include "CadroCore/common/Expected.h"
#include "CadroCore/common/LiveClock.h"

#include <QByteArrayView>
#include <QString>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <span>

namespace cadro::capture {

// Captures the microphone and what the machine plays, converts both to 16 kHz signed
// 16-bit mono and delivers them as pairs of 100 ms frames (3200 bytes each, microphone
// first). It restarts its streams when the default output changes, when a stream fails
// or changes format, and when the microphone falls silent; restarts report an event.
//
// Threads: start, stop and all supervision run on the control queue; conversion, pairing
// and the frame handler run on the processing queue; the backend's audio callbacks only
// copy into preallocated rings, and the microphone's wakes the processing queue once it
// has brought another 100 ms. Every hardware start gets a new generation, and audio of an
// older generation is dropped unseen.
class MeetingCaptureEngine {
public:
    // channel 1 is the microphone, 2 the system audio; the bytes are valid during the call.
    using FrameHandler = std::function<void(int channel, QByteArrayView pcm)>;
    // "restarted" with the reason, or "error" with the text of a restart that failed.
    using EventHandler = std::function<void(const QString &name, const QString &detail)>;
    using Duration = LiveClock::Duration;

    static constexpr Duration kWatchdogInterval = std::chrono::seconds(1);
    static constexpr Duration kSilenceLimit = std::chrono::seconds(2);
    static constexpr Duration kRestartDebounce = std::chrono::milliseconds(400);
    static constexpr Duration kStartupGuard = std::chrono::milliseconds(1500);
    static constexpr Duration kRecheckMargin = std::chrono::milliseconds(100);

    // A null clock means the system's clock. Releasing the last reference never blocks the
    // releasing thread: queued work is dropped at once, and the teardown (hardware stop,
    // the joins of both queues) runs on a thread of its own. The owner clears its handlers
    // after stop(), before the release, as a frame being delivered may still finish.
    static std::shared_ptr<MeetingCaptureEngine> create(std::unique_ptr<CaptureBackend> backend,
                                                        std::shared_ptr<const LiveClock> clock = nullptr);
    MeetingCaptureEngine(const MeetingCaptureEngine &) = delete;
    MeetingCaptureEngine &operator=(const MeetingCaptureEngine &) = delete;

    // Both run on the control queue and return when done. start() while running changes
    // nothing; stop() is harmless when stopped. After stop() returns no frame is delivered.
    // The event handler may call them; the frame handler must not (stopping waits for the
    // processing queue, which the frame handler is running on).
    Expected<void, MeetingCaptureError> start(bool echoCancellation);
    void stop();

    // Set by the owner before start() and cleared after stop().
    void setFrameHandler(FrameHandler handler);
    void setEventHandler(EventHandler handler);

    SerialQueue &controlQueue() { return *m_control; }
    SerialQueue &processQueue() { return *m_process; }

    // A consistent view of the engine's state, for tests and diagnostics, taken once the
    // audio that has arrived so far is processed.
    struct Snapshot {
        bool running = false;
        bool echoCancellation = false;
        bool restartPending = false;
        std::uint64_t generation = 0;
        std::size_t micSamples = 0;
        std::size_t systemSamples = 0;
        bool systemPrimed = false;
    };
    Snapshot snapshot();

private:
    class Input;

    MeetingCaptureEngine(std::unique_ptr<CaptureBackend> backend, std::shared_ptr<const LiveClock> clock);
    // Blocks until the hardware is down and both queues are joined: runs on the teardown
    // thread that create()'s deleter starts.
    ~MeetingCaptureEngine();
    static void release(MeetingCaptureEngine *engine);

    // Control queue.
    Expected<void, MeetingCaptureError> doStart(bool echoCancellation);
    void doStop();
    Expected<void, MeetingCaptureError> startHardware();
    Expected<void, MeetingCaptureError> startMicrophone(std::uint64_t generation);
    void stopHardware();
    void installObservers();
    void removeObservers();
    void startWatchdog();
    void cancelWatchdog();
    void checkWatchdog();
    void scheduleRestart(const QString &reason);
    void recheckAfterStartup(Duration rememberedStart, const QString &reason, quint64 run);
    void performScheduledRestart(const QString &reason, quint64 run);
    void restart(const QString &reason);
    void emitEvent(const QString &name, const QString &detail);

    // Processing queue.
    void resetBuffers();
    void drainInput();
    // The block of the current generation in the wire format: the block itself when it
    // comes so, else converted into m_converted by a converter for its format, installed
    // first when needed. Valid until the next call; empty when the block is dropped.
    std::optional<std::span<const std::int16_t>> convertBlock(const BlockRing::Block &block,
                                                              std::unique_ptr<Converter> &converter, Converter::Mix mix);
    void appendSystemBlock(const BlockRing::Block &block);
    void emitFrames(const BlockRing::Block &block);

    std::shared_ptr<const LiveClock> m_clock;
    std::unique_ptr<CaptureBackend> m_backend;
    std::unique_ptr<Input> m_input;

    // Control queue state.
    bool m_running = false;
    bool m_echoCancellation = true;
    bool m_restartPending = false;
    bool m_observing = false;
    bool m_micStarted = false;
    Duration m_startedAt = Duration::min();
    quint64 m_run = 0;                    // moves at every start(): late timers of a run ignore the next
    std::uint64_t m_hardwareGeneration = 0;
    SerialQueue::TimerId m_watchdog = 0;
    std::shared_ptr<const EventHandler> m_onEvent;

    // Written by the microphone callback, read by the watchdog.
    std::atomic<Duration::rep> m_lastMicBufferAt{Duration::min().count()};

    // Run generation: written on the processing queue, and moved from the control queue
    // at the start of a hardware stop so that audio still queued is dropped at once.
    std::atomic<std::uint64_t> m_generation{0};
    std::unique_ptr<Converter> m_micConverter;
    std::unique_ptr<Converter> m_systemConverter;
    std::unique_ptr<EchoCanceller> m_echo;
    FramePairer m_pairer;
    std::vector<std::int16_t> m_converted;
    std::vector<std::int16_t> m_cleaned;
    std::shared_ptr<const FrameHandler> m_onFrame;

    // Handed from the audio callbacks to the processing queue.
    BlockRing m_systemRing;
    BlockRing m_micRing;
    SerialQueue::Wakeup *m_inputReady = nullptr;

    std::unique_ptr<SerialQueue> m_process;
    std::unique_ptr<SerialQueue> m_control;
};

} // namespace cadro::capture
