#include "app/PopoverPlacement.h"

#include <gtest/gtest.h>

using namespace Dunmorra;

TEST(PopoverPlacement, StaysOnScreen)
{
    const QRect screen(0, 0, 1280, 800);
    const QSize size(320, 200);
    struct Case {
        QRect icon;
        QPoint cursor;
        QPoint expected;
    };
    const Case cases[] = {
        {QRect(600, 0, 24, 32), {}, QPoint(452, 32)},          // under the icon, centred
        {QRect(1250, 0, 24, 32), {}, QPoint(930, 32)},         // top-right corner: clear of a right panel too
        {QRect(600, 768, 24, 32), {}, QPoint(452, 568)},       // bottom panel: above the icon
        // No geometry: past the thickest panel along the cursor's edge (both
        // of them in a corner).
        {QRect(), QPoint(5, 10), QPoint(129, 129)},
        {QRect(), QPoint(700, 790), QPoint(540, 471)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(popoverPosition(c.icon, c.cursor, size, screen), c.expected) << c.expected.x() << "," << c.expected.y();
}

// A D-Bus tray gives no icon geometry, only (sometimes) the point of the
// click; the popup then leans on the side of the screen a panel takes.
TEST(PopoverPlacement, FromTheClickPointAgainstThePanelEdge)
{
    const QRect screen(0, 0, 1280, 800);
    const QSize size(320, 200);
    const QRect topPanel(0, 28, 1280, 772);
    const QRect bottomPanel(0, 0, 1280, 760);
    const QRect leftPanel(48, 0, 1232, 800);
    const QRect dockAndTopPanel(64, 28, 1216, 772);
    struct Case {
        const char* what;
        PopoverAnchor anchor;
        QPoint cursor;
        QRect available;
        QPoint expected;
    };
    const Case cases[] = {
        {"host's point, top panel", {QRect(), QPoint(1000, 14)}, QPoint(5, 500), topPanel, QPoint(840, 28)},
        {"host's point, bottom panel", {QRect(), QPoint(300, 780)}, QPoint(5, 5), bottomPanel, QPoint(140, 560)},
        {"host's point, left panel", {QRect(), QPoint(20, 400)}, QPoint(600, 5), leftPanel, QPoint(48, 300)},
        {"no point: the pointer, on the panel's edge", {QRect(), std::nullopt}, QPoint(1270, 10), topPanel,
         QPoint(960, 28)},
        // The pointer may have left the panel already: the panel edge still decides.
        {"pointer below a top panel", {QRect(), std::nullopt}, QPoint(640, 400), topPanel, QPoint(480, 28)},
        {"no panel known: past the pointer's panel", {QRect(), std::nullopt}, QPoint(700, 790), screen,
         QPoint(540, 471)},
        // The icon's geometry wins over any point; beside it on a side panel.
        {"icon on a left panel", {QRect(8, 380, 32, 32), QPoint(1, 1)}, QPoint(), leftPanel, QPoint(48, 296)},
        {"icon under a top panel", {QRect(600, 0, 24, 28), std::nullopt}, QPoint(), topPanel, QPoint(452, 28)},
        // GNOME Flashback's status-notifier applet gives the row just under
        // its panel (24 of a 24-px panel), where its menus open: against the
        // panel's room, as they are.
        {"the row just past a top panel", {QRect(), QPoint(1000, 28)}, QPoint(), topPanel, QPoint(840, 28)},
        {"the row just past a bottom panel", {QRect(), QPoint(300, 759)}, QPoint(), bottomPanel, QPoint(140, 560)},
        // A 64-px dock reserving the left edge too: along the top panel the
        // popup stays inside the free area, off the dock.
        {"top panel's left end, beside a dock", {QRect(), QPoint(16, 14)}, QPoint(), dockAndTopPanel, QPoint(64, 28)},
        {"icon at the top panel's left end, beside a dock", {QRect(0, 0, 28, 28), std::nullopt}, QPoint(),
         dockAndTopPanel, QPoint(64, 28)},
    };
    for (const Case& c : cases) {
        const QPoint at = popoverPosition(c.anchor, c.cursor, size, screen, c.available);
        EXPECT_EQ(at, c.expected) << c.what;
        EXPECT_TRUE(c.available.contains(QRect(at, size))) << c.what;
    }
    // A tray window standing on the desktop, a 40-px bottom panel reserving
    // its room elsewhere: the popup opens beside the point clicked, below it
    // (rows 509..768), not against that far panel (780..1039).
    const QRect wide(0, 0, 1920, 1080);
    const QSize tall(320, 260);
    const QPoint desk = popoverPosition(PopoverAnchor{QRect(), QPoint(800, 500)}, QPoint(800, 500), tall, wide,
                                        QRect(0, 0, 1920, 1040));
    EXPECT_EQ(desk, QPoint(640, 509));
}

// A panel that reserves no room (one that hides itself, or a desktop with no
// window manager) leaves no edge in the available area, and the point gives
// no thickness: the popup keeps clear of the thickest panel there can be, so
// that it never covers the icon, where a second click on the icon would land
// on a row ("Quit Halvorin").
TEST(PopoverPlacement, WithNoPanelEdgeKeepsClearOfTheThickestPanel)
{
    const QRect screen(0, 0, 1024, 600);
    const QSize size(320, 260);
    struct Case {
        const char* what;
        QPoint click;
        QPoint expected;
    };
    const Case cases[] = {
        {"top panel", QPoint(700, 16), QPoint(540, 129)},
        {"top panel, its first row", QPoint(700, 0), QPoint(540, 129)},
        {"bottom panel", QPoint(700, 584), QPoint(540, 211)},
        {"bottom panel, the screen's last row", QPoint(700, 599), QPoint(540, 211)},
        {"bottom panel, 44 px", QPoint(700, 578), QPoint(540, 211)},
        {"bottom-right corner", QPoint(1015, 590), QPoint(575, 211)},
        {"left panel", QPoint(12, 300), QPoint(129, 170)},
        {"right panel", QPoint(1010, 300), QPoint(575, 170)},
        {"right panel, its last column", QPoint(1023, 300), QPoint(575, 170)},
        {"in the middle", QPoint(500, 200), QPoint(340, 209)},
        {"lower middle", QPoint(500, 400), QPoint(340, 132)},
    };
    for (const Case& c : cases) {
        const QPoint at = popoverPosition(PopoverAnchor{QRect(), c.click}, QPoint(), size, screen, screen);
        EXPECT_EQ(at, c.expected) << c.what;
        EXPECT_FALSE(QRect(at, size).contains(c.click)) << c.what;
        EXPECT_TRUE(screen.contains(QRect(at, size))) << c.what;
    }
    // A click inside the available area under a known top panel's band (a
    // second panel that hides itself there): clear of the thickest panel
    // too, and at its right end of the one a right edge may have.
    const QRect underTopPanel(0, 28, 1024, 572);
    const Case moved[] = {
        {"below the band", QPoint(700, 40), QPoint(540, 129)},
        {"below the band, right end", QPoint(1015, 40), QPoint(575, 129)},
    };
    for (const Case& c : moved) {
        const QPoint at = popoverPosition(PopoverAnchor{QRect(), c.click}, QPoint(), size, screen, underTopPanel);
        EXPECT_EQ(at, c.expected) << c.what;
        EXPECT_TRUE(underTopPanel.contains(QRect(at, size))) << c.what;
    }
}

// An auto-hiding 32-px panel at the bottom of a 1280 x 1000 screen, its icon
// at the left end (0..31 x 968..999), clicked anywhere on the icon: in its
// middle, on its edge rows, on the screen's last row. The popup always opens
// at the same place, over no row of the panel, so that the second click on
// the icon's middle (16, 984) lands on the icon. The same for a top panel
// clicked on the screen's first row. At either end, clear of a panel the
// side edge may have too.
TEST(PopoverPlacement, AClickAnywhereOnTheIconOfAHiddenPanelLeavesThePanelClear)
{
    const QRect screen(0, 0, 1280, 1000);
    const QSize size(320, 257);
    const QRect bottomPanel(0, 968, 1280, 32);
    for (int row : {968, 972, 984, 997, 999}) {
        const QPoint at = popoverPosition(PopoverAnchor{QRect(), QPoint(16, row)}, QPoint(), size, screen, screen);
        EXPECT_EQ(at, QPoint(129, 614)) << "clicked at row " << row;
        EXPECT_FALSE(QRect(at, size).intersects(bottomPanel)) << "clicked at row " << row;
    }
    // The thickest panel Xfce makes (129 rows), clicked on its row farthest
    // from the edge: still clear.
    const QRect thickest(0, 871, 1280, 129);
    const QPoint far = popoverPosition(PopoverAnchor{QRect(), QPoint(16, 871)}, QPoint(), size, screen, screen);
    EXPECT_EQ(far, QPoint(129, 614));
    EXPECT_FALSE(QRect(far, size).intersects(thickest));
    const QRect topPanel(0, 0, 1280, 32);
    for (int row : {0, 16, 31}) {
        const QPoint at = popoverPosition(PopoverAnchor{QRect(), QPoint(1264, row)}, QPoint(), size, screen, screen);
        EXPECT_EQ(at, QPoint(831, 129)) << "clicked at row " << row;
        EXPECT_FALSE(QRect(at, size).intersects(topPanel)) << "clicked at row " << row;
    }
    // With Qt's own scale doubled (a screen of 640 x 500 of its pixels)
    // the thickest panel is half as many of them. The screen's last row
    // (999 of the window system's) halves to 500, one past the screen: the
    // click is still on its last row, not on room reserved below it, be it
    // the host's point or the pointer.
    const QRect halved(0, 0, 640, 500);
    const int thickestHalved = thickestPanelIn(500, 1000);
    for (const PopoverAnchor& anchor : {PopoverAnchor{QRect(), QPoint(8, 499)}, PopoverAnchor{QRect(), QPoint(8, 500)},
                                        PopoverAnchor{QRect(), std::nullopt}}) {
        const QPoint at = popoverPosition(anchor, QPoint(8, 500), size, halved, halved, thickestHalved);
        EXPECT_EQ(at, QPoint(65, 178)) << (anchor.point ? anchor.point->y() : -1);
        EXPECT_FALSE(QRect(at, size).intersects(QRect(0, 484, 640, 16))) << (anchor.point ? anchor.point->y() : -1);
    }
    // A screen with no room past the thickest panel: the popup is clear of
    // the rows up to the point at least, and on the screen.
    const QRect small(0, 0, 800, 400);
    const QPoint at = popoverPosition(PopoverAnchor{QRect(), QPoint(400, 395)}, QPoint(), QSize(320, 300), small, small);
    EXPECT_EQ(at, QPoint(240, 95));
}

// The thickest panel in Qt's pixels: under QT_SCALE_FACTOR each of them is
// several of the window system's.
TEST(PopoverPlacement, TheThickestPanelInQtsPixels)
{
    struct Case {
        const char* what;
        int logicalHeight;
        int nativeHeight;
        int expected;
    };
    const Case cases[] = {
        {"no scale of Qt's", 900, 900, 129},
        {"QT_SCALE_FACTOR=2: 129 rows are 65 of Qt's", 450, 900, 65},
        {"QT_SCALE_FACTOR=1.5", 600, 900, 86},
        {"no screen known", 0, 0, 129},
    };
    for (const Case& c : cases)
        EXPECT_EQ(thickestPanelIn(c.logicalHeight, c.nativeHeight), c.expected) << c.what;
}

// An icon in a corner may stand at the end of either edge's panel (a left
// panel's top end, a top panel's left end): with no room reserved, nothing
// tells which, so the popup keeps clear of both, never flush with the side
// edge over a side panel's strip.
TEST(PopoverPlacement, AnIconInACornerKeepsClearOfBothEdgesPanels)
{
    const QRect screen(0, 0, 1600, 900);
    const QSize size(320, 234);
    const QRect left(0, 0, 32, 900);
    const QRect right(1568, 0, 32, 900);
    const QRect top(0, 0, 1600, 32);
    const QRect bottom(0, 868, 1600, 32);
    struct Case {
        const char* what;
        PopoverAnchor anchor;
        QPoint expected;
        QRect panels[2];
    };
    const Case cases[] = {
        {"left panel hiding itself, icon at its top end", {QRect(), QPoint(16, 20)}, QPoint(129, 129), {left, top}},
        {"left panel hiding itself, icon at its bottom end", {QRect(), QPoint(16, 884)}, QPoint(129, 537),
         {left, bottom}},
        {"right panel hiding itself, icon at its top end", {QRect(), QPoint(1584, 16)}, QPoint(1151, 129),
         {right, top}},
        {"right panel, clicked on the screen's last column", {QRect(), QPoint(1599, 16)}, QPoint(1151, 129),
         {right, top}},
        {"right panel, icon at its bottom end", {QRect(), QPoint(1584, 884)}, QPoint(1151, 537), {right, bottom}},
        {"XEmbed icon in the top-right corner", {QRect(1568, 0, 32, 32), std::nullopt}, QPoint(1248, 32),
         {right, top}},
        {"XEmbed icon in the bottom-left corner", {QRect(0, 868, 32, 32), std::nullopt}, QPoint(32, 634),
         {left, bottom}},
        // Plasma's icon's middle on Wayland, 22 px from both edges: a 44-px
        // panel along either.
        {"icon's middle in the top-right corner", {QRect(), QPoint(1578, 22), true}, QPoint(1236, 44),
         {QRect(1556, 0, 44, 900), QRect(0, 0, 1600, 44)}},
    };
    for (const Case& c : cases) {
        const QPoint at = popoverPosition(c.anchor, QPoint(), size, screen, screen);
        EXPECT_EQ(at, c.expected) << c.what;
        for (const QRect& panel : c.panels)
            EXPECT_FALSE(QRect(at, size).intersects(panel)) << c.what;
        EXPECT_TRUE(screen.contains(QRect(at, size))) << c.what;
    }
    // Past the thickest panel's reach from the side edge, no corner: along
    // the edge, centred on the point.
    EXPECT_EQ(popoverPosition(PopoverAnchor{QRect(), QPoint(300, 884)}, QPoint(), size, screen, screen),
              QPoint(140, 537));
}

// Plasma's tray sends its icon's middle wherever on the icon the click
// landed, and on Wayland no panel reserves room that a client can see: the
// panel reaches as far beyond the point as its edge lies before it, so the
// popup stands right against it, beside the icon, as the panel's own popups do.
TEST(PopoverPlacement, AgainstThePanelWhoseHostGivesItsIconsMiddle)
{
    const QRect screen(0, 0, 1600, 900);
    const QSize size(320, 234);
    struct Case {
        const char* what;
        QPoint middle;
        QRect panel;
        QPoint expected;
    };
    const Case cases[] = {
        {"bottom panel, 44 px (856..899)", QPoint(1253, 878), QRect(0, 856, 1600, 44), QPoint(1093, 622)},
        {"bottom panel, 45 px (855..899): a row to spare", QPoint(1253, 877), QRect(0, 855, 1600, 45), QPoint(1093, 620)},
        {"top panel, 48 px", QPoint(1253, 24), QRect(0, 0, 1600, 48), QPoint(1093, 48)},
        // At 150 % Plasma's 44-px panel is 66 device rows; its middle, row 33,
        // is row 22 of Qt's: flush, no row between.
        {"top panel, 44 px at 150 %", QPoint(1253, 22), QRect(0, 0, 1600, 44), QPoint(1093, 44)},
        {"left panel, 44 px at 150 %", QPoint(22, 450), QRect(0, 0, 44, 900), QPoint(44, 333)},
        // A thinner panel than Plasma's own leaves a gap: its middle cannot
        // be told from a click on the last row of Plasma's own.
        {"top panel, 32 px", QPoint(1253, 16), QRect(0, 0, 1600, 32), QPoint(1093, 44)},
        {"left panel, 48 px", QPoint(24, 450), QRect(0, 0, 48, 900), QPoint(48, 333)},
        {"right panel, 48 px", QPoint(1576, 450), QRect(1552, 0, 48, 900), QPoint(1232, 333)},
    };
    for (const Case& c : cases) {
        const QPoint at = popoverPosition(PopoverAnchor{QRect(), c.middle, true}, QPoint(), size, screen, screen);
        EXPECT_EQ(at, c.expected) << c.what;
        EXPECT_FALSE(QRect(at, size).intersects(c.panel)) << c.what;
    }
    // Plasma's tray gives the point clicked held inside its icon's box: a
    // click on the screen's last row (1383,899) gives (1383,891), not the
    // middle (877). On X11, where the window manager shows the room panels
    // reserve, a panel that reserves none hides itself: the thickest panel
    // decides, and the popup stands off the icon (rows 867..881).
    const QPoint x11 = popoverPosition(PopoverAnchor{QRect(), QPoint(1383, 891), true}, QPoint(), size, screen,
                                       screen, kThickestPanel, true);
    EXPECT_EQ(x11, QPoint(1223, 537));
    EXPECT_FALSE(QRect(x11, size).intersects(QRect(1369, 867, 29, 15)));
    // On Wayland the same click keeps the popup off Plasma's own 44-px
    // panel and its icon's box (rows 864..891), at every scale Qt adds.
    const QPoint wayland = popoverPosition(PopoverAnchor{QRect(), QPoint(1383, 891), true}, QPoint(), size, screen,
                                           screen);
    EXPECT_EQ(wayland, QPoint(1223, 856 - 234));
    const QPoint halved = popoverPosition(PopoverAnchor{QRect(), QPoint(691, 445), true}, QPoint(), QSize(160, 117),
                                          QRect(0, 0, 800, 450), QRect(0, 0, 800, 450), thickestPanelIn(450, 900));
    EXPECT_EQ(halved, QPoint(611, 450 - 23 - 117));
    // The pointer is no icon's middle: with no point from the host, the
    // thickest panel decides as before.
    EXPECT_EQ(popoverPosition(PopoverAnchor{QRect(), std::nullopt, true}, QPoint(1253, 899), size, screen, screen),
              QPoint(1093, 900 - 129 - 234));
}

// Where the tray tells the icon's place (XEmbed), the popup keeps clear of
// that icon on a panel that reserves no room too, also on a side panel and
// at a corner, where a panel that reserves its room decides the side.
TEST(PopoverPlacement, BesideTheIconOfAPanelWithNoRoomReserved)
{
    const QRect screen(0, 0, 1280, 1000);
    const QSize size(320, 257);
    struct Case {
        const char* what;
        QRect icon;
        QRect available;
        QPoint expected;
    };
    const Case cases[] = {
        {"bottom panel, left end", QRect(1, 969, 30, 30), screen, QPoint(31, 712)},
        {"left panel", QRect(1, 400, 30, 30), screen, QPoint(31, 287)},
        // In a corner it is taken for a top panel's, and keeps clear of a
        // right panel's strip as thick as the icon too.
        {"top-right corner", QRect(1249, 1, 30, 30), screen, QPoint(929, 31)},
        {"right panel, a few icons down", QRect(1249, 97, 30, 30), screen, QPoint(929, 0)},
        {"top panel reserving 40 px, a smaller icon", QRect(600, 4, 24, 24), QRect(0, 40, 1280, 960),
         QPoint(452, 40)},
    };
    for (const Case& c : cases) {
        const QPoint at = popoverPosition(PopoverAnchor{c.icon, std::nullopt}, QPoint(), size, screen, c.available);
        EXPECT_EQ(at, c.expected) << c.what;
        EXPECT_FALSE(QRect(at, size).intersects(c.icon)) << c.what;
        EXPECT_TRUE(c.available.contains(QRect(at, size))) << c.what;
    }
}

// waybar reports a click at a point inside its own icon widget (11,14), and
// sway's Xwayland publishes no work area: read as a point of the screen it
// would send the popup to the top-left corner. With no panel edge known, a
// point within an icon's size of the origin goes for none: the pointer
// decides.
TEST(PopoverPlacement, APointLocalToTheHostsIconIsNoScreenPoint)
{
    const QRect screen(0, 0, 1600, 900);
    const QSize size(320, 260);
    EXPECT_FALSE(hostPointIsScreenPoint(QPoint(11, 14), screen, screen));
    EXPECT_FALSE(hostPointIsScreenPoint(QPoint(39, 39), screen, screen));
    EXPECT_TRUE(hostPointIsScreenPoint(QPoint(40, 14), screen, screen)) << "past an icon's size";
    EXPECT_TRUE(hostPointIsScreenPoint(QPoint(1440, 14), screen, screen)) << "GNOME's top bar";
    EXPECT_TRUE(hostPointIsScreenPoint(QPoint(170, 877), screen, screen)) << "Plasma's bottom panel";
    // A panel that reserves its room says where it is: a click at the top
    // left corner on it is one.
    EXPECT_TRUE(hostPointIsScreenPoint(QPoint(11, 14), screen, QRect(0, 28, 1600, 872)));
    // A second monitor right of the first: (11,14) lies on the first.
    EXPECT_FALSE(hostPointIsScreenPoint(QPoint(11, 14), QRect(0, 0, 1280, 1024), QRect(0, 0, 1280, 1024)));

    // Placed by the pointer on the bar instead, past that bar, not in the corner.
    const QPoint pointer(1500, 12);
    const QPoint at = popoverPosition(PopoverAnchor{QRect(), QPoint(11, 14)}, pointer, size, screen, screen);
    EXPECT_EQ(at, popoverPosition(PopoverAnchor{QRect(), std::nullopt}, pointer, size, screen, screen));
    EXPECT_EQ(at, QPoint(1151, 129));
    EXPECT_FALSE(QRect(at, size).contains(pointer));
}

// A host's point is kept only where it can be the click's. mate-panel's
// notification area sends 0,26 for every click, wherever its icon is
// (1417..1443 on a 27-row top panel, or on a bottom one): the pointer,
// on the icon, places the popup under or above it. Any host's point farther
// from the pointer than a panel is thick is no click either; near it (an
// icon's middle, the panel's edge row) it stands.
TEST(PopoverPlacement, AHostsPointThatIsNotTheClickGivesWayToThePointer)
{
    const TrayHost mate = TrayHost::behindWatcher(QStringLiteral("notification-ar"), false);
    const TrayHost plasma = TrayHost::behindWatcher(QStringLiteral("plasmashell"), false);
    const TrayHost any;
    struct Case {
        const char* what;
        TrayHost host;
        QPoint point;
        std::optional<QPoint> pointer;
        std::optional<QPoint> kept;
    };
    const Case cases[] = {
        {"mate, the pointer known", mate, QPoint(0, 26), QPoint(1430, 13), std::nullopt},
        {"mate, on an icon at the screen's left end", mate, QPoint(0, 26), QPoint(10, 13), std::nullopt},
        {"mate, no pointer known", mate, QPoint(0, 26), std::nullopt, std::nullopt},
        {"any host, far from the pointer", any, QPoint(0, 26), QPoint(1430, 13), std::nullopt},
        {"any host, far along the panel", any, QPoint(1200, 880), QPoint(1454, 880), std::nullopt},
        {"any host, no pointer known (Wayland)", any, QPoint(0, 26), std::nullopt, QPoint(0, 26)},
        {"Cinnamon's applet, its edge on the panel's top row", any, QPoint(1454, 860), QPoint(1475, 880),
         QPoint(1454, 860)},
        {"Plasma's icon middle", plasma, QPoint(1560, 877), QPoint(1552, 899), QPoint(1560, 877)},
    };
    for (const Case& c : cases) {
        const PopoverAnchor anchor = PopoverAnchor::fromHost(c.host, c.point, c.point, c.pointer);
        EXPECT_EQ(anchor.point, c.kept) << c.what;
        EXPECT_EQ(anchor.hostPoint, c.point) << c.what;
    }

    // Placed by the pointer on the icon: under a top panel that reserves
    // 27 rows, above a bottom one, along the panel under the icon.
    const QRect screen(0, 0, 1600, 900);
    const QSize size(330, 241);
    for (const bool top : {true, false}) {
        const QRect available = top ? QRect(0, 27, 1600, 873) : QRect(0, 0, 1600, 873);
        const QPoint pointer(1430, top ? 13 : 886);
        const QPoint at = popoverPosition(PopoverAnchor::fromHost(mate, QPoint(0, 26), QPoint(0, 26), pointer),
                                          pointer, size, screen, available, kThickestPanel, true);
        EXPECT_EQ(at.y(), top ? 27 : 873 - size.height()) << (top ? "top" : "bottom");
        EXPECT_LE(at.x(), 1417) << (top ? "top" : "bottom");
        EXPECT_GE(at.x() + size.width(), 1443) << (top ? "top" : "bottom");
    }
}

// Several monitors on one X screen: Qt gives each one whole as its available
// area, and the window manager's work area tells the room the panels
// reserve (a 32-px bottom panel across two monitors of 1280 x 1024).
TEST(PopoverPlacement, TheWorkAreaWhereQtGivesTheMonitorWhole)
{
    const QRect right(1280, 0, 1280, 1024);
    const QRect workArea(0, 0, 2560, 992);
    struct Case {
        const char* what;
        QRect screen;
        QRect native;
        QRect qtAvailable;
        std::optional<QRect> workArea;
        QRect expected;
    };
    const Case cases[] = {
        {"the right monitor", right, right, right, workArea, QRect(1280, 0, 1280, 992)},
        {"Qt's own where it leaves room out", QRect(0, 0, 1280, 1024), QRect(0, 0, 1280, 1024),
         QRect(0, 0, 1280, 992), QRect(0, 0, 1280, 960), QRect(0, 0, 1280, 992)},
        {"no work area known", right, right, right, std::nullopt, right},
        {"a work area elsewhere", right, right, right, QRect(0, 0, 1280, 992), right},
        {"under QT_SCALE_FACTOR=2", QRect(640, 0, 640, 512), right, QRect(640, 0, 640, 512), workArea,
         QRect(640, 0, 640, 496)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(availableArea(c.screen, c.native, c.qtAvailable, c.workArea), c.expected) << c.what;

    // Clicked on that panel (LXQt gives the pointer), the popup stands
    // against it, not 129 px off the edge.
    const QRect available = availableArea(right, right, right, workArea);
    EXPECT_EQ(popoverPosition(PopoverAnchor{QRect(), QPoint(2000, 1008)}, QPoint(), QSize(320, 234), right, available),
              QPoint(1840, 758));
}

// Where two screens meet there is no panel: a seam is no edge. The icon near
// the second screen's left edge, on a bottom panel (Plasma's middle on
// Wayland, a click with no panel known, an XEmbed icon), stands over its
// icon as far as the screen allows, not 44 or 129 px off the seam; the same
// icon at the left edge of a screen with nothing beyond it keeps clear of a
// left panel's corner as before.
TEST(PopoverPlacement, ASeamIsNoEdge)
{
    const QRect first(0, 0, 1600, 900);
    const QRect second(1600, 0, 1600, 900);
    const QSize size(320, 234);
    const ScreenSeams seams = seamsOf(second, {first, second});
    EXPECT_EQ(seams, (ScreenSeams{.left = true}));
    struct Case {
        const char* what;
        PopoverAnchor anchor;
        ScreenSeams seams;
        QPoint expected;
    };
    const Case cases[] = {
        {"Plasma's icon's middle by the seam", {QRect(), QPoint(1619, 878), true}, seams, QPoint(1600, 622)},
        {"the same by the screen's left edge", {QRect(), QPoint(19, 878), true}, {}, QPoint(44, 622)},
        {"a click by the seam", {QRect(), QPoint(1619, 890)}, seams, QPoint(1600, 537)},
        {"a click by the seam, half way up: beside it", {QRect(), QPoint(1619, 450)}, seams, QPoint(1600, 208)},
        {"an XEmbed icon by the seam", {QRect(1600, 868, 32, 32), std::nullopt}, seams, QPoint(1600, 634)},
        {"an XEmbed icon by the screen's edge", {QRect(0, 868, 32, 32), std::nullopt}, {}, QPoint(32, 634)},
    };
    for (const Case& c : cases) {
        const QRect screen = c.seams.left ? second : first;
        EXPECT_EQ(popoverPosition(c.anchor, QPoint(), size, screen, screen, kThickestPanel, false, c.seams), c.expected)
            << c.what;
    }

    // Which edges adjoin another screen: side by side, stacked, a screen
    // that only touches a corner, one apart by a gap.
    const QRect below(0, 900, 1600, 900);
    const QRect corner(1600, 900, 800, 600);
    const QRect apart(3300, 0, 800, 600);
    EXPECT_EQ(seamsOf(first, {first, second, below}), (ScreenSeams{.bottom = true, .right = true}));
    EXPECT_EQ(seamsOf(first, {first, corner, apart}), ScreenSeams{});
    EXPECT_EQ(seamsOf(first, {first}), ScreenSeams{});
}
