#include "app/PopoverPlacement.h"

#include <algorithm>
#include <utility>

namespace Dunmorra {

namespace {

enum class Edge { none, top, bottom, left, right };

// The side of the screen a panel takes: the one the point lies beyond, else
// the widest band the available area leaves, else none.
Edge panelEdge(const QPoint& p, const QRect& screen, const QRect& available)
{
    if (p.y() < available.top())
        return Edge::top;
    if (p.y() > available.bottom())
        return Edge::bottom;
    if (p.x() < available.left())
        return Edge::left;
    if (p.x() > available.right())
        return Edge::right;
    const std::pair<int, Edge> bands[] = {
        {available.top() - screen.top(), Edge::top},
        {screen.bottom() - available.bottom(), Edge::bottom},
        {available.left() - screen.left(), Edge::left},
        {screen.right() - available.right(), Edge::right},
    };
    Edge edge = Edge::none;
    int widest = 0;
    for (const auto& [band, side] : bands) {
        if (band > widest) {
            widest = band;
            edge = side;
        }
    }
    return edge;
}

QPoint clampedInto(QPoint origin, const QSize& size, const QRect& area)
{
    origin.setX(std::clamp(origin.x(), area.left(), std::max(area.left(), area.right() + 1 - size.width())));
    origin.setY(std::clamp(origin.y(), area.top(), std::max(area.top(), area.bottom() + 1 - size.height())));
    return origin;
}

// With no panel edge known (a panel that reserves no room: one that hides
// itself, or a desktop without a window manager) the click is on an icon in
// a panel along the nearest screen edge within reach, top and bottom before
// the sides, with the point in the icon's middle: the panel then ends as far
// beyond the point as the edge lies before it, and the popup starts there.
// Counted in rows, the point of a panel with an even thickness lies one row
// nearer the far edge than the near one: a bottom or right panel's popup
// keeps that row clear too, so it never reaches into the panel.
// Away from every edge it opens just beside the point.
QPoint awayFromPoint(const QPoint& p, const QSize& size, const QRect& screen)
{
    constexpr int kReach = 64; // thicker than any panel
    constexpr int kGap = 8;
    const int toTop = p.y() - screen.top();
    const int toBottom = screen.bottom() - p.y();
    const int toLeft = p.x() - screen.left();
    const int toRight = screen.right() - p.x();
    const int centredX = p.x() - size.width() / 2;
    const int centredY = p.y() - size.height() / 2;
    if (std::min(toTop, toBottom) <= kReach) {
        return toTop <= toBottom ? QPoint(centredX, screen.top() + 2 * toTop + 1)
                                 : QPoint(centredX, screen.bottom() - 2 * toBottom - 1 - size.height());
    }
    if (std::min(toLeft, toRight) <= kReach) {
        return toLeft <= toRight ? QPoint(screen.left() + 2 * toLeft + 1, centredY)
                                 : QPoint(screen.right() - 2 * toRight - 1 - size.width(), centredY);
    }
    return QPoint(centredX, p.y() > screen.center().y() ? p.y() - kGap - size.height() : p.y() + kGap + 1);
}

} // namespace

bool hostPointIsScreenPoint(const QPoint& point, const QRect& screen, const QRect& available)
{
    constexpr int kIconSize = 40; // no panel draws a tray icon larger
    const bool edgeKnown = available.isValid() && available != screen;
    return edgeKnown || !QRect(0, 0, kIconSize, kIconSize).contains(point);
}

QPoint popoverPosition(const PopoverAnchor& anchor, const QPoint& cursor, const QSize& size, const QRect& screen,
                       const QRect& available)
{
    const QRect area = available.isValid() ? available : screen;
    const QRect& icon = anchor.iconGeometry;
    QPoint origin;
    if (icon.isValid() && !icon.isEmpty()) {
        const QPoint c = icon.center();
        if (c.x() < area.left() || c.x() > area.right()) {
            // A side panel: beside the icon, centred on it.
            origin.setX(c.x() < area.left() ? icon.right() + 1 : icon.left() - size.width());
            origin.setY(icon.top() + (icon.height() - size.height()) / 2);
        } else {
            origin.setX(icon.left() + (icon.width() - size.width()) / 2);
            const bool lowerHalf = c.y() > screen.center().y();
            origin.setY(lowerHalf ? icon.top() - size.height() : icon.bottom() + 1);
        }
        return clampedInto(origin, size, area);
    }
    std::optional<QPoint> point = anchor.point;
    if (point && !hostPointIsScreenPoint(*point, screen, area))
        point.reset();
    const QPoint p = point.value_or(cursor);
    switch (panelEdge(p, screen, area)) {
    case Edge::top:
        origin = QPoint(p.x() - size.width() / 2, area.top());
        break;
    case Edge::bottom:
        origin = QPoint(p.x() - size.width() / 2, area.bottom() + 1 - size.height());
        break;
    case Edge::left:
        origin = QPoint(area.left(), p.y() - size.height() / 2);
        break;
    case Edge::right:
        origin = QPoint(area.right() + 1 - size.width(), p.y() - size.height() / 2);
        break;
    case Edge::none:
        origin = awayFromPoint(p, size, screen);
        break;
    }
    origin = clampedInto(origin, size, area);
    // A second click on the icon must land on the icon, never on a row.
    if (point && QRect(origin, size).contains(*point))
        origin = clampedInto(awayFromPoint(*point, size, screen), size, area);
    return origin;
}

QPoint popoverPosition(const QRect& iconGeometry, const QPoint& cursor, const QSize& size, const QRect& screen)
{
    return popoverPosition(PopoverAnchor{iconGeometry, std::nullopt}, cursor, size, screen, screen);
}

} // namespace Dunmorra
