#pragma once

#include "app/PopoverAnchor.h"

#include <QPoint>
#include <QRect>
#include <QSize>

namespace Dunmorra {

// Where the popover goes, always inside the screen's available area:
// - next to the tray icon when the tray says where it is (under it on a top
//   panel, above it on a bottom one, beside it on a side panel);
// - otherwise from the point of the click the host gives (when it can be
//   one, see hostPointIsScreenPoint), or else the pointer, against the screen's panel edge (the side where the available
//   area leaves room for a panel), at the point itself when no edge is known.
QPoint popoverPosition(const PopoverAnchor& anchor, const QPoint& cursor, const QSize& size, const QRect& screen,
                       const QRect& available);
// Whether a point a tray host gave can be where the user clicked. Some hosts
// give a point inside their own icon widget (waybar: 11,14) instead, which
// read as a point of the screen would send the popup to its top-left
// corner, or to another monitor. Where the screen shows no panel edge (its
// available area is all of it, as under sway's Xwayland or on any Wayland
// session) a point within an icon's size of the origin is taken for one of
// those: the popup goes by the pointer instead.
bool hostPointIsScreenPoint(const QPoint& point, const QRect& screen, const QRect& available);
// The same with the whole screen available.
QPoint popoverPosition(const QRect& iconGeometry, const QPoint& cursor, const QSize& size, const QRect& screen);

} // namespace Dunmorra
