#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

namespace Dunmorra::Platform {

// One screen counted three ways. Qt lays windows out in its own logical
// pixels, which QT_SCALE_FACTOR divides; the window system counts in its
// own (X11's pixels, a Wayland compositor's logical pixels, which the
// output's scale divides); the screen's device pixels are what a panel that
// multiplies its own positions by its scale reports (Plasma on Wayland). A
// point from outside or a position handed to the compositor is turned from
// one count to the other here, never by hand.
struct ScreenScale {
    QRect logical;           // Qt's geometry of the screen
    QRect native;            // the window system's geometry of it
    qreal outputScale = 1.0; // device pixels per native pixel

    // The device-pixel box: the native one times the output's scale.
    QRect device() const;

    // The application's screens now.
    static QList<ScreenScale> ofScreens();
};

// A point in device pixels as Qt's logical point, through the screen whose
// device box holds it (the nearest one for a point beyond every screen).
// Without screens the point stays as it is.
QPoint logicalFromDevice(QPoint device, const QList<ScreenScale>& screens);
// A logical point as the window system's, through the screen whose logical
// box holds it (the nearest one otherwise).
QPoint nativeFromLogical(QPoint logical, const QList<ScreenScale>& screens);

} // namespace Dunmorra::Platform
