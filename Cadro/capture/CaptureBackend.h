#pragma once

#include "Cadro/capture/CaptureFormat.h"
#include "Cadro/capture/MeetingCaptureError.h"
#include "CadroCore/common/Expected.h"

#include <cstdint>

namespace cadro::capture {

// What the capture engine hears from its backend. Audio arrives on the backend's
// real-time threads; the other calls on any thread but never from inside a call of
// the engine into the backend.
class CaptureInput {
public:
    virtual ~CaptureInput() = default;
    // Real-time safe: copies the block and hands it over without allocating or blocking.
    virtual void systemAudio(std::uint64_t generation, const CaptureFormat &format, const void *data,
                             std::uint32_t frames) noexcept = 0;
    virtual void microphoneAudio(std::uint64_t generation, const CaptureFormat &format, const void *data,
                                 std::uint32_t frames) noexcept = 0;
    // A stream of that run failed, lost its connection or had its format changed.
    virtual void streamChanged(std::uint64_t generation) = 0;
    // The default output device (sink) changed.
    virtual void defaultOutputChanged() = 0;
};

// The audio system under the capture engine: PipeWire in the product, a scripted double
// in tests. The engine calls it from its control queue only, one call at a time.
class CaptureBackend {
public:
    virtual ~CaptureBackend() = default;

    // Called once, before anything else.
    virtual void attach(CaptureInput *input) = 0;
    // Starts the capture of what the machine plays; its blocks carry `generation`.
    virtual Expected<void, MeetingCaptureError> startSystem(std::uint64_t generation) = 0;
    // Starts the capture of the default microphone; its blocks carry `generation`.
    virtual Expected<void, MeetingCaptureError> startMicrophone(std::uint64_t generation) = 0;
    // Stops whatever was started, also after a start that failed half-way. On return no
    // audio callback of the stopped streams runs or will run.
    virtual void stopHardware() = 0;
    // Whether the microphone stream still runs (connected and not failed).
    virtual bool microphoneRunning() = 0;
    // Reports changes of the default output device until unwatched.
    virtual void watchDefaultOutput() = 0;
    virtual void unwatchDefaultOutput() = 0;
};

} // namespace cadro::capture
