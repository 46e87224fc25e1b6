#include "Cadro/capture/MeetingCaptureEngine.h"

#include "CadroCore/common/SystemLiveClock.h"

#include <bit>
#include <mutex>
#include <thread>
#include <vector>

namespace cadro::capture {

static_assert(std::endian::native == std::endian::little, "frames go out as little-endian samples as they are in memory");

namespace {
// Room for a few seconds of the largest block format we expect (48 kHz stereo float),
// far more than the processing queue ever lags behind.
constexpr std::size_t kRingBytes = 2u << 20;

// The threads that tear released engines down. They run detached from their releasers,
// but the process joins them at exit, so no teardown is cut off half-way.
class TeardownThreads {
public:
    ~TeardownThreads()
    {
        std::lock_guard lock(m_mutex);
        for (auto &t : m_threads)
            t.thread.join();
    }
    void run(std::function<void()> work)
    {
        std::lock_guard lock(m_mutex);
        // Joining a finished thread is immediate: reap them so the list stays short.
        std::erase_if(m_threads, [](Entry &t) {
            if (!t.done->load())
                return false;
            t.thread.join();
            return true;
        });
        auto done = std::make_shared<std::atomic<bool>>(false);
        m_threads.push_back({std::thread([work = std::move(work), done] {
                                 work();
                                 done->store(true);
                             }),
                             done});
    }

private:
    struct Entry {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    std::mutex m_mutex;
    std::vector<Entry> m_threads;
};

TeardownThreads &teardownThreads()
{
    static TeardownThreads threads;
    return threads;
}

QByteArrayView bytesOf(FramePairer::Frame frame)
{
    return QByteArrayView(reinterpret_cast<const char *>(frame.data()), qsizetype(frame.size_bytes()));
}
} // namespace

class MeetingCaptureEngine::Input final : public CaptureInput {
public:
    explicit Input(MeetingCaptureEngine &engine) : m_engine(engine) {}

    void systemAudio(std::uint64_t generation, const CaptureFormat &format, const void *data,
                     std::uint32_t frames) noexcept override
    {
        // No wake-up: the microphone sets the pace, and every drain takes the system
        // audio first, so this block is paired and analysed before the microphone audio
        // that follows it. Waking for it would only add a thread switch per block.
        m_engine.m_systemRing.push(generation, format, data, frames);
    }

    void microphoneAudio(std::uint64_t generation, const CaptureFormat &format, const void *data,
                         std::uint32_t frames) noexcept override
    {
        m_engine.m_lastMicBufferAt.store(m_engine.m_clock->now().count(), std::memory_order_relaxed);
        if (!m_engine.m_micRing.push(generation, format, data, frames))
            return;
        // Frames go out 100 ms at a time, so the processing queue is woken only by the
        // block that completes one; the blocks before it wait in the ring.
        if (m_micPace.completesFrame(generation, format.rate, frames))
            m_engine.m_inputReady->raise();
    }

    void streamChanged(std::uint64_t generation) override
    {
        MeetingCaptureEngine *e = &m_engine;
        e->m_control->async([e, generation] {
            // Only the streams of the current hardware run count; late news of an older
            // run is about streams that are gone.
            if (e->m_running && generation == e->m_hardwareGeneration)
                e->scheduleRestart(QStringLiteral("audio engine configuration changed"));
        });
    }

