#include "CadroCore/practice/PracticeAudioGate.h"

#include "CadroCore/live/LiveSocket.h"
#include "CadroCore/practice/PracticeAudioSink.h"

namespace cadro {

void PracticeAudioGate::send(QByteArrayView frame)
{
    std::lock_guard lock(m_mutex);
    if (!m_listening || m_muted)
        return;
    // The buyer is speaking or about to: the microphone would only echo the buyer back.
    if (m_sink && m_sink->isPlaying())
        return;
    if (!m_socket)
        return;
    m_socket->sendAudio(frame.toByteArray());
}

void PracticeAudioGate::attach(std::shared_ptr<LiveSocket> socket, std::shared_ptr<PracticeAudioSink> sink,
                               bool muted)
{
    std::lock_guard lock(m_mutex);
    m_socket.swap(socket);
    m_sink.swap(sink);
    m_muted = muted;
    // The previous socket and sink are released after the lock, when the locals go.
}

void PracticeAudioGate::detachSocket()
{
    std::shared_ptr<LiveSocket> previous;
    std::lock_guard lock(m_mutex);
    m_socket.swap(previous);
}

void PracticeAudioGate::setMuted(bool muted)
{
    std::lock_guard lock(m_mutex);
    m_muted = muted;
}

void PracticeAudioGate::setListening(bool listening)
{
    std::lock_guard lock(m_mutex);
    m_listening = listening;
}

bool PracticeAudioGate::isListening() const
{
    std::lock_guard lock(m_mutex);
    return m_listening;
}

bool PracticeAudioGate::isMuted() const
{
    std::lock_guard lock(m_mutex);
    return m_muted;
}

bool PracticeAudioGate::hasSocket() const
{
    std::lock_guard lock(m_mutex);
    return bool(m_socket);
}

} // namespace cadro
