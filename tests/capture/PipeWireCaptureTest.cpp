// Capture against the real PipeWire daemon that scripts/with-test-services.sh starts.

#include "Cadro/capture/MeetingAudioSource.h"
#include "Cadro/capture/PipeWireCaptureBackend.h"
#include "MicrophoneFixture.h"
#include "PipeWireRig.h"
#include "SignalMeasure.h"
#include "tests/support/Wait.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <csignal>
#include <mutex>
#include <optional>

namespace cadro::capture::test {
namespace {

using namespace std::chrono_literals;

// The real backend with a hook at the start of every hardware stop, so a test can act at
// the moment a restart begins.
class ObservedBackend final : public CaptureBackend {
public:
    explicit ObservedBackend(std::unique_ptr<CaptureBackend> inner) : m_inner(std::move(inner)) {}
    // Runs once, on the thread that calls stopHardware, before the real hardware is stopped.
    std::function<void()> beforeStop;

    void attach(CaptureInput *input) override { m_inner->attach(input); }
    Expected<void, MeetingCaptureError> startSystem(std::uint64_t g) override { return m_inner->startSystem(g); }
    Expected<void, MeetingCaptureError> startMicrophone(std::uint64_t g) override { return m_inner->startMicrophone(g); }
    void stopHardware() override
    {
        // The exchange clears the hook before it runs, so later stops, the one at teardown
        // included, go straight to the real backend.
        if (auto hook = std::exchange(beforeStop, nullptr))
            hook();
        m_inner->stopHardware();
    }
    bool microphoneRunning() override { return m_inner->microphoneRunning(); }
    void watchDefaultOutput() override { m_inner->watchDefaultOutput(); }
    void unwatchDefaultOutput() override { m_inner->unwatchDefaultOutput(); }

private:
    std::unique_ptr<CaptureBackend> m_inner;
};

// One microphone frame and the system frame that followed it. The time is that of the system
// frame, in milliseconds on the fixture's clock.
struct Pair {
    std::vector<std::int16_t> mic;
    std::vector<std::int16_t> system;
    qint64 arrivedMs;
};

// Runs an engine on the real daemon with a virtual sink and microphone. The engine's handlers fill
// the records under the mutex while the test body plays tones, waits for enough pairs and then
// measures them.
class RealDaemon : public ::testing::Test {
protected:
    void SetUp() override
    {
        PipeWireRig::Meeting meeting;
        const QString failure = rig.setUpMeeting(&meeting);
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
        sink = meeting.sink;
        mic = meeting.mic;
        clock.start();
    }

    void TearDown() override
    {
        // Null when the set-up failed or when a test makes an engine of its own.
        if (engine)
            engine->stop();
        // The handlers use the mutex and the lists, which are declared after the engine and would
        // be destroyed before it. Dropping the engine here ends it while they still exist.
        engine.reset();
    }

    void startEngine(bool echoCancellation)
    {
        auto b = std::make_unique<ObservedBackend>(std::make_unique<PipeWireCaptureBackend>());
        backend = b.get();
        engine = MeetingCaptureEngine::create(std::move(b));
        engine->setFrameHandler([this](int channel, QByteArrayView pcm) {
            std::lock_guard lock(mutex);
            frameSizes.push_back(pcm.size());
            channels.push_back(channel);
            const auto *s = reinterpret_cast<const std::int16_t *>(pcm.data());
            // The microphone frame, channel 1, comes first and is held until the system frame
            // closes the pair. The samples are copied because the view belongs to the engine. The
            // exchange empties the held frame, so a system frame without a microphone frame before
            // it would show up as a pair with an empty microphone side.
            if (channel == 1)
                pending = std::vector<std::int16_t>(s, s + pcm.size() / 2);
            else
                pairs.push_back({std::exchange(pending, {}), std::vector<std::int16_t>(s, s + pcm.size() / 2),
                                 clock.elapsed()});
        });
        engine->setEventHandler([this](const QString &name, const QString &detail) {
            std::lock_guard lock(mutex);
            events << name + QStringLiteral(": ") + detail;
        });
        const auto started = engine->start(echoCancellation);
        // A fatal assertion leaves just this helper, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to end the test as well.
        ASSERT_TRUE(started) << started.error().text().toStdString();
    }

    // Waits (the daemon runs in real time) until `enough` holds, checked under the lock.
    template <class P>
    bool waitFor(P enough, std::chrono::seconds timeout = 10s)
    {
        return cadro::test::waitUntil(
            [&] {
                // Taken anew for each check, so the handlers can add frames in between. The
                // condition must not lock the mutex itself.
                std::lock_guard lock(mutex);
                return enough();
            },
            int(std::chrono::milliseconds(timeout).count()));
    }

