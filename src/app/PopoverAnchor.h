#pragma once

#include "app/TrayHost.h"

#include <QMetaType>
#include <QPoint>
#include <QRect>

#include <optional>

namespace Dunmorra {

// What the tray tells of a click on its icon: the icon's place on screen
// (an XEmbed tray), or the point of the click (a StatusNotifierItem host
// that knows it), or neither.
struct PopoverAnchor {
    QRect iconGeometry;
    std::optional<QPoint> point;
    // The host gives the point clicked held inside its icon's box, the
    // icon's middle for a click there (Plasma's tray): where no panel's room
    // shows (Wayland) the point is the measure of the panel, which reaches
    // about as far beyond it as its edge lies before it.
    bool pointIsIconMiddle = false;
    // The point as the host sent it, in its own unit, where it sent one: a
    // host may tell of one click twice (waybar of a press and again of the
    // double click it makes), and the echo comes with the same point.
    QPoint hostPoint;

    // A StatusNotifierItem host's click: the host's point as it sent it, and
    // that point on the screen where it can be one (see clickPoint in
    // MenuBarLabel). The point is kept only where it can be the click's: not
    // from a host known to send another one, nor where the pointer, where
    // it is known (X11), stands farther from it than any panel is thick;
    // the popup then goes by the pointer.
    static PopoverAnchor fromHost(const TrayHost& host, QPoint hostPoint, std::optional<QPoint> screenPoint,
                                  std::optional<QPoint> pointer);
};

} // namespace Dunmorra

Q_DECLARE_METATYPE(Dunmorra::PopoverAnchor)
