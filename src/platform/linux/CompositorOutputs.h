#pragma once

#include <QList>
#include <QRect>

// The Wayland compositor's screens as an X11 client under Xwayland sees
// none of them: through a connection of its own, apart from Qt's.
namespace Dunmorra::Platform::Wayland {

struct CompositorOutput {
    QRect logical; // the compositor's own pixels
    int scale = 1; // device pixels per one of them
};

// The session's compositor's outputs now (WAYLAND_DISPLAY), or none when
// there is no compositor to ask.
QList<CompositorOutput> compositorOutputs();

} // namespace Dunmorra::Platform::Wayland
