#pragma once

#include "platform/ColorSchemeSource.h"
#include "platform/KdeGlobalsWatcher.h"

#include <QStringList>

namespace Dunmorra::Platform {

// Plasma's scheme, by the window colour kdeglobals holds, read again
// whenever Plasma tells of a change.
class KdeColorScheme : public ColorSchemeSource {
    Q_OBJECT
public:
    KdeColorScheme(QStringList configDirs, QDBusConnection bus, QObject* parent = nullptr);
    void start() override;

private:
    void read();

    QStringList m_configDirs;
    QDBusConnection m_bus;
    KdeGlobalsWatcher* m_watcher = nullptr;
};

} // namespace Dunmorra::Platform
