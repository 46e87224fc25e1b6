/*
 * Captures the microphone and the default sink's monitor through PipeWire and hands the raw blocks
 * to the attached CaptureInput. Both streams share one connection, opened by whichever starts
 * first and dropped by stopHardware; the default sink is watched over a second connection, so that
 * watch outlasts a hardware restart. Streams are set up and torn down with the loop locked, while
 * audio is copied out on PipeWire's real-time thread. A stream tags its blocks and reports with
 * the generation it was started with. attach must come before a start or a watch, since both copy
 * the input pointer.
 */
#include "Cadro/capture/PipeWireCaptureBackend.h"

#include "Cadro/platform/PipeWireConnection.h"

#include <pipewire/extensions/metadata.h>
#include <pipewire/pipewire.h>
#include <spa/param/audio/format-utils.h>
#include <spa/utils/result.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

namespace cadro::capture {

using platform::PipeWireConnection;

namespace {

// Turns errno into PipeWire's negative style, so ENOMEM (12) becomes -12. The fallback covers a
// call that failed without setting errno; a result of 0 would pass for success in openStream.
int lastError(int fallback)
{
    return errno > 0 ? -errno : fallback;
}

} // namespace

// One capture stream: the default sink's monitor or the default source.
class PipeWireCaptureBackend::Stream {
public:
    using Kind = StreamKind;

    Stream(PipeWireConnection &connection, Kind kind, std::uint64_t generation, CaptureInput *input)
        : m_connection(connection), m_kind(kind), m_generation(generation), m_input(input)
    {
    }

    ~Stream() { destroy(); }

    // Call with the loop locked. Returns 0 or PipeWire's negative error code.
    int create(const QString &nodeName)
    {
        const QByteArray name = nodeName.toUtf8();
        pw_properties *props = pw_properties_new(PW_KEY_MEDIA_TYPE, "Audio", PW_KEY_MEDIA_CATEGORY, "Capture",
                                                 PW_KEY_NODE_NAME, name.constData(),
                                                 // Frames are 100 ms, so blocks of a whole
                                                 // frame cost us nothing and keep the wake-ups
                                                 // of both the graph and us few. The graph
                                                 // caps it at its largest quantum and still
                                                 // follows any app that asks for less.
                                                 PW_KEY_NODE_LATENCY, "1600/16000", nullptr);
        if (!props)
            return lastError(-ENOMEM);
        // Without this property an input stream is linked to a source; with it the session manager
        // links it to a sink's monitor, which carries what the machine plays.
        if (m_kind == Kind::System)
            pw_properties_set(props, PW_KEY_STREAM_CAPTURE_SINK, "true");
        // Cleared so that a leftover errno from an earlier call is not reported as the reason this
        // one failed.
        errno = 0;
        // pw_stream_new takes ownership of props even when it fails, so they are not freed here on
        // either path.
        m_stream = pw_stream_new(m_connection.core(), name.constData(), props);
        if (!m_stream)
            return lastError(-ENOMEM);
        static const pw_stream_events events = [] {
            pw_stream_events e{};
            e.version = PW_VERSION_STREAM_EVENTS;
            e.state_changed = &Stream::onStateChanged;
            e.param_changed = &Stream::onParamChanged;
            e.process = &Stream::onProcess;
            return e;
        }();
        // The hook and the callbacks keep the address of this object, so a Stream must stay where
        // it was built; holding it by unique_ptr ensures that.
        pw_stream_add_listener(m_stream, &m_listener, &events, this);
        m_hooked = true;
        return 0;
    }

    // Call with the loop locked.
    int connect()
    {
        // The format pod is built inside this stack buffer and params points into it. That is
        // enough because pw_stream_connect copies the parameters before it returns.
        uint8_t buffer[1024];
        spa_pod_builder builder = SPA_POD_BUILDER_INIT(buffer, sizeof buffer);
        spa_audio_info_raw info{};
        // The only format offered is the engine's wire format, 16 kHz signed 16-bit mono, so
        // PipeWire does the resampling and downmixing and the engine can use such blocks as they
        // come.
        info.format = SPA_AUDIO_FORMAT_S16;
        info.rate = 16000;
        info.channels = 1;
        info.position[0] = SPA_AUDIO_CHANNEL_MONO;
        const spa_pod *params[1] = {spa_format_audio_raw_build(&builder, SPA_PARAM_EnumFormat, &info)};
        // AUTOCONNECT leaves the choice of target to the session manager, MAP_BUFFERS makes the
        // buffer memory readable in onProcess, and RT_PROCESS runs onProcess directly on the
        // real-time thread, which is why it must not block.
        const auto flags = pw_stream_flags(PW_STREAM_FLAG_AUTOCONNECT | PW_STREAM_FLAG_MAP_BUFFERS
                                           | PW_STREAM_FLAG_RT_PROCESS);
        return pw_stream_connect(m_stream, PW_DIRECTION_INPUT, PW_ID_ANY, flags, params, 1);
    }

