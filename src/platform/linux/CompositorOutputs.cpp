#include "platform/linux/CompositorOutputs.h"

#include "xdg-output-unstable-v1-client-protocol.h"

#include <wayland-client.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace Dunmorra::Platform::Wayland {

namespace {

struct Output {
    wl_output* output = nullptr;
    zxdg_output_v1* xdg = nullptr;
    QPoint position;
    QSize mode;
    bool quarterTurned = false;
    int scale = 1;
    QPoint logicalPosition;
    QSize logicalSize;
};

struct Outputs {
    wl_registry* registry = nullptr;
    zxdg_output_manager_v1* xdgManager = nullptr;
    // Each output's address goes to its listeners: kept where it stays.
    std::vector<std::unique_ptr<Output>> list;
};

void onGeometry(void* data, wl_output*, std::int32_t x, std::int32_t y, std::int32_t, std::int32_t, std::int32_t,
                const char*, const char*, std::int32_t transform)
{
    auto* o = static_cast<Output*>(data);
    o->position = QPoint(x, y);
    // 90 and 270 degrees, flipped or not: the odd ones of the eight.
    o->quarterTurned = transform % 2 == 1;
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

void onLogicalPosition(void* data, zxdg_output_v1*, std::int32_t x, std::int32_t y)
{
    static_cast<Output*>(data)->logicalPosition = QPoint(x, y);
}

void onLogicalSize(void* data, zxdg_output_v1*, std::int32_t width, std::int32_t height)
{
    static_cast<Output*>(data)->logicalSize = QSize(width, height);
}

void onXdgDone(void*, zxdg_output_v1*) {}
void onXdgText(void*, zxdg_output_v1*, const char*) {}

constexpr zxdg_output_v1_listener kXdgOutputListener{onLogicalPosition, onLogicalSize, onXdgDone, onXdgText,
                                                     onXdgText};

void onGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t version)
{
    auto* outputs = static_cast<Outputs*>(data);
    // The scale came with version 2; the output's name and description
    // (version 4) are not read.
    if (std::strcmp(interface, wl_output_interface.name) == 0 && version >= 2) {
        auto o = std::make_unique<Output>();
        o->output = static_cast<wl_output*>(wl_registry_bind(registry, name, &wl_output_interface, 2));
        outputs->list.push_back(std::move(o));
    } else if (std::strcmp(interface, zxdg_output_manager_v1_interface.name) == 0) {
        outputs->xdgManager = static_cast<zxdg_output_manager_v1*>(
            wl_registry_bind(registry, name, &zxdg_output_manager_v1_interface, std::min(version, 3u)));
    }
}

void onGlobalRemoved(void*, wl_registry*, std::uint32_t) {}

constexpr wl_registry_listener kRegistryListener{onGlobal, onGlobalRemoved};

} // namespace

CompositorOutput compositorOutput(QPoint position, QSize mode, bool quarterTurned, int wholeScale,
                                  const std::optional<QRect>& xdgLogical)
{
    const QSize device = quarterTurned ? mode.transposed() : mode;
    if (xdgLogical && xdgLogical->width() > 0 && xdgLogical->height() > 0 && device.width() > 0)
        return CompositorOutput{*xdgLogical, qreal(device.width()) / xdgLogical->width()};
    // Without xdg-output the compositor lays its outputs out in the mode's
    // device pixels divided by the output's whole-number scale.
    const int scale = std::max(1, wholeScale);
    return CompositorOutput{QRect(position, device / scale), qreal(scale)};
}

QList<CompositorOutput> compositorOutputs()
{
    wl_display* display = wl_display_connect(nullptr);
    if (!display)
        return {};
    Outputs outputs;
    outputs.registry = wl_display_get_registry(display);
    wl_registry_add_listener(outputs.registry, &kRegistryListener, &outputs);
    wl_display_roundtrip(display);
    for (const auto& o : outputs.list) {
        wl_output_add_listener(o->output, &kOutputListener, o.get());
        if (outputs.xdgManager) {
            o->xdg = zxdg_output_manager_v1_get_xdg_output(outputs.xdgManager, o->output);
            zxdg_output_v1_add_listener(o->xdg, &kXdgOutputListener, o.get());
        }
    }
    // The outputs' own events answer the binding.
    wl_display_roundtrip(display);
    QList<CompositorOutput> out;
    for (const auto& o : outputs.list) {
        std::optional<QRect> xdgLogical;
        if (o->xdg && o->logicalSize.isValid())
            xdgLogical = QRect(o->logicalPosition, o->logicalSize);
        if (o->mode.isValid())
            out << compositorOutput(o->position, o->mode, o->quarterTurned, o->scale, xdgLogical);
        if (o->xdg)
            zxdg_output_v1_destroy(o->xdg);
        wl_output_destroy(o->output);
    }
    if (outputs.xdgManager)
        zxdg_output_manager_v1_destroy(outputs.xdgManager);
    wl_registry_destroy(outputs.registry);
    wl_display_disconnect(display);
    return out;
}

} // namespace Dunmorra::Platform::Wayland