    // Index of the first of `count` pairs in a row whose channels are both louder than
    // `level`, waiting for them.
    std::optional<std::size_t> loudRun(std::size_t count, double level = 0.1)
    {
        std::size_t from = 0;
        const bool found = waitFor([&] {
            std::size_t run = 0;
            for (std::size_t i = 0; i < pairs.size(); ++i) {
                // One quiet side is enough to start the count again. With a count of 20 and pairs
                // 5 to 24 loud, the run reaches 20 at index 24 and the result is 24 + 1 - 20 = 5.
                run = (rms(pairs[i].mic) > level && rms(pairs[i].system) > level) ? run + 1 : 0;
                if (run == count) {
                    from = i + 1 - count;
                    return true;
                }
            }
            return false;
        });
        return found ? std::optional(from) : std::nullopt;
    }

    // The range must already have arrived, as it has for an index from loudRun. Pairs are appended
    // and not removed, so that index stays right after the lock is released. Twenty pairs of 1600
    // samples give 32000 samples, two seconds at 16 kHz.
    std::vector<std::int16_t> joined(std::size_t from, std::size_t count, bool micSide)
    {
        std::lock_guard lock(mutex);
        std::vector<std::int16_t> out;
        for (std::size_t i = from; i < from + count; ++i) {
            const auto &v = micSide ? pairs[i].mic : pairs[i].system;
            out.insert(out.end(), v.begin(), v.end());
        }
        return out;
    }

