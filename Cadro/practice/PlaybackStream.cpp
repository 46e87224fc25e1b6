#include "Cadro/practice/PlaybackStream.h"

#include "Cadro/platform/PipeWireConnection.h"

#include <pipewire/pipewire.h>
#include <spa/param/audio/format-utils.h>

#include <algorithm>

namespace cadro::practice {

struct PlaybackStream::Hook {
    spa_hook listener{};
    bool hooked = false;
};

PlaybackStream::PlaybackStream(std::shared_ptr<platform::PipeWireConnection> connection, const PlaybackFormat &format,
                               const Options &options)
    : m_connection(std::move(connection)), m_format(format),
      m_ring(format.channels, options.capacity, options.maxQueuedFrames),
      m_hook(std::make_unique<Hook>()), m_state(PW_STREAM_STATE_UNCONNECTED)
{
}

std::unique_ptr<PlaybackStream> PlaybackStream::open(std::shared_ptr<platform::PipeWireConnection> connection,
                                                     const PlaybackFormat &format, const Options &options)
{
    if (!connection || connection->lost())
        return nullptr;
    std::unique_ptr<PlaybackStream> s(new PlaybackStream(connection, format, options));
    platform::PipeWireConnection::Lock lock(*connection);
    pw_properties *props = pw_properties_new(PW_KEY_MEDIA_TYPE, "Audio", PW_KEY_MEDIA_CATEGORY, "Playback",
                                             PW_KEY_NODE_NAME, options.nodeName.c_str(),
                                             // About 21 ms: speech needs no lower latency, and
                                             // fewer wake-ups cost less.
                                             PW_KEY_NODE_LATENCY, "1024/48000", nullptr);
    if (!props)
        return nullptr;
    s->m_stream = pw_stream_new(connection->core(), options.nodeName.c_str(), props);
    if (!s->m_stream)
        return nullptr;
    static const pw_stream_events events = [] {
        pw_stream_events e{};
        e.version = PW_VERSION_STREAM_EVENTS;
        e.state_changed = [](void *data, pw_stream_state old, pw_stream_state state, const char *error) {
            onStateChanged(data, old, state, error);
        };
        e.param_changed = &PlaybackStream::onParamChanged;
        e.process = &PlaybackStream::onProcess;
        return e;
    }();
    pw_stream_add_listener(s->m_stream, &s->m_hook->listener, &events, s.get());
    s->m_hook->hooked = true;

    std::uint8_t buffer[1024];
    spa_pod_builder builder = SPA_POD_BUILDER_INIT(buffer, sizeof buffer);
    spa_audio_info_raw info{};
    info.format = SPA_AUDIO_FORMAT_F32;
    info.rate = format.rate;
    info.channels = format.channels;
    if (format.channels == 1) {
        info.position[0] = SPA_AUDIO_CHANNEL_MONO;
    } else if (format.channels == 2) {
        info.position[0] = SPA_AUDIO_CHANNEL_FL;
        info.position[1] = SPA_AUDIO_CHANNEL_FR;
    } else {
        // Speech in more channels has no layout we know; the adapter maps them in order.
        info.flags = SPA_AUDIO_FLAG_UNPOSITIONED;
    }
    const spa_pod *params[1] = {spa_format_audio_raw_build(&builder, SPA_PARAM_EnumFormat, &info)};
    const auto flags =
        pw_stream_flags(PW_STREAM_FLAG_AUTOCONNECT | PW_STREAM_FLAG_MAP_BUFFERS | PW_STREAM_FLAG_RT_PROCESS);
    if (pw_stream_connect(s->m_stream, PW_DIRECTION_OUTPUT, PW_ID_ANY, flags, params, 1) < 0)
        return nullptr;

    // A stream counts as started once the session manager has linked it and the graph
    // agreed on its format; one that nothing links would hold queued speech for ever, so
    // the loop gives up on it at the deadline. Nobody waits for either here.
    pw_loop *loop = pw_thread_loop_get_loop(connection->loop());
    s->m_deadline = pw_loop_add_timer(loop, &PlaybackStream::onStartDeadline, s.get());
    if (!s->m_deadline)
        return nullptr;
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(options.startTimeout).count();
    timespec after{time_t(ns / 1'000'000'000), long(ns % 1'000'000'000)};
    if (after.tv_sec == 0 && after.tv_nsec == 0)
        after.tv_nsec = 1; // a zero value disarms the timer
    pw_loop_update_timer(loop, s->m_deadline, &after, nullptr, false);
    return s;
}

PlaybackStream::~PlaybackStream()
{
    if (!m_stream && !m_deadline)
        return;
    platform::PipeWireConnection::Lock lock(*m_connection);
    destroy();
}

void PlaybackStream::destroy()
{
    if (m_deadline)
        pw_loop_destroy_source(pw_thread_loop_get_loop(m_connection->loop()), m_deadline);
    m_deadline = nullptr;
    if (!m_stream)
        return;
    if (m_hook->hooked)
        spa_hook_remove(&m_hook->listener);
    m_hook->hooked = false;
    pw_stream_destroy(m_stream);
    m_stream = nullptr;
    // Waits for a process callback that may still be running on the real-time thread: a
    // blocking no-op there returns only after it.
    pw_data_loop_invoke(pw_context_get_data_loop(m_connection->context()),
                        [](spa_loop *, bool, uint32_t, const void *, size_t, void *) { return 0; }, 0, nullptr, 0,
                        true, nullptr);
}

bool PlaybackStream::failed() const
{
    const int state = m_state.load(std::memory_order_acquire);
    return m_connection->lost() || m_timedOut.load(std::memory_order_acquire) || state == PW_STREAM_STATE_ERROR
           || (state == PW_STREAM_STATE_UNCONNECTED && m_hasFormat.load());
}

void PlaybackStream::onStateChanged(void *data, int, int state, const char *)
{
    auto *s = static_cast<PlaybackStream *>(data);
    s->m_state.store(state, std::memory_order_release);
}

void PlaybackStream::onParamChanged(void *data, std::uint32_t id, const spa_pod *param)
{
    auto *s = static_cast<PlaybackStream *>(data);
    if (id != SPA_PARAM_Format || !param || s->m_timedOut.load(std::memory_order_acquire))
        return;
    s->m_hasFormat.store(true, std::memory_order_release);
}

// The loop's thread, at the start deadline.
void PlaybackStream::onStartDeadline(void *data, std::uint64_t)
{
    auto *s = static_cast<PlaybackStream *>(data);
    if (s->m_hasFormat.load(std::memory_order_acquire))
        return;
    // Taken off the graph, so that a link coming later cannot play speech the player has
    // already given up on (and let the microphone through for).
    s->m_timedOut.store(true, std::memory_order_release);
    pw_stream_disconnect(s->m_stream);
}

// Real-time thread: dequeue, account, copy from the ring, queue. No allocation, no lock.
void PlaybackStream::onProcess(void *data)
{
    auto *s = static_cast<PlaybackStream *>(data);
    // Nothing to play and nothing waiting to be played back: leave the buffers alone and
    // let the graph fill in silence, so an idle stream costs next to nothing.
    if (s->m_ring.drained())
        return;
    pw_buffer *b = pw_stream_dequeue_buffer(s->m_stream);
    if (!b)
        return;
    spa_data &d = b->buffer->datas[0];
    const std::uint32_t stride = s->m_format.channels * sizeof(float);
    if (!d.data || !d.chunk || d.maxsize < stride) {
        pw_stream_queue_buffer(s->m_stream, b);
        return;
    }
    std::uint32_t frames = d.maxsize / stride;
    if (b->requested > 0)
        frames = std::uint32_t(std::min<std::uint64_t>(frames, b->requested));

    pw_time t{};
    if (pw_stream_get_time_n(s->m_stream, &t, sizeof t) == 0) {
        // The delay is in the graph's clock; our timeline counts frames of our own rate.
        std::uint64_t delay = 0;
        if (t.delay > 0 && t.rate.denom > 0)
            delay = std::uint64_t(t.delay) * t.rate.num * s->m_format.rate / t.rate.denom;
        const std::uint64_t inFlight = t.queued + t.buffered + delay;
        const std::uint64_t rendered = s->m_ring.rendered();
        s->m_ring.retire(rendered > inFlight ? rendered - inFlight : 0);
    }
    s->m_ring.render(static_cast<float *>(d.data), frames);
    d.chunk->offset = 0;
    d.chunk->stride = int32_t(stride);
    d.chunk->size = frames * stride;
    // In frames, so that pw_time.queued counts frames as well.
    b->size = frames;
    pw_stream_queue_buffer(s->m_stream, b);
}

} // namespace cadro::practice