    // From now on state and format changes are news for the engine.
    void markStarted() { m_started.store(true); }

    std::uint64_t generation() const { return m_generation; }
    bool hasFormat() const { return m_format.load() != 0; }
    pw_stream_state state() const { return m_state.load(); }
    bool running() const
    {
        // PAUSED counts as running because a linked stream rests there while the graph is idle. A
        // stream still connecting, in error or unconnected does not, nor does one whose connection
        // is lost.
        const auto s = state();
        return m_stream && !m_connection.lost() && (s == PW_STREAM_STATE_PAUSED || s == PW_STREAM_STATE_STREAMING);
    }

    // Call with the loop locked. On return the process callback no longer runs.
    void destroy()
    {
        // Makes a second call harmless: the destructor calls this too, and a stream whose creation
        // failed has nothing to tear down.
        if (!m_stream)
            return;
        // Both this and removing the hook come before pw_stream_destroy, as destroying a stream
        // changes its state; otherwise a deliberate stop would reach the engine as a stream
        // failure and ask for a restart.
        m_started.store(false);
        if (m_hooked)
            spa_hook_remove(&m_listener);
        m_hooked = false;
        pw_stream_destroy(m_stream);
        m_stream = nullptr;
        // Like waiting for an in-flight callback: a blocking no-op on the real-time thread.
        pw_data_loop_invoke(pw_context_get_data_loop(m_connection.context()),
                            [](spa_loop *, bool, uint32_t, const void *, size_t, void *) { return 0; }, 0,
                            nullptr, 0, true, nullptr);
    }

private:
    static void onStateChanged(void *data, pw_stream_state, pw_stream_state state, const char *)
    {
        auto *s = static_cast<Stream *>(data);
        // Stored before the signal below, so that a thread woken in awaitMicrophoneFormat sees the
        // new state when it checks its condition again.
        s->m_state.store(state);
        if (s->m_started.load() && (state == PW_STREAM_STATE_ERROR || state == PW_STREAM_STATE_UNCONNECTED))
            s->m_input->streamChanged(s->m_generation);
        pw_thread_loop_signal(s->m_connection.loop(), false);
    }

    static void onParamChanged(void *data, uint32_t id, const spa_pod *param)
    {
        auto *s = static_cast<Stream *>(data);
        if (id != SPA_PARAM_Format)
            return;
        // A null param means the format was withdrawn. Zero stands for "no format", and onProcess
        // drops audio until a new one is agreed.
        if (!param) {
            s->m_format.store(0);
            return;
        }
        const std::uint64_t format = parseFormat(param);
        if (format == 0) {
            // Puts the stream into the error state, which comes back through onStateChanged: a
            // start still waiting for the format ends at once, and a started stream is reported to
            // the engine.
            pw_stream_set_error(s->m_stream, -EINVAL, "unsupported tap format");
            return;
        }
        // The exchange yields the old format for comparison. The first format a stream gets, or
        // the same one announced again, is no news; a move from, say, 16000 Hz to 48000 Hz on a
        // started stream is reported.
        const std::uint64_t previous = s->m_format.exchange(format);
        if (s->m_started.load() && previous != 0 && previous != format)
            s->m_input->streamChanged(s->m_generation);
        pw_thread_loop_signal(s->m_connection.loop(), false);
    }

    static std::uint64_t parseFormat(const spa_pod *param)
    {
        uint32_t mediaType = 0, mediaSubtype = 0;
        if (spa_format_parse(param, &mediaType, &mediaSubtype) < 0 || mediaType != SPA_MEDIA_TYPE_audio
            || mediaSubtype != SPA_MEDIA_SUBTYPE_raw)
            return 0;
        spa_audio_info_raw raw{};
        if (spa_format_audio_raw_parse(param, &raw) < 0)
            return 0;
        CaptureFormat format;
        // Only interleaved sample layouts are accepted. onProcess relies on this: it reads the
        // first data plane alone, and a planar format would have just one channel there.
        if (raw.format == SPA_AUDIO_FORMAT_S16)
            format.sample = CaptureFormat::Sample::S16;
        else if (raw.format == SPA_AUDIO_FORMAT_F32)
            format.sample = CaptureFormat::Sample::F32;
        else
            return 0;
        // Rates from 1 to 768000 and 1 to 64 channels pass. Everything else counts as unsupported
        // and is never stored, so onProcess does not meet a format with no channels when it
        // divides by the frame size.
        if (raw.rate == 0 || raw.rate > 768000 || raw.channels == 0 || raw.channels > 64)
            return 0;
        format.rate = raw.rate;
        format.channels = raw.channels;
        return format.pack();
    }

