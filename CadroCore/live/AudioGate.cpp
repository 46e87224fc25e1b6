#include "CadroCore/live/AudioGate.h"

#include "CadroCore/live/LiveSocket.h"

#include <cstring>

namespace cadro {

void AudioGate::send(AudioSource source, QByteArrayView pcm)
{
    std::lock_guard lock(m_mutex);
    if (!m_socket)
        return;
    // One tag byte, then the samples unchanged, or silence of the same length while muted.
    QByteArray message(pcm.size() + 1, Qt::Uninitialized);
    char *out = message.data();
    out[0] = char(std::uint8_t(source));
    if (source == AudioSource::Mic && m_muted)
        std::memset(out + 1, 0, size_t(pcm.size()));
    else if (!pcm.isEmpty())
        std::memcpy(out + 1, pcm.data(), size_t(pcm.size()));
    m_socket->sendAudio(std::move(message));
}

AudioFrameSource::FrameCallback AudioGate::frameCallback()
{
    return [this](AudioSource source, QByteArrayView pcm) { send(source, pcm); };
}

void AudioGate::setSocket(std::shared_ptr<LiveSocket> socket)
{
    {
        std::lock_guard lock(m_mutex);
        m_socket.swap(socket);
    }
    // The previous socket, if this was its last owner, is released outside the lock.
}

void AudioGate::setMuted(bool muted)
{
    std::lock_guard lock(m_mutex);
    m_muted = muted;
}

void AudioGate::attach(std::shared_ptr<LiveSocket> socket, bool muted)
{
    {
        std::lock_guard lock(m_mutex);
        m_muted = muted;
        m_socket.swap(socket);
    }
}

bool AudioGate::isMuted() const
{
    std::lock_guard lock(m_mutex);
    return m_muted;
}

bool AudioGate::hasSocket() const
{
    std::lock_guard lock(m_mutex);
    return bool(m_socket);
}

} // namespace cadro
