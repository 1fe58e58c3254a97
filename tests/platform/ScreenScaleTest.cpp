#include "platform/ScreenScale.h"
#include "platform/linux/CompositorOutputs.h"

#include <gtest/gtest.h>

using namespace Dunmorra::Platform;

namespace {

// A 1600 x 900 screen as KWin counts it, at an output scale and a Qt scale.
ScreenScale screen(qreal outputScale, int qtScale, QPoint nativeOrigin = {})
{
    const QRect native(nativeOrigin, QSize(1600, 900));
    const QRect logical(nativeOrigin / qtScale, native.size() / qtScale);
    return ScreenScale{logical, native, outputScale};
}

} // namespace

// Plasma gives the point of the click in device pixels; the popup is placed
// in Qt's pixels and handed to KWin in its own.
TEST(ScreenScale, AHostPointInDevicePixelsBecomesQtsAndAPositionKWins)
{
    struct Case {
        const char* what;
        QList<ScreenScale> screens;
        QPoint device;
        QPoint logical;
        QPoint placed;  // a logical position
        QPoint native;  // the same for the compositor
    };
    const Case cases[] = {
        {"scale 1", {screen(1, 1)}, QPoint(1420, 877), QPoint(1420, 877), QPoint(1260, 600), QPoint(1260, 600)},
        {"output at 200 %", {screen(2, 1)}, QPoint(2840, 1754), QPoint(1420, 877), QPoint(1260, 600),
         QPoint(1260, 600)},
        // Plasma's click on its bottom panel's icon at 150 % and 125 %.
        {"output at 150 %", {screen(1.5, 1)}, QPoint(2075, 1316), QPoint(1383, 877), QPoint(1223, 600),
         QPoint(1223, 600)},
        {"output at 125 %", {screen(1.25, 1)}, QPoint(1729, 1096), QPoint(1383, 877), QPoint(1223, 600),
         QPoint(1223, 600)},
        {"150 % and QT_SCALE_FACTOR=2", {screen(1.5, 2)}, QPoint(2075, 1316), QPoint(692, 439), QPoint(550, 300),
         QPoint(1100, 600)},
        {"QT_SCALE_FACTOR=2", {screen(1, 2)}, QPoint(1420, 877), QPoint(710, 439), QPoint(550, 300),
         QPoint(1100, 600)},
        {"both", {screen(2, 2)}, QPoint(2840, 1754), QPoint(710, 439), QPoint(550, 300), QPoint(1100, 600)},
        // The second of two screens side by side, at 200 %: its device box
        // starts at twice its native origin.
        {"right screen at 200 %", {screen(1, 1), screen(2, 1, QPoint(1600, 0))}, QPoint(3200 + 2840, 1754),
         QPoint(1600 + 1420, 877), QPoint(1600 + 1260, 600), QPoint(1600 + 1260, 600)},
        {"left screen of two", {screen(1, 1), screen(2, 1, QPoint(1600, 0))}, QPoint(100, 880), QPoint(100, 880),
         QPoint(20, 600), QPoint(20, 600)},
        // Beyond every screen: counted by the nearest, then left to the
        // placement, which keeps the popup on the screen.
        {"beyond the screen", {screen(2, 1)}, QPoint(3300, 1754), QPoint(1650, 877), QPoint(1700, 600),
         QPoint(1700, 600)},
        {"no screens", {}, QPoint(2840, 1754), QPoint(2840, 1754), QPoint(5, 6), QPoint(5, 6)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(logicalFromDevice(c.device, c.screens), c.logical) << c.what;
        EXPECT_EQ(nativeFromLogical(c.placed, c.screens), c.native) << c.what;
    }
}

// The compositor's word on an output: its real scale is its device pixels
// over the size it lays the output out at, whatever whole number it gives.
TEST(ScreenScale, AnOutputsScaleIsItsDevicePixelsOverItsLogicalOnes)
{
    using Wayland::compositorOutput;
    struct Case {
        const char* what;
        QSize mode;
        bool quarterTurned;
        int wholeScale;
        std::optional<QRect> xdgLogical;
        QRect logical;
        qreal scale;
    };
    const Case cases[] = {
        {"100 %", QSize(1600, 900), false, 1, QRect(0, 0, 1600, 900), QRect(0, 0, 1600, 900), 1.0},
        {"125 %", QSize(2000, 1125), false, 2, QRect(0, 0, 1600, 900), QRect(0, 0, 1600, 900), 1.25},
        {"150 %", QSize(2400, 1350), false, 2, QRect(0, 0, 1600, 900), QRect(0, 0, 1600, 900), 1.5},
        {"200 %", QSize(3200, 1800), false, 2, QRect(0, 0, 1600, 900), QRect(0, 0, 1600, 900), 2.0},
        {"right of another", QSize(2400, 1350), false, 2, QRect(1920, 0, 1600, 900), QRect(1920, 0, 1600, 900),
         1.5},
        {"turned a quarter", QSize(2400, 1350), true, 2, QRect(0, 0, 900, 1600), QRect(0, 0, 900, 1600), 1.5},
        // A compositor without xdg-output: its whole number is all it says.
        {"no xdg-output", QSize(3200, 1800), false, 2, std::nullopt, QRect(0, 0, 1600, 900), 2.0},
        {"no xdg-output, no scale", QSize(1600, 900), false, 0, std::nullopt, QRect(0, 0, 1600, 900), 1.0},
    };
    for (const Case& c : cases) {
        const Wayland::CompositorOutput output
            = compositorOutput(c.xdgLogical ? c.xdgLogical->topLeft() : QPoint(), c.mode, c.quarterTurned,
                               c.wholeScale, c.xdgLogical);
        EXPECT_EQ(output.logical, c.logical) << c.what;
        EXPECT_DOUBLE_EQ(output.scale, c.scale) << c.what;
    }
}
