#include "platform/ScreenScale.h"

#include "platform/WindowSystem.h"
#include "platform/linux/CompositorOutputs.h"

#include <QGuiApplication>
#include <QScreen>
#include <qpa/qplatformscreen.h>

#include <cmath>
#include <limits>

namespace Dunmorra::Platform {

namespace {

// How far a point lies outside a box (0 inside), squared.
qint64 distanceSquared(QPoint p, const QRect& box)
{
    const qint64 dx = p.x() < box.left() ? box.left() - p.x() : (p.x() > box.right() ? p.x() - box.right() : 0);
    const qint64 dy = p.y() < box.top() ? box.top() - p.y() : (p.y() > box.bottom() ? p.y() - box.bottom() : 0);
    return dx * dx + dy * dy;
}

template <typename Box>
const ScreenScale* nearest(QPoint p, const QList<ScreenScale>& screens, Box box)
{
    const ScreenScale* best = nullptr;
    qint64 bestDistance = std::numeric_limits<qint64>::max();
    for (const ScreenScale& s : screens) {
        const qint64 d = distanceSquared(p, box(s));
        if (d < bestDistance) {
            best = &s;
            bestDistance = d;
        }
    }
    return best;
}

// p in box `from` as the point at the same place in box `to`.
QPoint mapped(QPoint p, const QRect& from, const QRect& to)
{
    if (from.width() <= 0 || from.height() <= 0)
        return p;
    const qreal sx = qreal(to.width()) / from.width();
    const qreal sy = qreal(to.height()) / from.height();
    return QPoint(to.left() + qRound((p.x() - from.left()) * sx), to.top() + qRound((p.y() - from.top()) * sy));
}

} // namespace

QRect ScreenScale::device() const
{
    const auto times = [this](int v) { return static_cast<int>(std::lround(v * outputScale)); };
    return QRect(times(native.left()), times(native.top()), times(native.width()), times(native.height()));
}

QList<ScreenScale> ScreenScale::ofScreens()
{
    // Only the compositor tells an output's real scale. Qt 6.4 on Wayland
    // gives the whole number the output rounds it up to (2 for a screen at
    // 150 %); Xwayland shows X11 clients a screen in the compositor's pixels
    // and scales their windows itself. Either way the scale is the
    // compositor's, for the screen that has its output's place and size.
    QList<Wayland::CompositorOutput> outputs;
    const WindowSystem system = currentWindowSystem();
    if (system == WindowSystem::wayland || system == WindowSystem::x11OnWayland)
        outputs = Wayland::compositorOutputs();
    QList<ScreenScale> out;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QPlatformScreen* platform = screen->handle();
        if (!platform)
            continue;
        ScreenScale s{screen->geometry(), platform->geometry(), platform->devicePixelRatio()};
        for (const Wayland::CompositorOutput& output : outputs) {
            if (output.logical == s.native)
                s.outputScale = output.scale;
        }
        out << s;
    }
    return out;
}

QPoint logicalFromDevice(QPoint device, const QList<ScreenScale>& screens)
{
    const ScreenScale* s = nearest(device, screens, [](const ScreenScale& s) { return s.device(); });
    return s ? mapped(device, s->device(), s->logical) : device;
}

QPoint nativeFromLogical(QPoint logical, const QList<ScreenScale>& screens)
{
    const ScreenScale* s = nearest(logical, screens, [](const ScreenScale& s) { return s.logical; });
    return s ? mapped(logical, s->logical, s->native) : logical;
}

} // namespace Dunmorra::Platform
