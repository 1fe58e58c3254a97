#include "app/TrayHost.h"

#include <gtest/gtest.h>

using namespace Dunmorra;

// Each panel's ways, told apart by the process that runs its watcher; a
// watcher that says no host is there draws nothing, whoever runs it.
TEST(TrayHost, EachPanelIsKnownByItsWatchersProcess)
{
    const TrayHost plasma{.pointIsIconMiddle = true};
    const TrayHost gnome{.labelBesideIcon = true};
    const TrayHost titleAsToolTip{.toolTipFallsBackToTitle = true};
    const TrayHost none{.drawsItems = false};
    const TrayHost mate{.pointIsClick = false, .labelBesideIcon = true};
    const TrayHost cinnamon{.loadsSymbolicNames = false};
    struct Case {
        const char* process;
        bool noHost;
        TrayHost host;
    };
    for (const Case& c : {
             Case{"kded5", false, plasma},
             Case{"kded6", false, plasma},
             Case{"plasmashell", false, plasma},
             Case{"gnome-shell", false, gnome},
             Case{"lxqt-panel", false, titleAsToolTip},
             Case{"xfce4-panel", false, titleAsToolTip},
             Case{"panel-1-systray", false, titleAsToolTip},
             Case{"panel-12-systray", false, titleAsToolTip},
             // MATE's notification area, its applet's name cut short in /proc.
             Case{"notification-ar", false, mate},
             Case{"notification-area-applet", false, mate},
             // Cinnamon's status applet, behind xapp's watcher.
             Case{"xapp-sn-watcher", false, cinnamon},
             // Names that only look alike, and hosts with no ways of their own.
             Case{"panel-systray", false, TrayHost{}},
             Case{"kded55", false, TrayHost{}},
             Case{"waybar", false, TrayHost{}},
             Case{"notification", false, TrayHost{}},
             Case{"sn-watcher", false, TrayHost{}},
             Case{"", false, TrayHost{}},
             // GNOME Flashback's watcher beside gnome-panel's stock layout, and
             // any other watcher that says so.
             Case{"gnome-flashback", true, none},
             Case{"kded5", true, none},
             Case{"", true, none},
             // Once its status-notifier applet registers, Flashback's panel draws items.
             Case{"gnome-flashback", false, TrayHost{}},
         }) {
        EXPECT_EQ(TrayHost::behindWatcher(QString::fromLatin1(c.process), c.noHost), c.host)
            << c.process << (c.noHost ? " with no host" : "");
    }
}
