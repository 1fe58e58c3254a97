#include "platform/WindowActivation.h"

#include "platform/linux/WaylandConnection.h"

#include "xdg-activation-v1-client-protocol.h"

#include <wayland-client.h>

namespace Dunmorra::Platform {

bool activateWithToken(QWindow* window, const QString& token)
{
    if (token.isEmpty())
        return false;
    static xdg_activation_v1* const activation
        = static_cast<xdg_activation_v1*>(Wayland::bindGlobal(&xdg_activation_v1_interface, 1));
    wl_surface* surface = Wayland::surface(window);
    if (!activation || !surface)
        return false;
    xdg_activation_v1_activate(activation, token.toUtf8().constData(), surface);
    wl_display_flush(Wayland::display());
    return true;
}

} // namespace Dunmorra::Platform
