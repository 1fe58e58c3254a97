#include "app/PopoverPlacement.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Dunmorra {

namespace {

enum class Edge { none, top, bottom, left, right };

// The rows along a screen edge that the popup keeps clear of: `clear`
// wherever the screen has room beyond them, and at least `least` (the rows up
// to the far side of the icon or the point clicked) where it has not.
struct Band {
    Edge edge = Edge::none;
    int clear = 0;
    int least = 0;
};

bool isSeam(Edge edge, const ScreenSeams& seams)
{
    switch (edge) {
    case Edge::top: return seams.top;
    case Edge::bottom: return seams.bottom;
    case Edge::left: return seams.left;
    case Edge::right: return seams.right;
    case Edge::none: return false;
    }
    return false;
}

// How far the point or box lies from an edge; a seam lies infinitely far:
// no panel runs there.
int distanceOr(int distance, Edge edge, const ScreenSeams& seams)
{
    return isSeam(edge, seams) ? std::numeric_limits<int>::max() : distance;
}

bool vertical(Edge edge)
{
    return edge == Edge::top || edge == Edge::bottom;
}

// Rows the available area leaves free along an edge: a panel that reserves
// its room.
int reservedOn(Edge edge, const QRect& screen, const QRect& area)
{
    switch (edge) {
    case Edge::top: return std::max(0, area.top() - screen.top());
    case Edge::bottom: return std::max(0, screen.bottom() - area.bottom());
    case Edge::left: return std::max(0, area.left() - screen.left());
    case Edge::right: return std::max(0, screen.right() - area.right());
    case Edge::none: return 0;
    }
    return 0;
}

// Rows from the screen's edge up to and including the far side of r.
int depthOf(const QRect& r, Edge edge, const QRect& screen)
{
    switch (edge) {
    case Edge::top: return r.bottom() - screen.top() + 1;
    case Edge::bottom: return screen.bottom() - r.top() + 1;
    case Edge::left: return r.right() - screen.left() + 1;
    case Edge::right: return screen.right() - r.left() + 1;
    case Edge::none: return 0;
    }
    return 0;
}

// The side whose reserved band holds the point, if any.
Edge reservedEdgeAt(const QPoint& p, const QRect& area)
{
    if (p.y() < area.top())
        return Edge::top;
    if (p.y() > area.bottom())
        return Edge::bottom;
    if (p.x() < area.left())
        return Edge::left;
    if (p.x() > area.right())
        return Edge::right;
    return Edge::none;
}

// The band of reserved room whose far side the point touches: the first row
// of the available area past it.
Edge reservedEdgeBeside(const QPoint& p, const QRect& screen, const QRect& area)
{
    if (p.y() == area.top() && reservedOn(Edge::top, screen, area) > 0)
        return Edge::top;
    if (p.y() == area.bottom() && reservedOn(Edge::bottom, screen, area) > 0)
        return Edge::bottom;
    if (p.x() == area.left() && reservedOn(Edge::left, screen, area) > 0)
        return Edge::left;
    if (p.x() == area.right() && reservedOn(Edge::right, screen, area) > 0)
        return Edge::right;
    return Edge::none;
}

// The widest band the available area leaves, if any.
Edge widestReservedEdge(const QRect& screen, const QRect& area)
{
    Edge widest = Edge::none;
    int most = 0;
    for (Edge edge : {Edge::top, Edge::bottom, Edge::left, Edge::right}) {
        const int reserved = reservedOn(edge, screen, area);
        if (reserved > most) {
            most = reserved;
            widest = edge;
        }
    }
    return widest;
}

// The screen edge nearest to the icon; the top and bottom before the sides
// at equal distances (an icon in a panel's corner).
Edge nearestEdge(const QRect& r, const QRect& screen, const ScreenSeams& seams)
{
    const int toTop = distanceOr(r.top() - screen.top(), Edge::top, seams);
    const int toBottom = distanceOr(screen.bottom() - r.bottom(), Edge::bottom, seams);
    const int toLeft = distanceOr(r.left() - screen.left(), Edge::left, seams);
    const int toRight = distanceOr(screen.right() - r.right(), Edge::right, seams);
    if (std::min(toTop, toBottom) <= std::min(toLeft, toRight))
        return toTop <= toBottom ? Edge::top : Edge::bottom;
    return toLeft <= toRight ? Edge::left : Edge::right;
}

// The edge whose panel a point may lie on, when it lies less than `reach`
// from one: the top or the bottom before the sides, as panels run along them
// far more often. A point in a corner is on a panel of either kind, and
// whichever it is the icon stays clear: the point is within reach of both.
Edge edgeWithinReach(const QPoint& p, const QRect& screen, int reach, const ScreenSeams& seams)
{
    const int toTop = distanceOr(p.y() - screen.top(), Edge::top, seams);
    const int toBottom = distanceOr(screen.bottom() - p.y(), Edge::bottom, seams);
    const int toLeft = distanceOr(p.x() - screen.left(), Edge::left, seams);
    const int toRight = distanceOr(screen.right() - p.x(), Edge::right, seams);
    if (std::min(toTop, toBottom) < reach)
        return toTop <= toBottom ? Edge::top : Edge::bottom;
    if (std::min(toLeft, toRight) < reach)
        return toLeft <= toRight ? Edge::left : Edge::right;
    return Edge::none;
}

// Of the two edges that cross `edge`, the one nearer the point; none where
// that one is a seam.
Edge nearestCrossingEdge(const QPoint& p, Edge edge, const QRect& screen, const ScreenSeams& seams)
{
    if (edge == Edge::none)
        return Edge::none;
    Edge nearer = Edge::none;
    if (vertical(edge))
        nearer = p.x() - screen.left() <= screen.right() - p.x() ? Edge::left : Edge::right;
    else
        nearer = p.y() - screen.top() <= screen.bottom() - p.y() ? Edge::top : Edge::bottom;
    return isSeam(nearer, seams) ? Edge::none : nearer;
}

// The rows of a panel whose icon's middle lies `depth` rows from the edge,
// counted to that row. Plasma gives the middle as its panel's half
// thickness from the edge, a point between rows: from a top or left edge it
// is the first row past that half (row 22 of a 44-row panel), from a bottom
// or right edge the last row before it (the 22nd row up). Twice that
// distance is the panel, whichever edge: the popup stands flush against it.
int mirroredDepth(int depth, Edge edge)
{
    return edge == Edge::bottom || edge == Edge::right ? 2 * depth : 2 * (depth - 1);
}

// Where the popup's near side goes with `rows` kept clear along the edge.
int acrossFor(const Band& band, int rows, const QSize& size, const QRect& screen)
{
    switch (band.edge) {
    case Edge::top: return screen.top() + rows;
    case Edge::bottom: return screen.bottom() + 1 - rows - size.height();
    case Edge::left: return screen.left() + rows;
    case Edge::right: return screen.right() + 1 - rows - size.width();
    case Edge::none: return 0;
    }
    return 0;
}

bool fitsAcross(int across, const Band& band, const QSize& size, const QRect& area)
{
    if (vertical(band.edge))
        return across >= area.top() && across + size.height() <= area.bottom() + 1;
    return across >= area.left() && across + size.width() <= area.right() + 1;
}

int clampedTo(int value, int low, int length, int areaLength)
{
    return std::clamp(value, low, std::max(low, low + areaLength - length));
}

// Beyond the band, from `along` (where the popup starts along the edge, centred
// on the icon or the point) held inside `alongArea` that way (the available
// area, less a side panel's band where the icon stands in a corner). Across,
// past every row the band keeps clear where the area has room for it, else
// past the icon alone, else (a screen smaller than the popup) inside the
// screen.
QPoint beyondBand(const Band& band, int along, const QSize& size, const QRect& screen, const QRect& area,
                  const QRect& alongArea)
{
    int across = acrossFor(band, band.clear, size, screen);
    if (!fitsAcross(across, band, size, area))
        across = acrossFor(band, band.least, size, screen);
    if (!fitsAcross(across, band, size, area)) {
        across = vertical(band.edge) ? clampedTo(across, screen.top(), size.height(), screen.height())
                                     : clampedTo(across, screen.left(), size.width(), screen.width());
    }
    if (vertical(band.edge))
        return QPoint(clampedTo(along, alongArea.left(), size.width(), alongArea.width()), across);
    return QPoint(across, clampedTo(along, alongArea.top(), size.height(), alongArea.height()));
}

// The available area less the rows of the band along a side edge, for the
// popup's place along the main band's edge: where the area has room for it
// that way, past all of `side.clear`, else past `side.least`, else the area
// as it is.
QRect lessSideBand(const Band& side, const QSize& size, const QRect& screen, const QRect& area)
{
    for (int rows : {side.clear, side.least}) {
        QRect r = area;
        switch (side.edge) {
        case Edge::top: r.setTop(std::max(area.top(), screen.top() + rows)); break;
        case Edge::bottom: r.setBottom(std::min(area.bottom(), screen.bottom() - rows)); break;
        case Edge::left: r.setLeft(std::max(area.left(), screen.left() + rows)); break;
        case Edge::right: r.setRight(std::min(area.right(), screen.right() - rows)); break;
        case Edge::none: return area;
        }
        if (r.width() >= size.width() && r.height() >= size.height())
            return r;
    }
    return area;
}

// Away from every screen edge (a tray window standing on the desktop): just
// beside the point, towards the screen's middle.
QPoint besidePoint(const QPoint& p, const QSize& size, const QRect& area)
{
    constexpr int kGap = 8;
    QPoint origin(p.x() - size.width() / 2,
                  p.y() > area.center().y() ? p.y() - kGap - size.height() : p.y() + kGap + 1);
    origin.setX(clampedTo(origin.x(), area.left(), size.width(), area.width()));
    origin.setY(clampedTo(origin.y(), area.top(), size.height(), area.height()));
    return origin;
}

} // namespace

