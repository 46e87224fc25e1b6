#include "Cadro/capture/MicrophoneProbe.h"

#include "Cadro/platform/PipeWireConnection.h"

#include <pipewire/pipewire.h>

#include <cstring>

namespace cadro::capture {
namespace {

using platform::PipeWireConnection;

// One listing of the graph; its fields are touched on the connection's thread or under its lock.
struct Probe {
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

} // namespace

bool hasMicrophoneSource(std::chrono::milliseconds timeout)
{
    // Outlives the connection: a late answer to the sync still finds it.
    Probe probe;
    auto connection = PipeWireConnection::open("cadro-microphone-probe");
    if (!connection)
        return false;
    PipeWireConnection &c = **connection;
    PipeWireConnection::Lock lock(c);
    pw_registry *registry = pw_core_get_registry(c.core(), PW_VERSION_REGISTRY, 0);
    if (!registry)
        return false;
    spa_hook listener{};
    static const pw_registry_events events = [] {
        pw_registry_events e{};
        e.version = PW_VERSION_REGISTRY_EVENTS;
        e.global = &onGlobal;
        return e;
    }();
    pw_registry_add_listener(registry, &listener, &events, &probe);
    // The registry announces every existing global before the core answers a sync sent
    // after binding it, so the answer to that sync ends the listing.
    c.sync([](void *data) { static_cast<Probe *>(data)->complete = true; }, &probe);
    c.waitFor([&probe] { return probe.complete; }, timeout);
    spa_hook_remove(&listener);
    pw_proxy_destroy(reinterpret_cast<pw_proxy *>(registry));
    return probe.complete && probe.found;
}

} // namespace cadro::capture
