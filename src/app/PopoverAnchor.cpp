#include "app/PopoverAnchor.h"

#include "app/PopoverPlacement.h"

#include <cstdlib>

namespace Dunmorra {

PopoverAnchor PopoverAnchor::fromHost(const TrayHost& host, QPoint hostPoint, std::optional<QPoint> screenPoint,
                                      std::optional<QPoint> pointer)
{
    PopoverAnchor anchor{QRect(), screenPoint, host.pointIsIconMiddle, hostPoint};
    if (!host.pointIsClick) {
        anchor.point.reset();
    } else if (anchor.point && pointer) {
        // A host's point for a click on its icon lies inside that icon, or
        // near it on its panel (Plasma's, held inside the icon's box): never
        // farther from the pointer than the thickest panel reaches.
        const QPoint off = *anchor.point - *pointer;
        if (std::abs(off.x()) > kThickestPanel || std::abs(off.y()) > kThickestPanel)
            anchor.point.reset();
    }
    return anchor;
}

} // namespace Dunmorra