    PipeWireRig rig;
    QString sink, mic;
    QElapsedTimer clock;
    ObservedBackend *backend = nullptr;
    std::shared_ptr<MeetingCaptureEngine> engine;
    // Guards the records below, which the engine's handlers write while the test reads them.
    std::mutex mutex;
    std::vector<qsizetype> frameSizes;
    std::vector<int> channels;
    std::vector<std::int16_t> pending;
    std::vector<Pair> pairs;
    QStringList events;
};

TEST_F(RealDaemon, CapturesBothTonesAsPairedFramesAtTenPairsASecond)
{
    ASSERT_NO_FATAL_FAILURE(startEngine(false));
    rig.play(rig.tone(440, 48000, 2, 6), sink);
    // The tone goes into the virtual microphone's feed, so the capture hears it as microphone
    // input, apart from the tone on the sink.
    rig.play(rig.tone(1000, 48000, 1, 6), mic + QStringLiteral("_feed"));

    const auto from = loudRun(20);
    ASSERT_TRUE(from) << "no second of both tones within 10 s";
    const auto micTone = joined(*from, 20, true);
    const auto systemTone = joined(*from, 20, false);
    EXPECT_NEAR(dominantFrequency(micTone, 16000), 1000, 3);
    EXPECT_NEAR(dominantFrequency(systemTone, 16000), 440, 3);
    // Half-amplitude sines: 0.354 RMS. The microphone passes unchanged; the system tone
    // plays on both channels, and PipeWire's stereo-to-mono mix (-3 dB per channel) puts
    // it 3 dB above either one.
    EXPECT_NEAR(20 * std::log10(rms(micTone) / 0.354), 0.0, 1.0);
    // Each channel at -3 dB is about 0.25 RMS; two equal ones add up to 0.5, and 20 * log10(0.5 /
    // 0.354) is 3.0 dB.
    EXPECT_NEAR(20 * std::log10(rms(systemTone) / 0.354), 3.0, 1.0);

    std::lock_guard lock(mutex);
    const auto &first = pairs[*from];
    const auto &last = pairs[*from + 19];
    // Twenty pairs span 19 intervals: 1900 ms between the first and the last gives exactly 10. The
    // tolerance accepts roughly 1650 to 2235 ms.
    const double perSecond = 19.0 * 1000.0 / double(last.arrivedMs - first.arrivedMs);
    EXPECT_NEAR(perSecond, 10.0, 1.5);
    EXPECT_TRUE(std::all_of(frameSizes.begin(), frameSizes.end(), [](auto n) { return n == 3200; }));
    // Checked over the whole run, not just the loud part: the frame handler's pairing relies on
    // this strict alternation.
    for (std::size_t i = 0; i < channels.size(); ++i)
        ASSERT_EQ(channels[i], i % 2 == 0 ? 1 : 2) << "frame " << i;
}

TEST_F(RealDaemon, EchoCancelledMicrophoneKeepsItsOwnTone)
{
    ASSERT_NO_FATAL_FAILURE(startEngine(true));
    rig.play(rig.tone(440, 48000, 2, 8), sink);
    rig.play(rig.tone(1000, 48000, 1, 8), mic + QStringLiteral("_feed"));

    // The lower level lets a microphone tone weakened by the canceller still be found, so that it
    // fails on the measured loss below and not on a timeout.
    const auto from = loudRun(20, 0.05);
    ASSERT_TRUE(from) << "no second of both tones within 10 s";
    const auto micTone = joined(*from, 20, true);
    EXPECT_NEAR(dominantFrequency(micTone, 16000), 1000, 3);
    const double level = 20 * std::log10(rms(micTone) / 0.354);
    std::printf("microphone tone after the canceller: %.1f dB\n", level);
    // -6 dB is about half the amplitude, 0.177 RMS against 0.354.
    EXPECT_GT(level, -6.0);
}

TEST_F(RealDaemon, DefaultSinkSwitchRestartsTheCapture)
{
    // Added before the capture starts, so the later switch changes the default and nothing else.
    const QString other = rig.addSink(QStringLiteral("cadro_other"));
    ASSERT_FALSE(other.isEmpty()) << rig.lastError().toStdString();
    ASSERT_NO_FATAL_FAILURE(startEngine(false));
    // Read after the start has returned, so counting 1800 ms from here covers the 1.5 s guard with
    // 300 ms to spare.
    const qint64 startReturnedMs = clock.elapsed();
    rig.play(rig.tone(1000, 48000, 1, 10), mic + QStringLiteral("_feed"));
    // Past the start-up guard (1.5 s from the end of the start, on the engine's clock) the
    // switch restarts after the debounce. Frames alone do not tell: on a loaded machine
    // the system side runs while the microphone is still being connected, so pairs come in
    // before the start has ended.
    ASSERT_TRUE(waitFor([&] { return pairs.size() >= 18 && clock.elapsed() - startReturnedMs >= 1800; }));

    rig.setDefaultSink(other);
    ASSERT_TRUE(waitFor([&] { return !events.isEmpty(); }));
    std::size_t restartedAt = 0;
    {
        std::lock_guard lock(mutex);
        // Compares the whole list, so a second restart or another event by this time fails too.
        EXPECT_EQ(events, QStringList{"restarted: default output device changed"});
        restartedAt = pairs.size();
    }
    // Five more pairs are half a second of sound, counted from when the event was seen.
    ASSERT_TRUE(waitFor([&] { return pairs.size() >= restartedAt + 5; })) << "frames go on after the restart";
}

TEST_F(RealDaemon, StalledMicrophoneRestartsOnSilence)
{
    const QString spare = rig.addMicrophone(QStringLiteral("cadro_spare_mic"));
    ASSERT_FALSE(spare.isEmpty()) << rig.lastError().toStdString();
    ASSERT_NO_FATAL_FAILURE(startEngine(false));
    ASSERT_TRUE(waitFor([&] { return pairs.size() >= 5; }));

    // The microphone's process hangs: no more buffers. When the watchdog restarts, the
    // hung device is gone and the spare one is the default.
    engine->controlQueue().sync([&] {
        // The hook runs inside the restart, before the old streams are stopped and new ones
        // opened, so the new microphone stream finds the spare as the default. It holds its own
        // copy of the name because it can outlive the test body: if no restart comes, it is still
        // set at teardown.
        backend->beforeStop = [this, spare] {
            rig.killMicrophone(mic);
            rig.setDefaultSource(spare);
        };
    });
    ::kill(pid_t(rig.micPid(mic)), SIGSTOP);

    // Longer than the usual 10 s, because the silence has to last a while before the watchdog
    // acts.
    ASSERT_TRUE(waitFor([&] { return !events.isEmpty(); }, 15s));
    std::size_t restartedAt = 0;
    {
        std::lock_guard lock(mutex);
        // Fatal, because the next line reads the first event.
        ASSERT_EQ(events.size(), 1);
        // Just the beginning is compared: the length of the silence differs from run to run.
        EXPECT_TRUE(events.front().startsWith("restarted: no microphone audio for ")) << events.front().toStdString();
        restartedAt = pairs.size();
    }
    ASSERT_TRUE(waitFor([&] { return pairs.size() >= restartedAt + 5; })) << "frames go on from the spare microphone";
}

TEST_F(RealDaemon, NoDaemonFailsTheStartWithTheStepAndCode)
{
    // Made after the set-up has reached the real daemon. The optional lets the environment be put
    // back right after the start, before the assertions.
    std::optional<NoDaemon> noDaemon(std::in_place);
    auto source = std::make_shared<MeetingAudioSource>(
        MeetingCaptureEngine::create(std::make_unique<PipeWireCaptureBackend>()));
    const auto started = source->start([](AudioSource, QByteArrayView) {}, [](const QString &) {});
    noDaemon.reset();
    ASSERT_FALSE(started);
    // The step is fixed but the error number is left open, apart from its minus sign.
    EXPECT_TRUE(started.error().startsWith("create process tap failed: -")) << started.error().toStdString();
    // Stopping after a failed start must be harmless.
    source->stop();
}

} // namespace
} // namespace cadro::capture::test
