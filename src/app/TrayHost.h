#pragma once

#include <QString>

namespace Dunmorra {

// What the tray item must know of the panel that shows it over D-Bus, where
// panels differ from one another. The protocol names no host: one is told
// apart only by the process that runs its watcher (its /proc comm name), and
// by what the watcher says of hosts. The panels themselves are listed once,
// in TrayHost.cpp.
struct TrayHost {
    // It draws the items that register with its watcher. A watcher that says
    // no host has registered draws nothing: GNOME Flashback runs one in its
    // session daemon, while gnome-panel's stock layout has only the XEmbed
    // notification area, and no host ever comes.
    bool drawsItems = true;
    // It gives the point of a click held inside its icon's box, so the
    // icon's middle for a click there, a point near it for any other.
    bool pointIsIconMiddle = false;
    // Its point is where the click was, or near it. mate-panel's
    // notification area sends the same point, 0,26, for every click, far
    // from its icon: the pointer tells the icon's place instead.
    bool pointIsClick = true;
    // It draws the item's label beside the icon, so the icon need not repeat
    // the figure.
    bool labelBesideIcon = false;
    // It shows the item's title (and Xfce its description) as the tooltip
    // where the item offers none.
    bool toolTipFallsBackToTitle = false;
    // It loads a symbolic icon name from the item's IconThemePath. Cinnamon's
    // status applet (through xapp-sn-watcher) looks any name with "symbolic"
    // in it up in its own icon theme, where ours is not, and draws nothing;
    // it loads a plain name from the item's file, drawn as it stands: that
    // one is inked for the panel.
    bool loadsSymbolicNames = true;

    bool operator==(const TrayHost&) const = default;

    // The host behind a watcher that this process runs. noHostRegistered:
    // the watcher has said that no host registered with it (not merely that
    // it has not said yet).
    static TrayHost behindWatcher(const QString& watcherProcess, bool noHostRegistered);
};

} // namespace Dunmorra
