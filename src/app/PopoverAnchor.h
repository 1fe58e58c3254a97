#pragma once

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
    // The host gives the middle of its icon, wherever on the icon the click
    // landed (Plasma's tray), so a panel that reserves no room still tells its
    // thickness: it reaches as far beyond the point as its edge lies before it.
    bool pointIsIconMiddle = false;
};

} // namespace Dunmorra

Q_DECLARE_METATYPE(Dunmorra::PopoverAnchor)
