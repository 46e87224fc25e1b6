#pragma once

#include "Cadro/capture/CaptureBackend.h"

#include <QString>
#include <chrono>
#include <memory>

namespace cadro::platform {
class PipeWireConnection;
}

namespace cadro::capture {

// The capture backend on PipeWire. System audio is a capture of the default sink's
// monitor, so it holds everything played on the device the user listens to; the
// microphone is a capture of the default source. Both ask the graph for 16 kHz s16 mono,
// which PipeWire's adapter delivers itself wherever it can.
//
// Each hardware start opens its own connection to the daemon (a pw_thread_loop), so a
// restart after the daemon went away reconnects; the default-sink watch has one of its
// own for the life of the watch.
class PipeWireCaptureBackend final : public CaptureBackend {
public:
    struct Options {
        QString systemNodeName = QStringLiteral("cadro-meeting-audio");
        QString microphoneNodeName = QStringLiteral("cadro-microphone");
        // How long a new microphone stream may take to be linked and agree on a format.
        std::chrono::milliseconds microphoneTimeout{3000};
    };

    PipeWireCaptureBackend();
    explicit PipeWireCaptureBackend(Options options);
    ~PipeWireCaptureBackend() override;

    void attach(CaptureInput *input) override;
    Expected<void, MeetingCaptureError> startSystem(std::uint64_t generation) override;
    Expected<void, MeetingCaptureError> startMicrophone(std::uint64_t generation) override;
    void stopHardware() override;
    bool microphoneRunning() override;
    void watchDefaultOutput() override;
    void unwatchDefaultOutput() override;

private:
    class Stream;
    enum class StreamKind { System, Microphone };
    class DefaultSinkWatch;

    // The steps that name a stream's failures: connecting, creating it, connecting it.
    struct StreamSteps {
        QString connect;
        QString create;
        QString start;
    };

    Expected<void, MeetingCaptureError> connect(const QString &failedStep);
    // Connects to the daemon, creates and connects one stream of `kind` into `slot`, and for
    // the microphone waits until it is linked; under the loop's lock.
    Expected<void, MeetingCaptureError> openStream(std::unique_ptr<Stream> &slot, StreamKind kind, std::uint64_t generation,
                                                   const QString &nodeName, const StreamSteps &steps);
    Expected<void, MeetingCaptureError> awaitMicrophoneFormat();

    Options m_options;
    CaptureInput *m_input = nullptr;
    std::unique_ptr<platform::PipeWireConnection> m_connection;
    std::unique_ptr<Stream> m_system;
    std::unique_ptr<Stream> m_microphone;
    std::unique_ptr<DefaultSinkWatch> m_watch;
};

} // namespace cadro::capture
