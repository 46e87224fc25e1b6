#pragma once

#include "Cadro/capture/CaptureFormat.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

namespace cadro::capture {

// A single-producer, single-consumer ring of audio blocks, allocated once. The producer is
// a real-time audio callback: push() copies and publishes without allocating, locking or
// blocking, and drops the block when the consumer has fallen too far behind.
class BlockRing {
public:
    struct Block {
        std::uint64_t generation;
        CaptureFormat format;
        const void *data;
        std::uint32_t frames;
    };

    explicit BlockRing(std::size_t capacityBytes);

    // Producer side. Returns false (and counts the drop) when the block does not fit.
    bool push(std::uint64_t generation, const CaptureFormat &format, const void *data, std::uint32_t frames) noexcept;

    // Consumer side: calls f(const Block &) for every published block, oldest first. The
    // data stays valid only during the call.
    template <class F>
    void drain(F &&f);

    std::uint64_t dropped() const { return m_dropped.load(std::memory_order_relaxed); }

private:
    struct Header {
        std::uint64_t generation;
        std::uint64_t format;
        std::uint32_t frames;
        std::uint32_t bytes; // payload size; kWrap marks the unused tail before a wrap
    };
    static constexpr std::uint32_t kWrap = 0xffffffffu;
    static constexpr std::size_t align(std::size_t n) { return (n + 7) & ~std::size_t(7); }

    std::size_t m_capacity;
    std::unique_ptr<std::byte[]> m_bytes;
    alignas(64) std::atomic<std::size_t> m_write{0};
    alignas(64) std::atomic<std::size_t> m_read{0};
    std::atomic<std::uint64_t> m_dropped{0};
};

template <class F>
void BlockRing::drain(F &&f)
{
    std::size_t r = m_read.load(std::memory_order_relaxed);
    const std::size_t w = m_write.load(std::memory_order_acquire);
    while (r < w) {
        const std::size_t pos = r % m_capacity;
        const std::size_t tail = m_capacity - pos;
        if (tail < sizeof(Header)) {
            r += tail;
            continue;
        }
        Header h;
        std::memcpy(&h, m_bytes.get() + pos, sizeof h);
        if (h.bytes == kWrap) {
            r += tail;
            continue;
        }
        f(Block{h.generation, CaptureFormat::unpack(h.format), m_bytes.get() + pos + sizeof(Header), h.frames});
        r += sizeof(Header) + align(h.bytes);
        m_read.store(r, std::memory_order_release);
    }
    m_read.store(r, std::memory_order_release);
}

} // namespace cadro::capture
