#include "platform/WindowSystem.h"

#include <QGuiApplication>

namespace Dunmorra::Platform {

WindowSystem windowSystem(const QString& platformName, const QString& waylandDisplay)
{
    if (platformName.startsWith(QLatin1String("wayland")))
        return WindowSystem::wayland;
    if (platformName == QLatin1String("xcb"))
        return waylandDisplay.isEmpty() ? WindowSystem::x11 : WindowSystem::x11OnWayland;
    return WindowSystem::other;
}

WindowSystem currentWindowSystem()
{
    return windowSystem(QGuiApplication::platformName(), qEnvironmentVariable("WAYLAND_DISPLAY"));
}

} // namespace Dunmorra::Platform
