#include "Cadro/capture/MicrophoneProbe.h"

#include <pipewire/pipewire.h>

#include <cstring>
#include <mutex>

namespace cadro::capture {
namespace {

// One listing of the graph on a loop of the calling thread.
struct Probe {
    pw_main_loop *loop = nullptr;
    int syncSeq = -1;
    bool found = false;
    bool complete = false;
};

bool isMicrophoneClass(const char *mediaClass)
{
    return mediaClass
           && (std::strcmp(mediaClass, "Audio/Source") == 0 || std::strcmp(mediaClass, "Audio/Source/Virtual") == 0);
}

void onGlobal(void *data, uint32_t, uint32_t, const char *type, uint32_t, const spa_dict *props)
{
    auto *probe = static_cast<Probe *>(data);
    if (props && std::strcmp(type, PW_TYPE_INTERFACE_Node) == 0
        && isMicrophoneClass(spa_dict_lookup(props, PW_KEY_MEDIA_CLASS)))
        probe->found = true;
}

// The registry announces every existing global before the core answers a sync sent after
// binding it, so the answer to that sync ends the listing.
void onDone(void *data, uint32_t id, int seq)
{
    auto *probe = static_cast<Probe *>(data);
    if (id == PW_ID_CORE && seq == probe->syncSeq) {
        probe->complete = true;
        pw_main_loop_quit(probe->loop);
    }
}

void onError(void *data, uint32_t id, int, int, const char *)
{
    if (id == PW_ID_CORE)
        pw_main_loop_quit(static_cast<Probe *>(data)->loop);
}

void onTimeout(void *data, uint64_t) { pw_main_loop_quit(static_cast<Probe *>(data)->loop); }

} // namespace

bool hasMicrophoneSource(std::chrono::milliseconds timeout)
{
    static std::once_flag once;
    std::call_once(once, [] { pw_init(nullptr, nullptr); });

    Probe probe;
    probe.loop = pw_main_loop_new(nullptr);
    if (!probe.loop)
        return false;
    pw_loop *loop = pw_main_loop_get_loop(probe.loop);
    pw_context *context = pw_context_new(loop, nullptr, 0);
    pw_core *core = context ? pw_context_connect(context, nullptr, 0) : nullptr;
    if (core) {
        spa_hook coreListener{};
        spa_hook registryListener{};
        static const pw_core_events coreEvents = [] {
            pw_core_events e{};
            e.version = PW_VERSION_CORE_EVENTS;
            e.done = &onDone;
            e.error = &onError;
            return e;
        }();
        static const pw_registry_events registryEvents = [] {
            pw_registry_events e{};
            e.version = PW_VERSION_REGISTRY_EVENTS;
            e.global = &onGlobal;
            return e;
        }();
        pw_core_add_listener(core, &coreListener, &coreEvents, &probe);
        pw_registry *registry = pw_core_get_registry(core, PW_VERSION_REGISTRY, 0);
        if (registry) {
            pw_registry_add_listener(registry, &registryListener, &registryEvents, &probe);
            probe.syncSeq = pw_core_sync(core, PW_ID_CORE, 0);
            spa_source *timer = pw_loop_add_timer(loop, &onTimeout, &probe);
            const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(timeout).count();
            timespec value{time_t(ns / 1'000'000'000), long(ns % 1'000'000'000)};
            pw_loop_update_timer(loop, timer, &value, nullptr, false);
            pw_main_loop_run(probe.loop);
            pw_loop_destroy_source(loop, timer);
            spa_hook_remove(&registryListener);
            pw_proxy_destroy(reinterpret_cast<pw_proxy *>(registry));
        }
        spa_hook_remove(&coreListener);
        pw_core_disconnect(core);
    }
    if (context)
        pw_context_destroy(context);
    pw_main_loop_destroy(probe.loop);
    return probe.complete && probe.found;
}

} // namespace cadro::capture
