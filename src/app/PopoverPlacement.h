#pragma once

#include "app/PopoverAnchor.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

namespace Dunmorra {

// The thickest panel a tray icon can stand on, as far as the desktops'
// own settings go: Xfce's panel stops at a row size of 128 px, 129 rows with
// its border, the most any of them offers for a panel with a tray (trays
// draw their icons at 16 to 32 px on most panels). Where nothing tells how
// thick the panel under a click is, the popup keeps this far from the
// screen's edge, so that it never covers the icon, wherever on the icon the
// click landed.
inline constexpr int kThickestPanel = 129;
// Plasma's panel as it comes, 44 px: where Plasma's point is all there is to
// measure its panel by, the panel is taken to reach at least this far, since
// a click on the screen's last row comes held only 9 px inside the edge.
inline constexpr int kPlasmaPanel = 44;

// kThickestPanel in Qt's pixels on a screen whose logical height is
// `logicalHeight` and whose window system counts `nativeHeight` rows: Qt's
// own scale (QT_SCALE_FACTOR=2) makes each of its pixels two rows, so the
// panel is half as many of them.
int thickestPanelIn(int logicalHeight, int nativeHeight);

// The screen's area free of the room panels reserve. Qt's own
// (`qtAvailable`) where it leaves any room out; else, where the window
// manager's work area is known (`workArea`, in the window system's pixels,
// as the screen's `native` box), the screen less what lies outside it: with
// several monitors on one X screen Qt gives each one whole, and a panel on
// one of them would reserve no room that the popup could see.
QRect availableArea(const QRect& screen, const QRect& native, const QRect& qtAvailable,
                    const std::optional<QRect>& workArea);

// The edges of a screen where another screen adjoins it. No panel runs
// along a seam: the rules that keep the popup clear of a panel along an
// edge hold only at an edge with no screen beyond it.
struct ScreenSeams {
    bool top = false;
    bool bottom = false;
    bool left = false;
    bool right = false;
    bool operator==(const ScreenSeams&) const = default;
};
// Which edges of `screen` another of `screens` adjoins (touching it along
// some of that edge's length).
ScreenSeams seamsOf(const QRect& screen, const QList<QRect>& screens);

// Where the popover goes: beside the tray icon, never over it nor over the
// panel's rows, and inside the screen's available area.
// - Where the tray says where the icon is (XEmbed), past the icon, on the
//   side away from the edge the panel runs along (the one that reserves its
//   room, else the nearest), and past the room the panel reserves.
// - Otherwise from the point of the click the host gives (when it can be
//   one, see hostPointIsScreenPoint), or else the pointer: past a panel that
//   reserves its room when the point lies on it; past the thickest panel
//   there can be along the nearest edge, when the point lies within that
//   reach of one; past the widest reserved room when the pointer has left
//   the panel; and just beside the point away from every edge.
// Along the edge it is centred on the icon or the point. An icon in a
// corner of a panel that reserves no room keeps the popup clear of the
// panel the crossing edge may have as well. A screen with no room beyond
// the panel keeps the popup clear of the icon at least.
// thickestPanel: kThickestPanel in the pixels the positions are counted in
// (see thickestPanelIn). workAreaShown: the window manager shows the room
// panels reserve in the available area (X11); a panel that reserves none
// there hides itself, and a host's point is never taken for its icon's
// middle. seams: the screen's edges where another screen adjoins it, along
// which no panel is looked for.
QPoint popoverPosition(const PopoverAnchor& anchor, const QPoint& cursor, const QSize& size, const QRect& screen,
                       const QRect& available, int thickestPanel = kThickestPanel, bool workAreaShown = false,
                       ScreenSeams seams = {});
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
