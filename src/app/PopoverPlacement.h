#pragma once

#include "app/PopoverAnchor.h"

#include <QPoint>
#include <QRect>
#include <QSize>

namespace Dunmorra {

// Where the popover goes, always inside the screen's available area:
// - next to the tray icon when the tray says where it is (under it on a top
//   panel, above it on a bottom one, beside it on a side panel);
// - otherwise from the point of the click the host gives, or else the
//   pointer, against the screen's panel edge (the side where the available
//   area leaves room for a panel), at the point itself when no edge is known.
QPoint popoverPosition(const PopoverAnchor& anchor, const QPoint& cursor, const QSize& size, const QRect& screen,
                       const QRect& available);
// The same with the whole screen available.
QPoint popoverPosition(const QRect& iconGeometry, const QPoint& cursor, const QSize& size, const QRect& screen);

} // namespace Dunmorra
