#include "app/TrayHost.h"

#include <QRegularExpression>

namespace Dunmorra {

namespace {

struct KnownHost {
    // The watcher's process names, a pattern for the whole name; empty for any.
    const char* watcherProcess;
    // The row holds only while the watcher says no host has registered.
    bool onlyWithoutHost;
    TrayHost host;
};

// The first row that holds decides.
const KnownHost kHosts[] = {
    // A watcher that no panel backs (GNOME Flashback's, beside gnome-panel's
    // XEmbed notification area), whoever runs it.
    {"", true, {.drawsItems = false}},
    // Plasma's tray, whose watcher lives in KDE's daemon (or in the shell):
    // it sends the icon's middle on the screen.
    {"kded5|kded6|plasmashell", false, {.pointIsIconMiddle = true}},
    // GNOME's indicator extension runs inside the shell and draws the label
    // beside the icon; other hosts show one or the other.
    {"gnome-shell", false, {.labelBesideIcon = true}},
    // LXQt's panel, and Xfce's status tray, which runs as a plugin process
    // named after its place in the panel ("panel-1-systray") or inside the
    // panel itself.
    {"lxqt-panel|xfce4-panel|panel-[0-9]+-systray", false, {.toolTipFallsBackToTitle = true}},
    // MATE's notification area, an applet process of mate-panel's
    // ("notification-area-applet", cut to 15 characters in /proc): it draws
    // the label beside the icon, and tells of every click with one point,
    // nowhere near the icon.
    {"notification-ar(ea-applet)?", false, {.pointIsClick = false, .labelBesideIcon = true}},
    // Cinnamon's status applet, which xapp-sn-watcher hands the item to: it
    // shows no label, and loads only a plain icon name from the item's file.
    {"xapp-sn-watcher", false, {.loadsSymbolicNames = false}},
};

bool matches(const char* pattern, const QString& process)
{
    if (*pattern == '\0')
        return true;
    const QRegularExpression whole(QRegularExpression::anchoredPattern(QString::fromLatin1(pattern)));
    return whole.match(process).hasMatch();
}

} // namespace

TrayHost TrayHost::behindWatcher(const QString& watcherProcess, bool noHostRegistered)
{
    for (const KnownHost& known : kHosts) {
        if (known.onlyWithoutHost && !noHostRegistered)
            continue;
        if (matches(known.watcherProcess, watcherProcess))
            return known.host;
    }
    return TrayHost{};
}

} // namespace Dunmorra
