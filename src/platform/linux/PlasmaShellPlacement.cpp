#include "platform/WindowPlacement.h"

#include "platform/ScreenScale.h"
#include "platform/linux/WaylandConnection.h"

#include "plasma-shell-client-protocol.h"

#include <QObject>
#include <QWindow>
#include <qpa/qplatformwindow.h>

#include <wayland-client.h>

namespace Dunmorra::Platform {

namespace {

struct Shell {
    org_kde_plasma_shell* shell = nullptr;
    std::uint32_t version = 0;
};

// KWin's plasma shell, offered to every client; nothing elsewhere.
const Shell& plasmaShell()
{
    static const Shell shell = [] {
        Shell s;
        s.shell = static_cast<org_kde_plasma_shell*>(
            Wayland::bindGlobal(&org_kde_plasma_shell_interface, 8, &s.version));
        return s;
    }();
    return shell;
}

// A window's plasma surface lives as long as its current wl_surface: Qt
// destroys that when it hides the window (and tells, with the platform
// window's wlSurfaceDestroyed signal), and makes a new one at the next show.
class PlasmaSurface : public QObject {
    Q_OBJECT
public:
    PlasmaSurface(org_kde_plasma_surface* surface, QObject* platformWindow)
        : QObject(platformWindow)
        , m_surface(surface)
    {
    }
    ~PlasmaSurface() override { release(); }

    org_kde_plasma_surface* get() const { return m_surface; }

public Q_SLOTS:
    void release()
    {
        if (m_surface)
            org_kde_plasma_surface_destroy(m_surface);
        m_surface = nullptr;
    }

private:
    org_kde_plasma_surface* m_surface;
};

org_kde_plasma_surface* plasmaSurfaceOf(QWindow* window)
{
    wl_surface* surface = Wayland::surface(window);
    // The platform window is Qt's QWaylandWindow, a QObject too.
    auto* platformWindow = dynamic_cast<QObject*>(window->handle());
    if (!surface || !platformWindow)
        return nullptr;
    auto* kept = platformWindow->findChild<PlasmaSurface*>(QString(), Qt::FindDirectChildrenOnly);
    if (kept && kept->get())
        return kept->get();
    delete kept;
    const Shell& shell = plasmaShell();
    auto* made = new PlasmaSurface(org_kde_plasma_shell_get_surface(shell.shell, surface), platformWindow);
    // Without word of the surface's end, a plasma surface would outlive it
    // and the next show would place nothing.
    if (!QObject::connect(platformWindow, SIGNAL(wlSurfaceDestroyed()), made, SLOT(release()))) {
        delete made;
        return nullptr;
    }
    if (shell.version >= ORG_KDE_PLASMA_SURFACE_SET_SKIP_TASKBAR_SINCE_VERSION)
        org_kde_plasma_surface_set_skip_taskbar(made->get(), 1);
    if (shell.version >= ORG_KDE_PLASMA_SURFACE_SET_SKIP_SWITCHER_SINCE_VERSION)
        org_kde_plasma_surface_set_skip_switcher(made->get(), 1);
    return made->get();
}

} // namespace

bool canPlaceWindows()
{
    return plasmaShell().shell != nullptr;
}

bool placeWindow(QWindow* window, QPoint topLeft)
{
    if (!window || !canPlaceWindows())
        return false;
    org_kde_plasma_surface* surface = plasmaSurfaceOf(window);
    if (!surface)
        return false;
    // KWin counts in its own logical pixels, which QT_SCALE_FACTOR does not
    // divide as it divides the application's.
    const QPoint at = nativeFromLogical(topLeft, ScreenScale::ofScreens());
    org_kde_plasma_surface_set_position(surface, at.x(), at.y());
    wl_display_flush(Wayland::display());
    return true;
}

} // namespace Dunmorra::Platform

#include "PlasmaShellPlacement.moc"