bool hostPointIsScreenPoint(const QPoint& point, const QRect& screen, const QRect& available)
{
    constexpr int kIconSize = 40; // no panel draws a tray icon larger
    const bool edgeKnown = available.isValid() && available != screen;
    return edgeKnown || !QRect(0, 0, kIconSize, kIconSize).contains(point);
}

QRect availableArea(const QRect& screen, const QRect& native, const QRect& qtAvailable,
                    const std::optional<QRect>& workArea)
{
    if (qtAvailable.isValid() && qtAvailable != screen)
        return qtAvailable;
    if (!workArea || native.isEmpty() || screen.isEmpty())
        return screen;
    const QRect free = native & *workArea;
    if (free.isEmpty())
        return screen;
    // In Qt's pixels, the screen's edges kept where the work area leaves them.
    const qreal sx = qreal(screen.width()) / native.width();
    const qreal sy = qreal(screen.height()) / native.height();
    const int left = screen.left() + static_cast<int>(std::ceil((free.left() - native.left()) * sx));
    const int top = screen.top() + static_cast<int>(std::ceil((free.top() - native.top()) * sy));
    const int right = screen.left() + static_cast<int>(std::floor((free.right() + 1 - native.left()) * sx)) - 1;
    const int bottom = screen.top() + static_cast<int>(std::floor((free.bottom() + 1 - native.top()) * sy)) - 1;
    const QRect area(QPoint(left, top), QPoint(right, bottom));
    return area.isEmpty() ? screen : area;
}