    // Real-time thread: copy the block out and give the buffer back, nothing else.
    static void onProcess(void *data)
    {
        auto *s = static_cast<Stream *>(data);
        pw_buffer *b = pw_stream_dequeue_buffer(s->m_stream);
        if (!b)
            return;
        const std::uint64_t packed = s->m_format.load(std::memory_order_acquire);
        const spa_buffer *buf = b->buffer;
        if (packed != 0 && buf->n_datas > 0 && buf->datas[0].data && buf->datas[0].chunk) {
            const spa_data &d = buf->datas[0];
            const CaptureFormat format = CaptureFormat::unpack(packed);
            // Offset and size come from the producer, so both are clamped to the mapped area. With
            // maxsize 8192, offset 8000 and size 3200, the size becomes 192, or 96 frames of 2
            // bytes. Clamping the offset first keeps the unsigned subtraction from wrapping.
            const uint32_t offset = std::min(d.chunk->offset, d.maxsize);
            const uint32_t size = std::min(d.chunk->size, d.maxsize - offset);
            const uint32_t frames = size / format.bytesPerFrame();
            const void *samples = static_cast<const uint8_t *>(d.data) + offset;
            if (frames > 0) {
                if (s->m_kind == Kind::Microphone)
                    s->m_input->microphoneAudio(s->m_generation, format, samples, frames);
                else
                    s->m_input->systemAudio(s->m_generation, format, samples, frames);
            }
        }
        // Reached for skipped blocks as well: a buffer that is dequeued but not queued again is
        // lost to the stream, which would soon have none left to fill.
        pw_stream_queue_buffer(s->m_stream, b);
    }

    PipeWireConnection &m_connection;
    Kind m_kind;
    std::uint64_t m_generation;
    // Not owned; it has to outlive the stream, whose callbacks use it from PipeWire's threads.
    CaptureInput *m_input;
    pw_stream *m_stream = nullptr;
    spa_hook m_listener{};
    bool m_hooked = false;
    // Sample type, rate and channels are packed into one word so that the real-time thread reads a
    // matching set without a lock. Zero means no format is agreed.
    std::atomic<std::uint64_t> m_format{0};
    std::atomic<pw_stream_state> m_state{PW_STREAM_STATE_UNCONNECTED};
    // Set at the end of a successful openStream. Until then, errors are found by the opening code
    // itself and not sent to the engine as well.
    std::atomic<bool> m_started{false};
};

// Follows the "default" metadata's default sink and reports its changes (not its value
// at the time the watch begins).
class PipeWireCaptureBackend::DefaultSinkWatch {
public:
    static std::unique_ptr<DefaultSinkWatch> open(CaptureInput *input)
    {
        auto connection = PipeWireConnection::open("cadro-capture-watch");
        if (!connection)
            return nullptr;
        std::unique_ptr<DefaultSinkWatch> w(new DefaultSinkWatch);
        w->m_input = input;
        w->m_connection = std::move(*connection);
        // Declared after w, so on the early return below the lock is released before w's
        // destructor runs and takes it again.
        PipeWireConnection::Lock lock(*w->m_connection);
        w->m_registry = pw_core_get_registry(w->m_connection->core(), PW_VERSION_REGISTRY, 0);
        if (!w->m_registry)
            return nullptr;
        static const pw_registry_events events = [] {
            pw_registry_events e{};
            e.version = PW_VERSION_REGISTRY_EVENTS;
            e.global = &DefaultSinkWatch::onGlobal;
            e.global_remove = &DefaultSinkWatch::onGlobalRemove;
            return e;
        }();
        pw_registry_add_listener(w->m_registry, &w->m_registryListener, &events, w.get());
        return w;
    }

