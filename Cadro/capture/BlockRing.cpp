#include "Cadro/capture/BlockRing.h"

namespace cadro::capture {

BlockRing::BlockRing(std::size_t capacityBytes)
    // Value-initialised: writing every page here, on the owner's thread, keeps the page
    // faults of first use off the real-time thread that pushes.
    : m_capacity(align(capacityBytes)), m_bytes(std::make_unique<std::byte[]>(m_capacity))
{
}

bool BlockRing::push(std::uint64_t generation, const CaptureFormat &format, const void *data,
                     std::uint32_t frames) noexcept
{
    const std::size_t bytes = std::size_t(frames) * format.bytesPerFrame();
    const std::size_t need = sizeof(Header) + align(bytes);
    std::size_t w = m_write.load(std::memory_order_relaxed);
    const std::size_t r = m_read.load(std::memory_order_acquire);
    const std::size_t pos = w % m_capacity;
    const std::size_t tail = m_capacity - pos;
    // A block never wraps: the tail is skipped when the block does not fit in it.
    const std::size_t skip = tail < need ? tail : 0;
    if (need > m_capacity / 2 || (w - r) + skip + need > m_capacity) {
        m_dropped.fetch_add(1, std::memory_order_relaxed);
        return false;
    }
    if (skip) {
        if (tail >= sizeof(Header)) {
            const Header marker{0, 0, 0, kWrap};
            std::memcpy(m_bytes.get() + pos, &marker, sizeof marker);
        }
        w += skip;
    }
    const Header h{generation, format.pack(), frames, std::uint32_t(bytes)};
    std::byte *at = m_bytes.get() + w % m_capacity;
    std::memcpy(at, &h, sizeof h);
    if (bytes)
        std::memcpy(at + sizeof h, data, bytes);
    m_write.store(w + need, std::memory_order_release);
    return true;
}

} // namespace cadro::capture
