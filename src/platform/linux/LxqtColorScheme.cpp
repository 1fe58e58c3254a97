#include "platform/linux/LxqtColorScheme.h"

#include "platform/LxqtPalette.h"

#include <QFileInfo>

namespace Dunmorra::Platform {

LxqtColorScheme::LxqtColorScheme(QStringList configDirs, QObject* parent)
    : ColorSchemeSource(parent)
    , m_configDirs(std::move(configDirs))
{
    // The file is written anew, not in place: its folder tells of that.
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &LxqtColorScheme::read);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &LxqtColorScheme::read);
}

void LxqtColorScheme::start()
{
    for (const QString& dir : m_configDirs) {
        const QString folder = dir + QStringLiteral("/lxqt");
        if (QFileInfo(folder).isDir())
            m_watcher.addPath(folder);
    }
    read();
}

void LxqtColorScheme::read()
{
    for (const QString& dir : m_configDirs) {
        const QString file = dir + QStringLiteral("/lxqt/lxqt.conf");
        if (QFileInfo::exists(file) && !m_watcher.files().contains(file))
            m_watcher.addPath(file);
    }
    const std::optional<bool> dark = LxqtPalette::isDark(m_configDirs);
    set(!dark ? Scheme::unknown : *dark ? Scheme::dark : Scheme::light);
}

} // namespace Dunmorra::Platform
