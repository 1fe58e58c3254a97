#include "platform/linux/CompositorOutputs.h"

#include <wayland-client.h>

#include <cstring>
#include <vector>

namespace Dunmorra::Platform::Wayland {

namespace {

struct Output {
    wl_output* output = nullptr;
    QPoint position;
    QSize mode;
    int scale = 1;
};

struct Outputs {
    wl_registry* registry = nullptr;
    std::vector<Output> list;
};

void onGeometry(void* data, wl_output*, std::int32_t x, std::int32_t y, std::int32_t, std::int32_t, std::int32_t,
                const char*, const char*, std::int32_t)
{
    static_cast<Output*>(data)->position = QPoint(x, y);
}

void onMode(void* data, wl_output*, std::uint32_t flags, std::int32_t width, std::int32_t height, std::int32_t)
{
    if (flags & WL_OUTPUT_MODE_CURRENT)
        static_cast<Output*>(data)->mode = QSize(width, height);
}

void onDone(void*, wl_output*) {}

void onScale(void* data, wl_output*, std::int32_t factor)
{
    static_cast<Output*>(data)->scale = factor > 0 ? factor : 1;
}

constexpr wl_output_listener kOutputListener{onGeometry, onMode, onDone, onScale, nullptr, nullptr};

void onGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t version)
{
    // The scale came with version 2; the output's name and description
    // (version 4) are not read.
    if (std::strcmp(interface, wl_output_interface.name) != 0 || version < 2)
        return;
    static_cast<Outputs*>(data)->list.push_back(Output{static_cast<wl_output*>(
        wl_registry_bind(registry, name, &wl_output_interface, 2))});
}

void onGlobalRemoved(void*, wl_registry*, std::uint32_t) {}

constexpr wl_registry_listener kRegistryListener{onGlobal, onGlobalRemoved};

} // namespace

QList<CompositorOutput> compositorOutputs()
{
    wl_display* display = wl_display_connect(nullptr);
    if (!display)
        return {};
    Outputs outputs;
    outputs.registry = wl_display_get_registry(display);
    wl_registry_add_listener(outputs.registry, &kRegistryListener, &outputs);
    wl_display_roundtrip(display);
    for (Output& o : outputs.list)
        wl_output_add_listener(o.output, &kOutputListener, &o);
    // The outputs' own events answer the binding.
    wl_display_roundtrip(display);
    QList<CompositorOutput> out;
    for (const Output& o : outputs.list) {
        // The compositor lays its outputs out in its own pixels: the mode's
        // device pixels divided by the output's scale.
        if (o.mode.isValid())
            out << CompositorOutput{QRect(o.position, o.mode / o.scale), o.scale};
        wl_output_destroy(o.output);
    }
    wl_registry_destroy(outputs.registry);
    wl_display_disconnect(display);
    return out;
}

} // namespace Dunmorra::Platform::Wayland
