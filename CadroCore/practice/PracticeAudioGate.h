#pragma once

#include <QByteArrayView>
#include <memory>
#include <mutex>

namespace cadro {

class LiveSocket;
class PracticeAudioSink;

// The practice uplink's switch. A microphone frame goes to the server, unchanged and
// untagged, only while the server listens, the microphone is not muted, the buyer's voice
// is neither playing nor queued in the sink, and a socket is attached; otherwise it is
// dropped (never buffered, never replaced by silence).
//
// Threads: send() runs on the capture's processing thread; the owner changes the state
// from its own thread. Every read and write of the state happens under the gate's lock,
// and send() holds it while it asks the sink and queues on the socket, so the lock order
// is always gate, then sink, then socket. A frame sent after detachSocket() or
// setListening(false) has returned never reaches the socket.
class PracticeAudioGate {
public:
    PracticeAudioGate() = default;
    PracticeAudioGate(const PracticeAudioGate &) = delete;
    PracticeAudioGate &operator=(const PracticeAudioGate &) = delete;

    // One microphone frame (any thread).
    void send(QByteArrayView frame);

    // Arms the gate as capture starts: the run's socket, the sink and the current mute,
    // all at once. The sink stays set until the next attach.
    void attach(std::shared_ptr<LiveSocket> socket, std::shared_ptr<PracticeAudioSink> sink, bool muted);
    // As capture stops: every later frame is dropped.
    void detachSocket();
    void setMuted(bool muted);
    // True exactly while the server's status is listening.
    void setListening(bool listening);

    bool isListening() const;
    bool isMuted() const;
    bool hasSocket() const;

private:
    mutable std::mutex m_mutex;
    std::shared_ptr<LiveSocket> m_socket;
    std::shared_ptr<PracticeAudioSink> m_sink;
    bool m_muted = false;
    bool m_listening = false;
};

} // namespace cadro