int thickestPanelIn(int logicalHeight, int nativeHeight)
{
    if (logicalHeight <= 0 || nativeHeight <= 0)
        return kThickestPanel;
    return static_cast<int>(std::ceil(kThickestPanel * qreal(logicalHeight) / nativeHeight));
}

ScreenSeams seamsOf(const QRect& screen, const QList<QRect>& screens)
{
    ScreenSeams seams;
    for (const QRect& other : screens) {
        if (other == screen || other.isEmpty())
            continue;
        const bool alongRows = other.top() <= screen.bottom() && other.bottom() >= screen.top();
        const bool alongColumns = other.left() <= screen.right() && other.right() >= screen.left();
        seams.left = seams.left || (alongRows && other.right() + 1 == screen.left());
        seams.right = seams.right || (alongRows && other.left() == screen.right() + 1);
        seams.top = seams.top || (alongColumns && other.bottom() + 1 == screen.top());
        seams.bottom = seams.bottom || (alongColumns && other.top() == screen.bottom() + 1);
    }
    return seams;
}

QPoint popoverPosition(const PopoverAnchor& anchor, const QPoint& cursor, const QSize& size, const QRect& screen,
                       const QRect& available, int thickestPanel, bool workAreaShown, ScreenSeams seams)
{
    const QRect area = available.isValid() ? available : screen;
    const QRect& icon = anchor.iconGeometry;
    Band band;
    Band side;
    if (icon.isValid() && !icon.isEmpty()) {
        // The tray says where the icon is: the panel it stands on runs along
        // the edge that reserves its room, else along the nearest one. The
        // popup keeps clear of the icon and of the room the panel reserves.
        band.edge = reservedEdgeAt(icon.center(), area);
        const bool onReservedRoom = band.edge != Edge::none;
        if (!onReservedRoom)
            band.edge = nearestEdge(icon, screen, seams);
        band.least = depthOf(icon, band.edge, screen);
        band.clear = std::max(band.least, reservedOn(band.edge, screen, area));
        // An icon in a corner of a panel that reserves no room may stand on
        // the side edge's panel as well: it keeps clear of that one too.
        side.edge = onReservedRoom ? Edge::none : nearestCrossingEdge(icon.center(), band.edge, screen, seams);
        side.least = depthOf(icon, side.edge, screen);
        if (side.least > band.least)
            side.edge = Edge::none;
        side.clear = std::max(side.least, reservedOn(side.edge, screen, area));
        const int along = vertical(band.edge) ? icon.left() + (icon.width() - size.width()) / 2
                                              : icon.top() + (icon.height() - size.height()) / 2;
        return beyondBand(band, along, size, screen, area, lessSideBand(side, size, screen, area));
    }
    std::optional<QPoint> point = anchor.point;
    if (point && !hostPointIsScreenPoint(*point, screen, area))
        point.reset();
    // Qt's own scale rounds the screen's last row or column to one past the
    // screen (1023 halved is 512 of 512 rows): the point lies on that row,
    // not on a band of room reserved beyond the screen.
    const QPoint given = point.value_or(cursor);
    const QPoint p(std::clamp(given.x(), screen.left(), std::max(screen.left(), screen.right())),
                   std::clamp(given.y(), screen.top(), std::max(screen.top(), screen.bottom())));
    const QRect at(p, QSize(1, 1));
    band.edge = reservedEdgeAt(p, area);
    if (band.edge != Edge::none) {
        // On a panel that reserves its room, which says how thick it is.
        band.least = depthOf(at, band.edge, screen);
        band.clear = std::max(band.least, reservedOn(band.edge, screen, area));
    } else if (point && (band.edge = reservedEdgeBeside(p, screen, area)) != Edge::none) {
        // Some hosts give the corner their own menus open from, on the row
        // just past their panel (GNOME Flashback's status-notifier applet:
        // row 24 under a panel of 24): the popup stands against that panel's
        // room, as those menus do.
        band.clear = reservedOn(band.edge, screen, area);
        band.least = band.clear;
    } else if ((band.edge = edgeWithinReach(p, screen, thickestPanel, seams)) != Edge::none) {
        // On a panel that reserves no room (one that hides itself, or any on
        // a desktop without a window manager): nothing tells how far it
        // reaches, and the point may lie anywhere on the icon, in its middle
        // or on the screen's last row. The popup keeps clear of the thickest
        // panel there can be, unless the host's point is all there is to
        // measure the panel by.
        // Plasma's tray gives the point clicked held inside its icon's box
        // (rows 864..891 of a 44-px panel at 856..899: 891 for a click on the
        // screen's last row), the middle only for a click there. Where the
        // window manager shows the room panels reserve (X11), a Plasma panel
        // that reserves none hides itself, and nothing else tells its
        // thickness: the thickest panel decides. Only where no client sees
        // any panel's room (Wayland) is that point the measure of the panel.
        // Even there a click on the last row gives a point 9 px inside the
        // edge, whose mirror would bring the popup over the icon: the panel
        // reaches at least as far as Plasma's own, a thinner one leaving a gap.
        const bool middle = point && anchor.pointIsIconMiddle && !workAreaShown;
        const int plasmaPanel = (kPlasmaPanel * thickestPanel + kThickestPanel - 1) / kThickestPanel;
        const auto clearOf = [&](const Band& b) {
            const int reach = middle ? std::max(mirroredDepth(b.least, b.edge), plasmaPanel) : thickestPanel;
            return std::max(reach, reservedOn(b.edge, screen, area));
        };
        band.least = depthOf(at, band.edge, screen);
        band.clear = clearOf(band);
        // A point in a corner may lie on a panel along either edge: the
        // popup keeps clear of both. An icon's middle lies half its panel's
        // thickness from the edge.
        side.edge = nearestCrossingEdge(p, band.edge, screen, seams);
        side.least = depthOf(at, side.edge, screen);
        if (side.least > (middle ? (thickestPanel + 1) / 2 : thickestPanel))
            side.edge = Edge::none;
        side.clear = clearOf(side);
    } else if (!point && (band.edge = widestReservedEdge(screen, area)) != Edge::none) {
        // The pointer may have left the panel already: the panel's edge
        // still decides.
        band.clear = reservedOn(band.edge, screen, area);
        band.least = band.clear;
    } else {
        return besidePoint(p, size, area);
    }
    const int along = vertical(band.edge) ? p.x() - size.width() / 2 : p.y() - size.height() / 2;
    return beyondBand(band, along, size, screen, area, lessSideBand(side, size, screen, area));
}

QPoint popoverPosition(const QRect& iconGeometry, const QPoint& cursor, const QSize& size, const QRect& screen)
{
    return popoverPosition(PopoverAnchor{iconGeometry, std::nullopt}, cursor, size, screen, screen);
}

} // namespace Dunmorra
