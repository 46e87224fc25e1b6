#pragma once

#include "Cadro/capture/MeetingCaptureEngine.h"
#include "TestCaptureBackend.h"
#include "tests/support/ManualLiveClock.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <mutex>
#include <numeric>

namespace cadro::capture::test {

struct CapturedFrame {
    int channel;
    std::vector<std::int16_t> samples;
};

// An engine over the scripted backend and a manual clock, with its frames and events
// collected.
class CaptureEngineFixture : public ::testing::Test {
protected:
    using ms = std::chrono::milliseconds;

    CaptureEngineFixture()
    {
        auto backend = std::make_unique<TestCaptureBackend>();
        backendPtr = backend.get();
        engine = MeetingCaptureEngine::create(std::move(backend), clock);
        engine->setFrameHandler([this](int channel, QByteArrayView pcm) {
            std::lock_guard lock(mutex);
            const auto *s = reinterpret_cast<const std::int16_t *>(pcm.data());
            frames.push_back({channel, std::vector<std::int16_t>(s, s + pcm.size() / 2)});
        });
        engine->setEventHandler([this](const QString &name, const QString &detail) {
            std::lock_guard lock(mutex);
            events << name + QStringLiteral(": ") + detail;
        });
    }

    // The owner's part before a release: stop, then clear the handlers.
    ~CaptureEngineFixture() override
    {
        if (!engine)
            return;
        engine->stop();
        engine->setFrameHandler({});
        engine->setEventHandler({});
    }

    TestCaptureBackend &backend() { return *backendPtr; }

    // Lets the processing queue catch up with the audio played so far.
    void flush() { engine->processQueue().sync([] {}); }

    // Moves the clock in steps on the control queue, running every timer that falls due;
    // with `feedMicrophone`, 100 ms of microphone audio arrives at every step.
    void advance(ms total, bool feedMicrophone = false, ms step = ms(100))
    {
        for (ms done{0}; done < total; done += step) {
            engine->controlQueue().sync([&] { clock->advance(step); });
            engine->controlQueue().sync([] {});
            if (feedMicrophone)
                backend().playMicrophone(std::vector<std::int16_t>(1600, 0));
        }
        engine->controlQueue().sync([] {});
        flush();
    }

    std::vector<CapturedFrame> takeFrames()
    {
        flush();
        std::lock_guard lock(mutex);
        return std::exchange(frames, {});
    }
    QStringList takeEvents()
    {
        engine->controlQueue().sync([] {});
        std::lock_guard lock(mutex);
        return std::exchange(events, {});
    }

    static std::vector<std::int16_t> ramp(std::size_t n, int from = 1)
    {
        std::vector<std::int16_t> v(n);
        for (std::size_t i = 0; i < n; ++i)
            v[i] = std::int16_t((from + int(i)) % 30000);
        return v;
    }

    std::shared_ptr<cadro::test::ManualLiveClock> clock = std::make_shared<cadro::test::ManualLiveClock>();
    TestCaptureBackend *backendPtr = nullptr;
    std::shared_ptr<MeetingCaptureEngine> engine;
    std::mutex mutex;
    std::vector<CapturedFrame> frames;
    QStringList events;
};

} // namespace cadro::capture::test
