#pragma once

#include <QRect>

#include <optional>

namespace Dunmorra::Platform {

// The window manager's work area on X11 (_NET_WORKAREA of the current
// desktop): the desktop less the room its panels reserve, in the window
// system's pixels. Qt gives it as a screen's available area only where one
// monitor shows the X screen; with several it gives each monitor whole.
// None where the application is no X11 client or no window manager
// publishes one.
std::optional<QRect> windowManagerWorkArea();

} // namespace Dunmorra::Platform
