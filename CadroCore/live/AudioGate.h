#pragma once

#include "CadroCore/live/AudioFrameSource.h"
#include "CadroCore/live/AudioSource.h"

#include <QByteArrayView>
#include <memory>
#include <mutex>

namespace cadro {

class LiveSocket;

// Between a frame source and the live socket: tags each frame with its source byte,
// silences the microphone while muted, and drops frames while no socket is attached.
//
// Lock order: the gate's lock, then the socket's; a frame is queued on the socket with the
// gate's lock held, so a frame sent after setSocket(nullptr) has returned never reaches
// the old socket.
class AudioGate {
public:
    AudioGate() = default;
    AudioGate(const AudioGate &) = delete;
    AudioGate &operator=(const AudioGate &) = delete;

    // The frame callback: called on the frame source's thread.
    void send(AudioSource source, QByteArrayView pcm);
    // A callback for AudioFrameSource::start that forwards to send(); the gate must outlive
    // the capture it is handed to.
    AudioFrameSource::FrameCallback frameCallback();

    // Owner's side (any thread).
    void setSocket(std::shared_ptr<LiveSocket> socket);
    void setMuted(bool muted);
    // Both at once, as capture starts, so that no frame sees one without the other.
    void attach(std::shared_ptr<LiveSocket> socket, bool muted);

    bool isMuted() const;
    bool hasSocket() const;

private:
    mutable std::mutex m_mutex;
    std::shared_ptr<LiveSocket> m_socket;
    bool m_muted = false;
};

} // namespace cadro