    void defaultOutputChanged() override
    {
        MeetingCaptureEngine *e = &m_engine;
        e->m_control->async([e] { e->scheduleRestart(QStringLiteral("default output device changed")); });
    }

private:
    MeetingCaptureEngine &m_engine;
    FramePace m_micPace; // the microphone callback's alone
};

MeetingCaptureEngine::MeetingCaptureEngine(std::unique_ptr<CaptureBackend> backend,
                                           std::shared_ptr<const LiveClock> clock)
    : m_clock(clock ? std::move(clock) : std::make_shared<SystemLiveClock>()),
      m_backend(std::move(backend)),
      m_input(std::make_unique<Input>(*this)),
      m_systemRing(kRingBytes),
      m_micRing(kRingBytes),
      m_process(std::make_unique<SerialQueue>(QStringLiteral("cadro.meeting-capture.process"), m_clock)),
      m_control(std::make_unique<SerialQueue>(QStringLiteral("cadro.meeting-capture.control"), m_clock))
{
    m_inputReady = m_process->addWakeup([this] { drainInput(); });
    m_backend->attach(m_input.get());
}

std::shared_ptr<MeetingCaptureEngine> MeetingCaptureEngine::create(std::unique_ptr<CaptureBackend> backend,
                                                                   std::shared_ptr<const LiveClock> clock)
{
    return std::shared_ptr<MeetingCaptureEngine>(new MeetingCaptureEngine(std::move(backend), std::move(clock)),
                                                 &MeetingCaptureEngine::release);
}

void MeetingCaptureEngine::release(MeetingCaptureEngine *engine)
{
    // What has not run yet, the watchdog and any pending restart with it, is dropped here;
    // the waits are the teardown thread's.
    engine->m_control->close();
    engine->m_process->close();
    teardownThreads().run([engine] { delete engine; });
}

MeetingCaptureEngine::~MeetingCaptureEngine()
{
    // No control task runs from here on, so the backend is ours alone; its callbacks that
    // still come in post to a queue that drops them.
    m_control->shutdown();
    if (m_observing)
        m_backend->unwatchDefaultOutput();
    m_backend->stopHardware();
    m_process->shutdown();
}

Expected<void, MeetingCaptureError> MeetingCaptureEngine::start(bool echoCancellation)
{
    Expected<void, MeetingCaptureError> result;
    m_control->sync([&] { result = doStart(echoCancellation); });
    return result;
}

void MeetingCaptureEngine::stop()
{
    m_control->sync([this] { doStop(); });
}

void MeetingCaptureEngine::setFrameHandler(FrameHandler handler)
{
    auto shared = handler ? std::make_shared<const FrameHandler>(std::move(handler)) : nullptr;
    m_process->sync([&] { m_onFrame = std::move(shared); });
}

void MeetingCaptureEngine::setEventHandler(EventHandler handler)
{
    auto shared = handler ? std::make_shared<const EventHandler>(std::move(handler)) : nullptr;
    m_control->sync([&] { m_onEvent = std::move(shared); });
}

MeetingCaptureEngine::Snapshot MeetingCaptureEngine::snapshot()
{
    Snapshot s;
    m_control->sync([&] {
        s.running = m_running;
        s.echoCancellation = m_echoCancellation;
        s.restartPending = m_restartPending;
    });
    m_process->sync([&] {
        drainInput();
        s.generation = m_generation.load();
        s.micSamples = m_pairer.micSamples();
        s.systemSamples = m_pairer.systemSamples();
        s.systemPrimed = m_pairer.systemPrimed();
    });
    return s;
}

// ---- control queue ----

Expected<void, MeetingCaptureError> MeetingCaptureEngine::doStart(bool echoCancellation)
{
    if (m_running)
        return {};
    m_echoCancellation = echoCancellation;
    if (auto started = startHardware(); !started)
        return started;
    m_running = true;
    ++m_run;
    m_restartPending = false;
    installObservers();
    startWatchdog();
    return {};
}

void MeetingCaptureEngine::doStop()
{
    m_running = false;
    // A restart scheduled before the stop belongs to the old run; it must not carry over
    // into a start that follows within the debounce.
    m_restartPending = false;
    removeObservers();
    cancelWatchdog();
    stopHardware();
}

Expected<void, MeetingCaptureError> MeetingCaptureEngine::startHardware()
{
    std::uint64_t generation = 0;
    m_process->sync([&] {
        resetBuffers();
        generation = m_generation.load();
    });
    m_hardwareGeneration = generation;
    if (auto system = m_backend->startSystem(generation); !system) {
        stopHardware();
        return system;
    }
    if (auto mic = startMicrophone(generation); !mic) {
        stopHardware();
        return mic;
    }
    m_startedAt = m_clock->now();
    m_lastMicBufferAt.store(m_startedAt.count(), std::memory_order_relaxed);
    return {};
}

Expected<void, MeetingCaptureError> MeetingCaptureEngine::startMicrophone(std::uint64_t generation)
{
    if (m_echoCancellation) {
        auto canceller = EchoCanceller::create();
        if (!canceller)
            return Unexpected{canceller.error()};
        m_process->sync([&] { m_echo = std::move(*canceller); });
    }
    if (auto mic = m_backend->startMicrophone(generation); !mic)
        return mic;
    m_micStarted = true;
    return {};
}

void MeetingCaptureEngine::stopHardware()
{
    // The generation moves before anything else, so audio already queued for processing
    // never reaches the frame handler once a stop has begun; the reset below also waits
    // for a frame being delivered right now.
    m_generation.fetch_add(1);
    m_micStarted = false;
    m_backend->stopHardware();
    m_process->sync([this] { resetBuffers(); });
}

void MeetingCaptureEngine::installObservers()
{
    m_backend->watchDefaultOutput();
    m_observing = true;
}

void MeetingCaptureEngine::removeObservers()
{
    if (!m_observing)
        return;
    m_backend->unwatchDefaultOutput();
    m_observing = false;
}

void MeetingCaptureEngine::startWatchdog()
{
    cancelWatchdog();
    m_watchdog = m_control->every(kWatchdogInterval, [this] { checkWatchdog(); });
}

void MeetingCaptureEngine::cancelWatchdog()
{
    m_control->cancel(m_watchdog);
    m_watchdog = 0;
}

void MeetingCaptureEngine::checkWatchdog()
{
    if (!m_running || m_restartPending)
        return;
    const Duration lastBuffer{m_lastMicBufferAt.load(std::memory_order_relaxed)};
    const Duration silence = m_clock->now() - std::max(lastBuffer, m_startedAt);
    if (silence <= kSilenceLimit)
        return;
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(silence).count();
    restart(QStringLiteral("no microphone audio for %1 s").arg(seconds));
}

void MeetingCaptureEngine::scheduleRestart(const QString &reason)
{
    if (!m_running || m_restartPending)
        return;
    const Duration sinceStart = m_clock->now() - m_startedAt;
    const quint64 run = m_run;
    if (sinceStart < kStartupGuard) {
        // Devices settle right after a start; look again just after the guard and restart
        // only if the microphone did not survive the change.
        const Duration remembered = m_startedAt;
        m_control->after(kStartupGuard - sinceStart + kRecheckMargin,
                         [this, remembered, reason, run] { recheckAfterStartup(remembered, reason, run); });
        return;
    }
    m_restartPending = true;
    m_control->after(kRestartDebounce, [this, reason, run] { performScheduledRestart(reason, run); });
}

void MeetingCaptureEngine::recheckAfterStartup(Duration rememberedStart, const QString &reason, quint64 run)
{
    if (!m_running || run != m_run || m_startedAt != rememberedStart || !m_micStarted
        || m_backend->microphoneRunning())
        return;
    scheduleRestart(reason + QStringLiteral(" (engine stopped during start-up)"));
}

void MeetingCaptureEngine::performScheduledRestart(const QString &reason, quint64 run)
{
    if (run != m_run)
        return;
    m_restartPending = false;
    restart(reason);
}

void MeetingCaptureEngine::restart(const QString &reason)
{
    if (!m_running)
        return;
    stopHardware();
    if (auto started = startHardware(); started) {
        emitEvent(QStringLiteral("restarted"), reason);
        return;
    } else {
        m_running = false;
        removeObservers();
        cancelWatchdog();
        emitEvent(QStringLiteral("error"),
                  QStringLiteral("restart failed after ") + reason + QStringLiteral(": ") + started.error().text());
    }
}

void MeetingCaptureEngine::emitEvent(const QString &name, const QString &detail)
{
    // A copy: the handler may clear itself (stop from inside the error callback).
    if (auto handler = m_onEvent)
        (*handler)(name, detail);
}

// ---- processing queue ----

void MeetingCaptureEngine::resetBuffers()
{
    ++m_generation;
    m_pairer.reset();
    m_micConverter.reset();
    m_systemConverter.reset();
    m_echo.reset();
}

void MeetingCaptureEngine::drainInput()
{
    // System audio first, so the pairing and the echo reference see everything that
    // arrived before the microphone block.
    m_systemRing.drain([this](const BlockRing::Block &b) { appendSystemBlock(b); });
    m_micRing.drain([this](const BlockRing::Block &b) { emitFrames(b); });
}

std::optional<std::span<const std::int16_t>> MeetingCaptureEngine::convertBlock(const BlockRing::Block &block,
                                                                                std::unique_ptr<Converter> &converter,
                                                                                Converter::Mix mix)
{
    if (block.generation != m_generation)
        return std::nullopt;
    // What the graph's adapter already made wire audio is read where it lies in the ring.
    if (block.format == CaptureFormat::wire())
        return std::span(static_cast<const std::int16_t *>(block.data), block.frames);
    if (!converter || converter->source() != block.format) {
        auto created = Converter::create(block.format, mix);
        if (!created)
            return std::nullopt;
        converter = std::move(*created);
    }
    m_converted.clear();
    converter->convert(block.data, block.frames, m_converted);
    return std::span<const std::int16_t>(m_converted);
}

void MeetingCaptureEngine::appendSystemBlock(const BlockRing::Block &block)
{
    const auto system = convertBlock(block, m_systemConverter, Converter::Mix::Mean);
    if (!system)
        return;
    if (m_echo)
        m_echo->analyzeFarEnd(*system);
    m_pairer.appendSystem(*system);
}

void MeetingCaptureEngine::emitFrames(const BlockRing::Block &block)
{
    const auto converted = convertBlock(block, m_micConverter, Converter::Mix::FirstChannel);
    if (!converted)
        return;
    std::span<const std::int16_t> mic = *converted;
    if (m_echo) {
        m_cleaned.clear();
        m_echo->processNearEnd(mic, m_cleaned);
        mic = m_cleaned;
    }
    m_pairer.appendMic(mic, [this](FramePairer::Frame micFrame, FramePairer::Frame systemFrame) {
        if (auto handler = m_onFrame) {
            (*handler)(1, bytesOf(micFrame));
            (*handler)(2, bytesOf(systemFrame));
        }
    });
}

} // namespace cadro::capture
