/*
 * Keeps the application palette in step with kdeglobals: in a KDE session where no other platform
 * theme is asked for, each change the watcher reports reads the palette from the config
 * directories anew and installs it.
 */
#include "app/DesktopPalette.h"

#include "platform/KdeGlobals.h"
#include "platform/KdeGlobalsWatcher.h"

#include <QApplication>
#include <QStandardPaths>

namespace Dunmorra {

DesktopPalette::DesktopPalette(QDBusConnection bus, QObject* parent)
    : QObject(parent)
    , m_configDirs(QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
{
    const QStringList desktop = qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(u':', Qt::SkipEmptyParts);
    // Elsewhere no watcher is made, so apply never runs and the platform theme's palette stands.
    if (!followsKdeGlobals(desktop, qEnvironmentVariable("QT_QPA_PLATFORMTHEME")))
        return;
    auto* watcher = new Platform::KdeGlobalsWatcher(std::move(bus), this);
    connect(watcher, &Platform::KdeGlobalsWatcher::changed, this, &DesktopPalette::apply);
}

bool DesktopPalette::followsKdeGlobals(const QStringList& desktop, const QString& platformTheme)
{
    return desktop.contains(QLatin1String("KDE"), Qt::CaseInsensitive)
        && (platformTheme.isEmpty() || platformTheme.compare(QLatin1String("kde"), Qt::CaseInsensitive) == 0);
}

void DesktopPalette::apply()
{
    const QPalette palette = Platform::KdeGlobals::palette(m_configDirs);
    if (palette != QGuiApplication::palette())
        QApplication::setPalette(palette);
}

} // namespace Dunmorra
