#include "platform/DesktopColorScheme.h"

#include <gtest/gtest.h>

using namespace Dunmorra::Platform;

// Whose word on dark or light counts: the running desktop's own settings
// first, the settings portal only where the desktop says nothing (a portal
// whose only back end is KDE's answers "light" from KDE's default scheme on
// any desktop), and where the session names no desktop the table knows, the
// portal before whatever desktop settings are found.
TEST(DesktopColorScheme, TheDesktopsOwnWordBeforeThePortals)
{
    using S = DesktopColorScheme::Scheme;
    struct Case {
        const char* what;
        QString desktop;
        S lxqt, kde, gnome, xfce, portal;
        S expected;
    };
    const S u = S::unknown, d = S::dark, l = S::light;
    const Case cases[] = {
        {"LXQt's dark palette, KDE's portal says light", "LXQt", d, l, u, u, l, d},
        {"LXQt with no palette: the portal", "LXQt", u, l, u, u, l, l},
        {"Plasma's kdeglobals back to light, the portal not told", "KDE", u, l, u, u, d, l},
        {"GNOME's own setting", "GNOME-Flashback:GNOME", u, u, d, u, l, d},
        {"Xfce's dark panel", "XFCE", u, u, u, d, l, d},
        {"Xfce says nothing of a light panel: the portal", "XFCE", u, u, u, u, l, l},
        {"no desktop named: the portal first", "", d, u, u, u, l, l},
        {"no desktop named, no portal: the settings found", "", d, u, u, u, u, d},
        {"a desktop no row knows (sway), no portal", "sway", u, u, u, d, u, d},
        {"nobody says anything", "LXQt", u, u, u, u, u, u},
    };
    for (const Case& c : cases) {
        const std::vector<DesktopColorScheme::Word> words{
            {{QStringLiteral("LXQt")}, c.lxqt},
            {{QStringLiteral("KDE")}, c.kde},
            {{QStringLiteral("GNOME")}, c.gnome},
            {{QStringLiteral("XFCE")}, c.xfce},
            {{}, c.portal},
        };
        EXPECT_EQ(DesktopColorScheme::decide(words, c.desktop.split(u':', Qt::SkipEmptyParts)), c.expected) << c.what;
    }
}
