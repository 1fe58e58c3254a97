#pragma once

#include <cstdint>

class QWindow;
struct wl_display;
struct wl_interface;
struct wl_surface;

// Qt's own connection to the Wayland compositor, for the protocols Qt does
// not speak itself. Only the platform's Wayland pieces include this.
namespace Dunmorra::Platform::Wayland {

// Qt's display, or null when the application is no Wayland client.
wl_display* display();
// The window's surface now, or null before Qt made one. Qt makes a new
// surface each time it shows the window and destroys it when it hides it.
wl_surface* surface(QWindow* window);
// A global the compositor offers, bound once at most at highestVersion (the
// version bound goes to *version), or null where it offers none. Its
// events, if any, wait on a queue of its own that nobody reads: only
// requests are sent on what is bound here.
void* bindGlobal(const wl_interface* interface, std::uint32_t highestVersion, std::uint32_t* version = nullptr);

} // namespace Dunmorra::Platform::Wayland
