#pragma once

#include "platform/ColorSchemeSource.h"

#include <QFileSystemWatcher>
#include <QStringList>

namespace Dunmorra::Platform {

// LXQt's palette ([Palette] in lxqt/lxqt.conf, which its appearance settings
// write beside the theme), followed as that file changes.
class LxqtColorScheme : public ColorSchemeSource {
    Q_OBJECT
public:
    explicit LxqtColorScheme(QStringList configDirs, QObject* parent = nullptr);
    void start() override;

private:
    void read();

    QStringList m_configDirs;
    QFileSystemWatcher m_watcher;
};

} // namespace Dunmorra::Platform
