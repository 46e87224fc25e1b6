#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace cadro::practice {

// The chunks of one playback stream on their way to PipeWire's thread: a single-producer,
// single-consumer ring of float chunks with a timeline of the frames handed to the graph.
//
// The producer (the player, under its lock) converts each chunk straight into a slot;
// slots keep their memory, so a steady stream of chunks stops allocating once the slots
// have grown. The frames queued and not yet played back are bounded: a chunk that would
// pass the bound is refused. So is the memory the slots keep: once it passes twice what
// the bound holds, the producer frees the slots already played back. The consumer (the real-time process callback) copies chunks out, notes where
// each chunk ends on the timeline, and retires a chunk once the timeline's played position
// has passed its last frame. It never allocates, locks or blocks. Chunks retired so far
// are published through one atomic counter.
class ChunkRing {
public:
    static constexpr std::uint64_t unbounded = UINT64_MAX;

    ChunkRing(std::uint32_t channels, std::size_t capacity, std::uint64_t maxQueuedFrames = unbounded);
    ChunkRing(const ChunkRing &) = delete;
    ChunkRing &operator=(const ChunkRing &) = delete;

    std::uint32_t channels() const { return m_channels; }

    // Producer side. Both return false, and queue nothing, when every slot is in use.
    // `frames` whole frames of signed 16-bit little-endian interleaved samples; also
    // refused when they would take the frames not yet played back past the bound.
    bool pushS16(const char *pcm, std::uint32_t frames);
    // Interleaved float samples, taken over without a copy; a partial frame is cut off.
    bool pushFloat(std::vector<float> samples);
    // Chunks pushed so far and chunks played back so far (any thread).
    std::uint64_t pushed() const { return m_head.load(std::memory_order_acquire); }
    std::uint64_t retired() const { return m_retired.load(std::memory_order_acquire); }
    // Producer side: frames pushed and not yet played back, and the bytes the slots keep.
    std::uint64_t queuedFrames() const;
    std::size_t heldBytes() const { return m_heldSamples * sizeof(float); }

    // Consumer side (real-time safe).
    // Retires the chunks whose last frame lies at or before `played` on the timeline.
    void retire(std::uint64_t played) noexcept;
    // Writes `frames` frames to `out`: queued chunk data, then silence. Advances the timeline.
    void render(float *out, std::uint32_t frames) noexcept;
    // Frames handed out by render() so far, silence included: the timeline's write position.
    std::uint64_t rendered() const noexcept { return m_rendered; }
    // Whether every pushed chunk has been rendered and retired.
    bool drained() const noexcept;

private:
    struct Slot {
        std::vector<float> samples; // at least frames * channels long
        std::uint32_t frames = 0;
        std::uint64_t end = 0;      // timeline position after its last frame (consumer only)
    };

    Slot *claim();
    void publish(std::uint32_t frames);
    // Frees the memory of slots played back while the slots keep more than they may.
    void reclaim();

    std::uint32_t m_channels;
    std::vector<Slot> m_slots;
    std::uint64_t m_maxQueuedFrames;
    alignas(64) std::atomic<std::uint64_t> m_head{0};    // producer: chunks pushed
    alignas(64) std::atomic<std::uint64_t> m_retired{0}; // consumer: chunks played back
    std::atomic<std::uint64_t> m_retiredFrames{0};       // consumer: their frames
    // Producer only.
    std::uint64_t m_pushedFrames = 0;
    std::size_t m_heldSamples = 0;  // the size of every slot's samples
    std::uint64_t m_reclaimed = 0;  // chunks below this have had their slot freed
    // Consumer only.
    std::uint64_t m_cursor = 0;   // the chunk being rendered
    std::uint32_t m_offset = 0;   // frames of it already rendered
    std::uint64_t m_rendered = 0;
};

} // namespace cadro::practice
