#pragma once

#include <QPoint>

class QWindow;

namespace Dunmorra::Platform {

// Whether the compositor lets the application put its own top-level windows
// at a point of the screen: KWin does, through its plasma shell; sway and
// GNOME Shell place every Wayland window themselves. On X11 move() does it
// and this is false.
bool canPlaceWindows();

// Puts a shown top-level window's top-left corner at a point of the screen
// (in Qt's pixels, as the window's geometry; turned into the compositor's
// here) and keeps it off the task bar and the window switcher. Qt makes the
// window a new surface each time it is shown: call it after every show(),
// and again to move it while shown. False where the compositor places the
// window itself.
bool placeWindow(QWindow* window, QPoint topLeft);

// Keeps a top-level X11 window off the task bar, the pager and the window
// switcher (its _NET_WM_STATE), as a popup stays off them. A window manager
// drops that state whenever the window is hidden: call it before every
// show(). False where the application is no X11 client.
bool keepOffTaskbar(QWindow* window);

} // namespace Dunmorra::Platform
