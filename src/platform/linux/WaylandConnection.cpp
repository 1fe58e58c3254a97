#include "platform/linux/WaylandConnection.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <wayland-client.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace Dunmorra::Platform::Wayland {

namespace {

struct Global {
    std::uint32_t name;
    QByteArray interface;
    std::uint32_t version;
};

// The compositor's globals as listed on a registry of our own, on a queue
// of our own: Qt reads its queue on its own thread, and what we bind must
// not send it events it does not know.
struct Registry {
    wl_event_queue* queue = nullptr;
    wl_registry* registry = nullptr;
    std::vector<Global> globals;
};

void onGlobal(void* data, wl_registry*, std::uint32_t name, const char* interface, std::uint32_t version)
{
    static_cast<Registry*>(data)->globals.push_back(Global{name, QByteArray(interface), version});
}

void onGlobalRemoved(void* data, wl_registry*, std::uint32_t name)
{
    auto& globals = static_cast<Registry*>(data)->globals;
    globals.erase(std::remove_if(globals.begin(), globals.end(), [name](const Global& g) { return g.name == name; }),
                  globals.end());
}

constexpr wl_registry_listener kRegistryListener{onGlobal, onGlobalRemoved};

QPlatformNativeInterface* native()
{
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return nullptr;
    return QGuiApplication::platformNativeInterface();
}

Registry* registry()
{
    // Made once and kept for the process: the connection lives as long.
    static Registry* const made = []() -> Registry* {
        wl_display* d = display();
        if (!d)
            return nullptr;
        auto* r = new Registry;
        r->queue = wl_display_create_queue(d);
        auto* wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(d));
        wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), r->queue);
        r->registry = wl_display_get_registry(wrapper);
        wl_proxy_wrapper_destroy(wrapper);
        wl_registry_add_listener(r->registry, &kRegistryListener, r);
        wl_display_roundtrip_queue(d, r->queue);
        return r;
    }();
    return made;
}

} // namespace

wl_display* display()
{
    QPlatformNativeInterface* n = native();
    return n ? static_cast<wl_display*>(n->nativeResourceForIntegration("wl_display")) : nullptr;
}

wl_surface* surface(QWindow* window)
{
    QPlatformNativeInterface* n = native();
    if (!n || !window || !window->handle())
        return nullptr;
    return static_cast<wl_surface*>(n->nativeResourceForWindow("surface", window));
}

void* bindGlobal(const wl_interface* interface, std::uint32_t highestVersion, std::uint32_t* version)
{
    Registry* r = registry();
    if (!r)
        return nullptr;
    // Globals added since: a monitor plugged in, say.
    wl_display_dispatch_queue_pending(display(), r->queue);
    for (const Global& g : r->globals) {
        if (std::strcmp(g.interface.constData(), interface->name) != 0)
            continue;
        const std::uint32_t bound = std::min(g.version, highestVersion);
        if (version)
            *version = bound;
        return wl_registry_bind(r->registry, g.name, interface, bound);
    }
    return nullptr;
}

} // namespace Dunmorra::Platform::Wayland
