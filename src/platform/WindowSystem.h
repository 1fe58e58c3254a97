#pragma once

#include <QString>

namespace Dunmorra::Platform {

// What the application's windows are drawn on. A Wayland session runs X11
// applications through Xwayland, which sees nothing of the Wayland windows
// around them: no click outside its own windows, no panel.
enum class WindowSystem {
    x11,           // an X server of its own
    x11OnWayland,  // xcb through Xwayland, inside a Wayland session
    wayland,       // a native Wayland client
    other,         // offscreen, eglfs, …
};

// From Qt's platform name and the session's WAYLAND_DISPLAY.
WindowSystem windowSystem(const QString& platformName, const QString& waylandDisplay);
// This process's.
WindowSystem currentWindowSystem();

} // namespace Dunmorra::Platform
