#include "platform/WorkArea.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace Dunmorra::Platform {

namespace {

struct FreeReply {
    void operator()(void* p) const { std::free(p); }
};

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    const std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : XCB_ATOM_NONE;
}

// The root window's CARDINAL values of a property.
std::unique_ptr<xcb_get_property_reply_t, FreeReply> cardinals(xcb_connection_t* c, xcb_window_t root, const char* name)
{
    const xcb_atom_t a = atom(c, name);
    if (a == XCB_ATOM_NONE)
        return nullptr;
    std::unique_ptr<xcb_get_property_reply_t, FreeReply> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, root, a, XCB_ATOM_CARDINAL, 0, 1024), nullptr));
    if (!reply || reply->format != 32)
        return nullptr;
    return reply;
}

} // namespace

std::optional<QRect> windowManagerWorkArea()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return std::nullopt;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c)
        return std::nullopt;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (!screen)
        return std::nullopt;
    const auto areas = cardinals(c, screen->root, "_NET_WORKAREA");
    if (!areas)
        return std::nullopt;
    const int count = xcb_get_property_value_length(areas.get()) / 4;
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(areas.get()));
    // One x, y, width, height per desktop: the current one's.
    int desktop = 0;
    if (const auto current = cardinals(c, screen->root, "_NET_CURRENT_DESKTOP");
        current && xcb_get_property_value_length(current.get()) >= 4)
        desktop = static_cast<int>(*static_cast<const std::uint32_t*>(xcb_get_property_value(current.get())));
    if (desktop < 0 || count < 4 * (desktop + 1))
        desktop = 0;
    if (count < 4)
        return std::nullopt;
    const std::uint32_t* a = values + 4 * desktop;
    const QRect area(static_cast<int>(a[0]), static_cast<int>(a[1]), static_cast<int>(a[2]), static_cast<int>(a[3]));
    if (area.isEmpty())
        return std::nullopt;
    return area;
}

} // namespace Dunmorra::Platform