    ~DefaultSinkWatch()
    {
        if (!m_connection)
            return;
        {
            // The scope ends before the connection is dropped, because the lock refers to it. The
            // proxies go first, as they belong to that connection.
            PipeWireConnection::Lock lock(*m_connection);
            unbindMetadata();
            if (m_registry) {
                spa_hook_remove(&m_registryListener);
                pw_proxy_destroy(reinterpret_cast<pw_proxy *>(m_registry));
            }
        }
        m_connection.reset();
    }

private:
    DefaultSinkWatch() = default;

    static void onGlobal(void *data, uint32_t id, uint32_t, const char *type, uint32_t, const spa_dict *props)
    {
        auto *w = static_cast<DefaultSinkWatch *>(data);
        // One metadata object is followed at a time. Once it is removed, unbindMetadata clears the
        // pointer and the next object named "default" can be bound.
        if (w->m_metadata || std::strcmp(type, PW_TYPE_INTERFACE_Metadata) != 0 || !props)
            return;
        const char *name = spa_dict_lookup(props, PW_KEY_METADATA_NAME);
        if (!name || std::strcmp(name, "default") != 0)
            return;
        w->m_metadata = static_cast<pw_metadata *>(
            pw_registry_bind(w->m_registry, id, PW_TYPE_INTERFACE_Metadata, PW_VERSION_METADATA, 0));
        if (!w->m_metadata)
            return;
        w->m_metadataId = id;
        static const pw_metadata_events events = [] {
            pw_metadata_events e{};
            e.version = PW_VERSION_METADATA_EVENTS;
            e.property = &DefaultSinkWatch::onProperty;
            return e;
        }();
        pw_metadata_add_listener(w->m_metadata, &w->m_metadataListener, &events, w);
        // Everything the metadata reports before this round trip is its current state.
        w->m_settled = false;
        w->m_connection->sync([](void *user) { static_cast<DefaultSinkWatch *>(user)->m_settled = true; }, w);
    }

    static void onGlobalRemove(void *data, uint32_t id)
    {
        auto *w = static_cast<DefaultSinkWatch *>(data);
        if (w->m_metadata && id == w->m_metadataId)
            w->unbindMetadata();
    }

    static int onProperty(void *data, uint32_t subject, const char *key, const char *, const char *value)
    {
        auto *w = static_cast<DefaultSinkWatch *>(data);
        // The defaults are properties of subject 0, the core. A null key means all of the
        // subject's properties were cleared, so it also concerns the sink and is let through.
        if (subject != PW_ID_CORE || (key && std::strcmp(key, "default.audio.sink") != 0))
            return 0;
        const std::string now = value && key ? value : "";
        // The value is recorded even before the watch has settled. If the initial listing says
        // sink A, nothing is reported; a later change to B is reported once, and B announced again
        // is ignored.
        const bool changed = now != w->m_value;
        w->m_value = now;
        if (changed && w->m_settled)
            w->m_input->defaultOutputChanged();
        return 0;
    }

    void unbindMetadata()
    {
        if (!m_metadata)
            return;
        spa_hook_remove(&m_metadataListener);
        pw_proxy_destroy(reinterpret_cast<pw_proxy *>(m_metadata));
        m_metadata = nullptr;
    }

