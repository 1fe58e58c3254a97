#include "platform/linux/KdeColorScheme.h"

#include "platform/KdeGlobals.h"

namespace Dunmorra::Platform {

KdeColorScheme::KdeColorScheme(QStringList configDirs, QDBusConnection bus, QObject* parent)
    : ColorSchemeSource(parent)
    , m_configDirs(std::move(configDirs))
    , m_bus(std::move(bus))
{
}

void KdeColorScheme::start()
{
    m_watcher = new KdeGlobalsWatcher(m_bus, this);
    connect(m_watcher, &KdeGlobalsWatcher::changed, this, &KdeColorScheme::read);
    read();
}

void KdeColorScheme::read()
{
    const std::optional<bool> dark = KdeGlobals::isDark(m_configDirs);
    set(!dark ? Scheme::unknown : *dark ? Scheme::dark : Scheme::light);
}

} // namespace Dunmorra::Platform
