#pragma once

#include <QList>
#include <QRect>
#include <QSize>

#include <optional>

// The Wayland compositor's screens as the compositor counts them, asked
// through a connection of our own, apart from Qt's: an X11 client under
// Xwayland sees none of them, and Qt 6.4 on Wayland tells only the output's
// whole-number scale (a screen at 150 % says 2).
namespace Dunmorra::Platform::Wayland {

struct CompositorOutput {
    QRect logical;      // the compositor's own pixels
    qreal scale = 1.0;  // device pixels per one of them: 1.25 or 1.5 too
};

// What an output tells of itself: its mode in device pixels, turned by its
// transform (a quarter turn swaps the sides), its whole-number scale, and,
// where the compositor speaks xdg-output, its place and size in its own
// pixels. That size alone tells a fractional scale: the compositor lays
// out a 2400 x 1350 output at 150 % as 1600 x 900 and still says scale 2.
CompositorOutput compositorOutput(QPoint position, QSize mode, bool quarterTurned, int wholeScale,
                                  const std::optional<QRect>& xdgLogical);

// The session's compositor's outputs now (WAYLAND_DISPLAY), or none when
// there is no compositor to ask.
QList<CompositorOutput> compositorOutputs();

} // namespace Dunmorra::Platform::Wayland
