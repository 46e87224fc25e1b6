/*
 * Drives a MeetingAudioSource through a scripted capture backend and a clock that moves when the
 * test advances it. The fixture's callbacks record frame sizes and error texts under a mutex,
 * because they are called from the engine's queues. A test plays samples or triggers a device
 * change on the backend, then runs an empty task through the engine's queue so that pending work
 * is done before it looks at the records. The last test lets sources build their engines through a
 * factory and follows each engine's lifetime with a weak pointer.
 */
#include "Cadro/capture/MeetingAudioSource.h"
#include "TestCaptureBackend.h"
#include "tests/support/ManualLiveClock.h"

#include <gtest/gtest.h>

#include <mutex>

namespace cadro::capture::test {
namespace {

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest()
    {
        auto b = std::make_unique<TestCaptureBackend>();
        // Taken before the move below: the engine owns the backend from then on, so this pointer
        // is good only while the engine lives.
        backend = b.get();
        engine = MeetingCaptureEngine::create(std::move(b), clock);
        source = std::make_shared<MeetingAudioSource>(engine);
    }

    Expected<void, QString> start()
    {
        return source->start(
            [this](AudioSource s, QByteArrayView pcm) {
                std::lock_guard lock(mutex);
                // Only the size is kept, so nothing here depends on how long the view's bytes stay
                // valid.
                frames.push_back({s, int(pcm.size())});
            },
            [this](const QString &message) {
                std::lock_guard lock(mutex);
                errors << message;
            });
    }

    void restartAfterOutputChange()
    {
        // 25 steps of 100 ms put the clock 2.5 s past the start. Each step also plays 1600 silent
        // samples, 100 ms at 16 kHz, so the microphone does not look stalled while time passes.
        for (int i = 0; i < 25; ++i) {
            engine->controlQueue().sync([&] { clock->advance(std::chrono::milliseconds(100)); });
            backend->playMicrophone(std::vector<std::int16_t>(1600, 0));
        }
        backend->changeDefaultOutput();
        // The change is not acted on at once; this advance carries the clock past the debounce.
        engine->controlQueue().sync([&] { clock->advance(std::chrono::milliseconds(400)); });
        // Queued behind whatever the advance posted, so the restart has run by the time this
        // returns.
        engine->controlQueue().sync([] {});
    }

    std::shared_ptr<cadro::test::ManualLiveClock> clock = std::make_shared<cadro::test::ManualLiveClock>();
    TestCaptureBackend *backend = nullptr;
    std::shared_ptr<MeetingCaptureEngine> engine;
    std::shared_ptr<MeetingAudioSource> source;
    std::mutex mutex;
    std::vector<std::pair<AudioSource, int>> frames;
    QStringList errors;
};

TEST_F(AudioSourceTest, DeliversTaggedPairsWithEchoCancellationOn)
{
    ASSERT_TRUE(start());
    EXPECT_TRUE(engine->snapshot().echoCancellation);
    backend->playSystem(std::vector<std::int16_t>(1600, 100));
    backend->playMicrophone(std::vector<std::int16_t>(3200, 100));
    engine->processQueue().sync([] {});
    std::lock_guard lock(mutex);
    using P = std::pair<AudioSource, int>;
    // 3200 microphone samples make two frames of 1600 samples, 3200 bytes each. The system side
    // played just 1600, yet its second frame is expected at full length too, so the pairs stay
    // complete.
    EXPECT_EQ(frames, (std::vector<P>{P{AudioSource::Mic, 3200}, P{AudioSource::System, 3200},
                                      P{AudioSource::Mic, 3200}, P{AudioSource::System, 3200}}));
}

TEST_F(AudioSourceTest, RestartIsInvisibleAndAFailedRestartReachesTheErrorCallback)
{
    ASSERT_TRUE(start());
    restartAfterOutputChange();
    EXPECT_TRUE(errors.isEmpty());

    // Takes effect at the next microphone start, which is the one inside the restart.
    backend->failMicrophone = MeetingCaptureError::failed("no microphone input available");
    restartAfterOutputChange();
    std::lock_guard lock(mutex);
    EXPECT_EQ(errors, QStringList{"restart failed after default output device changed: no microphone input available"});
}

TEST_F(AudioSourceTest, StopFromInsideTheErrorCallbackReturns)
{
    // The session stops its source when capture fails; that call arrives on the engine's
    // own control queue.
    ASSERT_TRUE(source->start([](AudioSource, QByteArrayView) {}, [this](const QString &) { source->stop(); }));
    backend->failSystem = MeetingCaptureError::stepFailed("create process tap", -2);
    restartAfterOutputChange();
    // Getting this far is half the check: a stop that waited for the control queue while running
    // on it would hang in the call above.
    EXPECT_FALSE(engine->snapshot().running);
}

TEST_F(AudioSourceTest, FailedStartReturnsTheTextAndNothingArrivesAfterStop)
{
    backend->failSystem = MeetingCaptureError::stepFailed("create process tap", -2);
    const auto failed = start();
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error(), "create process tap failed: -2");

    // The same source and engine are used again, so a failed start must leave both able to start.
    backend->failSystem.reset();
    ASSERT_TRUE(start());
    source->stop();
    backend->playMicrophone(std::vector<std::int16_t>(1600, 1));
    // Without this flush an empty list could just mean that the frames had not been processed yet.
    engine->processQueue().sync([] {});
    std::lock_guard lock(mutex);
    EXPECT_TRUE(frames.empty());
}

// Between runs the source holds no engine: one is made at each start and goes at stop,
// or at once when its start fails.
TEST(AudioSourceEngines, AnEngineLivesOnlyWhileItsSourceRuns)
{
    auto clock = std::make_shared<cadro::test::ManualLiveClock>();
    int made = 0;
    // Weak, so that watching the engine does not keep it alive.
    std::weak_ptr<MeetingCaptureEngine> last;
    MeetingAudioSource source([&] {
        ++made;
        auto engine = MeetingCaptureEngine::create(std::make_unique<TestCaptureBackend>(), clock);
        last = engine;
        return engine;
    });
    EXPECT_EQ(made, 0);
    EXPECT_EQ(source.engine(), nullptr);

    for (int run = 1; run <= 2; ++run) {
        ASSERT_TRUE(source.start([](AudioSource, QByteArrayView) {}, [](const QString &) {}));
        EXPECT_EQ(made, run);
        ASSERT_NE(source.engine(), nullptr);
        EXPECT_TRUE(source.engine()->snapshot().running);
        source.stop();
        EXPECT_EQ(source.engine(), nullptr);
        // Expiry shows more than the null above: no other owner, such as a queued task, still
        // holds the engine.
        EXPECT_TRUE(last.expired()) << "run " << run;
    }

    // The next engine fails to start: it goes at once.
    MeetingAudioSource failing([&] {
        auto b = std::make_unique<TestCaptureBackend>();
        b->failSystem = MeetingCaptureError::stepFailed("create process tap", -2);
        auto engine = MeetingCaptureEngine::create(std::move(b), clock);
        last = engine;
        return engine;
    });
    EXPECT_FALSE(failing.start([](AudioSource, QByteArrayView) {}, [](const QString &) {}));
    EXPECT_EQ(failing.engine(), nullptr);
    EXPECT_TRUE(last.expired());
    source.stop(); // harmless when stopped
}

} // namespace
} // namespace cadro::capture::test
