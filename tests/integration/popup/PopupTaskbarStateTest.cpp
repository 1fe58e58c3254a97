#include "app/PopupWindow.h"
#include "support/EventLoop.h"

#include <QWidget>

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

using namespace Dunmorra;

namespace {

struct Free {
    void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, Free>;

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : XCB_ATOM_NONE;
}

// A window manager as EWMH has one: it reads a new window's _NET_WM_STATE
// when the window asks to be mapped and lists it by that; a client's own
// change of the property afterwards is no request it follows (a client asks
// with a message then). It sees, in the order the
// X server made them, the window's requests to map and each change of its
// states: a change after the request to map is one it has missed.
class WindowManager {
public:
    WindowManager()
        : m_c(xcb_connect(nullptr, nullptr))
    {
        m_state = atom(m_c, "_NET_WM_STATE");
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
    }
    ~WindowManager() { xcb_disconnect(m_c); }

    // Takes the screen's windows, and watches the states of one; false
    // where another window manager runs.
    bool manage(xcb_window_t window)
    {
        const std::uint32_t rootMask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        Reply<xcb_generic_error_t> error(
            xcb_request_check(m_c, xcb_change_window_attributes_checked(m_c, m_root, XCB_CW_EVENT_MASK, &rootMask)));
        if (error)
            return false;
        const std::uint32_t windowMask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        error.reset(xcb_request_check(
            m_c, xcb_change_window_attributes_checked(m_c, window, XCB_CW_EVENT_MASK, &windowMask)));
        m_window = window;
        return !error;
    }

    // Answers the window's request to be mapped, if it came: reads its
    // states, looks whether they changed after the request, and maps it.
    bool mapRequested()
    {
        while (Reply<xcb_generic_event_t> event{xcb_poll_for_event(m_c)}) {
            if ((event->response_type & 0x7f) != XCB_MAP_REQUEST
                || reinterpret_cast<xcb_map_request_event_t*>(event.get())->window != m_window)
                continue;
            Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
                m_c, xcb_get_property(m_c, 0, m_window, m_state, XCB_ATOM_ATOM, 0, 1024), nullptr));
            if (reply && reply->format == 32) {
                const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
                statesAtMap.assign(atoms, atoms + xcb_get_property_value_length(reply.get()) / 4);
            }
            // What came before the reply, the server made before reading:
            // a change of the states among it was made after the request.
            while (Reply<xcb_generic_event_t> later{xcb_poll_for_queued_event(m_c)}) {
                const auto* p = reinterpret_cast<xcb_property_notify_event_t*>(later.get());
                if ((later->response_type & 0x7f) == XCB_PROPERTY_NOTIFY && p->window == m_window && p->atom == m_state)
                    statesChangedAfterMapRequest = true;
            }
            xcb_map_window(m_c, m_window);
            xcb_flush(m_c);
            return true;
        }
        return false;
    }

    // The window was hidden: as window managers do with a withdrawn window,
    // its states go.
    void withdrawn()
    {
        Reply<xcb_generic_error_t> error(
            xcb_request_check(m_c, xcb_delete_property_checked(m_c, m_window, m_state)));
        while (Reply<xcb_generic_event_t> event{xcb_poll_for_event(m_c)}) {
        }
        statesAtMap.clear();
        statesChangedAfterMapRequest = false;
    }

    bool hasState(const char* name) const
    {
        const xcb_atom_t a = atom(m_c, name);
        return std::find(statesAtMap.begin(), statesAtMap.end(), a) != statesAtMap.end();
    }

    std::vector<xcb_atom_t> statesAtMap;
    bool statesChangedAfterMapRequest = false;

private:
    xcb_connection_t* m_c;
    xcb_window_t m_root = XCB_WINDOW_NONE;
    xcb_window_t m_window = XCB_WINDOW_NONE;
    xcb_atom_t m_state = XCB_ATOM_NONE;
};

} // namespace

// Under Xwayland the popup is a top-level window that the window manager
// lists in the task bar and the window switcher unless its states say
// otherwise when it maps: set only after, a task bar shows it, for a moment
// or for as long as it is open.
TEST(PopupUnderWindowManager, ItsStatesKeepItOffTheTaskBarFromTheMomentItMaps)
{
    QWidget popup(nullptr, PopupWindow::flagsFor(PopupWindow::Kind::toplevel));
    popup.resize(320, 200);
    PopupWindow window(&popup, PopupWindow::Kind::toplevel);
    WindowManager wm;
    ASSERT_TRUE(wm.manage(static_cast<xcb_window_t>(popup.winId()))) << "another window manager runs";
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        window.show();
        ASSERT_TRUE(Dunmorra::Test::settle([&] { return wm.mapRequested(); })) << "the popup never asked to map";
        EXPECT_FALSE(wm.statesChangedAfterMapRequest) << "its states changed after it asked to map";
        for (const char* wanted : {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER",
                                   "_KDE_NET_WM_STATE_SKIP_SWITCHER"})
            EXPECT_TRUE(wm.hasState(wanted)) << wanted << " was not set when it asked to map";
        ASSERT_TRUE(Dunmorra::Test::settle([&] { return popup.isVisible(); }));
        popup.hide();
        ASSERT_TRUE(Dunmorra::Test::settle([&] { return !popup.isVisible(); }));
        wm.withdrawn();
    }
}
