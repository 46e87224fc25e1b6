/*
 * Stands in for the audio hardware behind the capture engine. Start and stop requests are logged
 * under a mutex together with the latest generation, and the play and change methods call straight
 * into the attached CaptureInput on the test's own thread. attach() must therefore come before any
 * of them.
 */
#pragma once

#include "Cadro/capture/CaptureBackend.h"

#include <QStringList>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

namespace cadro::capture::test {

// A scripted audio system: records what the engine asks of it, fails the steps a test
// names, and lets the test play audio and device events into the engine.
class TestCaptureBackend final : public CaptureBackend {
public:
    ~TestCaptureBackend() override
    {
        if (onDestroyed)
            onDestroyed();
    }

    void attach(CaptureInput *input) override { m_input = input; }

    Expected<void, MeetingCaptureError> startSystem(std::uint64_t generation) override
    {
        std::lock_guard lock(m_mutex);
        m_calls << QStringLiteral("startSystem");
        // Recorded even when the start is about to fail, as is the call itself.
        m_generation = generation;
        if (failSystem)
            return Unexpected{*failSystem};
        return {};
    }

    Expected<void, MeetingCaptureError> startMicrophone(std::uint64_t generation) override
    {
        std::lock_guard lock(m_mutex);
        m_calls << QStringLiteral("startMicrophone");
        m_generation = generation;
        if (failMicrophone)
            return Unexpected{*failMicrophone};
        return {};
    }

    void stopHardware() override
    {
        // Runs before the lock is taken, so the hook may block or call calls() and generation(),
        // which lock the same non-recursive mutex.
        if (beforeStop)
            beforeStop();
        std::lock_guard lock(m_mutex);
        m_calls << QStringLiteral("stopHardware");
        ++m_stops;
        m_stopped.notify_all();
    }

    // Reports only what the test put in micRunning; starting or stopping the hardware does not
    // change it.
    bool microphoneRunning() override { return micRunning; }
    void watchDefaultOutput() override { watching = true; }
    void unwatchDefaultOutput() override { watching = false; }

    // --- test side ---
    std::optional<MeetingCaptureError> failSystem;
    std::optional<MeetingCaptureError> failMicrophone;
    // Atomic, as are the watch flags, because these are read and written without m_mutex.
    std::atomic<bool> micRunning = true;
    std::atomic<bool> watching = false;
    // Run on the thread that stops the hardware, and on the one that destroys the backend.
    std::function<void()> beforeStop;
    std::function<void()> onDestroyed;

    QStringList calls()
    {
        std::lock_guard lock(m_mutex);
        return m_calls;
    }
    // Counts failed starts and restarts too.
    int startCount() { return int(calls().count(QStringLiteral("startSystem"))); }
    std::uint64_t generation()
    {
        std::lock_guard lock(m_mutex);
        return m_generation;
    }
    // n is the total since construction, not further stops from now: after one stop, waiting for
    // the next means passing 2. There is no timeout.
    void waitForStops(int n)
    {
        std::unique_lock lock(m_mutex);
        m_stopped.wait(lock, [&] { return m_stops >= n; });
    }

    // Without a generation the audio belongs to the latest start; passing an earlier number plays
    // audio left over from a previous one. generation() has released the mutex before the input is
    // called, so the engine may call back into this backend.
    void playMicrophone(const std::vector<std::int16_t> &samples, std::optional<std::uint64_t> generation = {})
    {
        m_input->microphoneAudio(generation.value_or(this->generation()), CaptureFormat::wire(), samples.data(),
                                 std::uint32_t(samples.size()));
    }
    void playSystem(const std::vector<std::int16_t> &samples, std::optional<std::uint64_t> generation = {})
    {
        m_input->systemAudio(generation.value_or(this->generation()), CaptureFormat::wire(), samples.data(),
                             std::uint32_t(samples.size()));
    }
    void changeDefaultOutput() { m_input->defaultOutputChanged(); }
    void changeStream(std::optional<std::uint64_t> generation = {})
    {
        m_input->streamChanged(generation.value_or(this->generation()));
    }

private:
    CaptureInput *m_input = nullptr;
    std::mutex m_mutex;
    std::condition_variable m_stopped;
    QStringList m_calls;
    // Stays 0 until the first start request.
    std::uint64_t m_generation = 0;
    int m_stops = 0;
};

} // namespace cadro::capture::test