    CaptureInput *m_input = nullptr;
    std::unique_ptr<PipeWireConnection> m_connection;
    pw_registry *m_registry = nullptr;
    spa_hook m_registryListener{};
    pw_metadata *m_metadata = nullptr;
    uint32_t m_metadataId = SPA_ID_INVALID;
    spa_hook m_metadataListener{};
    bool m_settled = false;
    std::string m_value;
};

PipeWireCaptureBackend::PipeWireCaptureBackend() : PipeWireCaptureBackend(Options{}) {}

PipeWireCaptureBackend::PipeWireCaptureBackend(Options options) : m_options(std::move(options)) {}

PipeWireCaptureBackend::~PipeWireCaptureBackend()
{
    // The watch goes first, so that no change of the default output is reported while the streams
    // are being taken down.
    m_watch.reset();
    stopHardware();
}

void PipeWireCaptureBackend::attach(CaptureInput *input)
{
    m_input = input;
}

Expected<void, MeetingCaptureError> PipeWireCaptureBackend::connect(const QString &failedStep)
{
    // The second stream to start reuses the connection of the first. The step name is passed in so
    // that a failure to reach the daemon is reported under the stream being started.
    if (m_connection && !m_connection->lost())
        return {};
    auto connection = PipeWireConnection::open(
        "cadro-capture",
        [](void *user) {
            // The daemon went away: whichever stream runs reports it, once.
            auto *self = static_cast<PipeWireCaptureBackend *>(user);
            // Without a stream there is no generation to report, so the loss stays silent here and
            // is noticed through lost() at the next connect.
            if (self->m_microphone || self->m_system)
                self->m_input->streamChanged((self->m_microphone ? self->m_microphone : self->m_system)->generation());
        },
        this);
    if (!connection)
        return Unexpected{MeetingCaptureError::stepFailed(failedStep, connection.error())};
    m_connection = std::move(*connection);
    return {};
}

Expected<void, MeetingCaptureError> PipeWireCaptureBackend::openStream(std::unique_ptr<Stream> &slot, StreamKind kind,
                                                                       std::uint64_t generation,
                                                                       const QString &nodeName,
                                                                       const StreamSteps &steps)
{
    if (auto connected = connect(steps.connect); !connected)
        return connected;
    // Held until the stream counts as started, so that none of its events is seen half-way.
    PipeWireConnection::Lock lock(*m_connection);
    // The slot is filled before anything can fail, since awaitMicrophoneFormat looks at
    // m_microphone. After an error the unstarted stream stays in the slot until stopHardware or
    // the next start replaces it, in both cases under the lock.
    slot = std::make_unique<Stream>(*m_connection, kind, generation, m_input);
    if (int res = slot->create(nodeName); res < 0)
        return Unexpected{MeetingCaptureError::stepFailed(steps.create, res)};
    if (int res = slot->connect(); res < 0)
        return Unexpected{MeetingCaptureError::stepFailed(steps.start, res)};
    // Only the microphone is waited for. The system stream counts as started once the connect call
    // is accepted; its format may arrive later, and blocks before that are dropped in onProcess.
    if (kind == StreamKind::Microphone) {
        if (auto ready = awaitMicrophoneFormat(); !ready)
            return ready;
    }
    slot->markStarted();
    return {};
}

Expected<void, MeetingCaptureError> PipeWireCaptureBackend::awaitMicrophoneFormat()
{
    // A microphone counts as there once the session manager has linked it and the graph
    // agreed on a format; an unlinked stream would wait for ever.
    m_connection->waitFor([this] { return m_microphone->hasFormat() || m_microphone->state() == PW_STREAM_STATE_ERROR; },
                          m_options.microphoneTimeout);
    // Checked before the format, because a stream can agree on one and still fail. The wait also
    // ends on timeout, and an elapsed timeout without a format means that no source was linked.
    if (m_microphone->state() == PW_STREAM_STATE_ERROR || m_connection->lost())
        return Unexpected{MeetingCaptureError::stepFailed(QStringLiteral("start microphone"), -EIO)};
    if (!m_microphone->hasFormat())
        return Unexpected{MeetingCaptureError::failed(QStringLiteral("no microphone input available"))};
    return {};
}

Expected<void, MeetingCaptureError> PipeWireCaptureBackend::startSystem(std::uint64_t generation)
{
    return openStream(m_system, StreamKind::System, generation, m_options.systemNodeName,
                      {QStringLiteral("create process tap"), QStringLiteral("create process tap"),
                       QStringLiteral("start aggregate device")});
}

Expected<void, MeetingCaptureError> PipeWireCaptureBackend::startMicrophone(std::uint64_t generation)
{
    return openStream(m_microphone, StreamKind::Microphone, generation, m_options.microphoneNodeName,
                      {QStringLiteral("start microphone"), QStringLiteral("create microphone stream"),
                       QStringLiteral("start microphone")});
}

void PipeWireCaptureBackend::stopHardware()
{
    if (!m_connection)
        return;
    {
        // The streams refer to the connection and must be destroyed with its loop locked, so they
        // go before it; the lock's scope ends before the connection itself is dropped.
        PipeWireConnection::Lock lock(*m_connection);
        m_microphone.reset();
        m_system.reset();
    }
    // A fresh connection for every hardware start: a restart then also recovers from a
    // daemon that went away.
    m_connection.reset();
}

bool PipeWireCaptureBackend::microphoneRunning()
{
    return m_microphone && m_microphone->running();
}

void PipeWireCaptureBackend::watchDefaultOutput()
{
    // Calling this again while watching changes nothing. If the watch could not be opened, m_watch
    // stays null and the next call tries again.
    if (!m_watch)
        m_watch = DefaultSinkWatch::open(m_input);
}

void PipeWireCaptureBackend::unwatchDefaultOutput()
{
    m_watch.reset();
}

} // namespace cadro::capture
