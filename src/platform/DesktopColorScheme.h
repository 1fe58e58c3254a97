#pragma once

#include "platform/ColorSchemeSource.h"

#include <QDBusConnection>
#include <QList>
#include <QObject>
#include <QStringList>

#include <vector>

namespace Dunmorra::Platform {

// Whether the desktop says it is dark or light. A tray host never tells an
// item its colour; this is the next best guess. The running desktop's own
// word comes first (its settings, in the order of the table in
// DesktopColorScheme.cpp), the settings portal only where it has none: a
// portal answers from whatever back end it has, KDE's on LXQt too. Where
// the session names no desktop the table knows, the portal first, then
// whatever desktop settings are there. It follows changes while it runs.
class DesktopColorScheme : public QObject {
    Q_OBJECT
public:
    using Scheme = ColorSchemeSource::Scheme;

    explicit DesktopColorScheme(QDBusConnection bus = QDBusConnection::sessionBus(), QObject* parent = nullptr);

    // Where the desktop's settings files are looked for, most important
    // first, and the running desktop's names (XDG_CURRENT_DESKTOP); before
    // start().
    void setConfigDirs(QStringList dirs) { m_configDirs = std::move(dirs); }
    void setCurrentDesktop(QStringList names) { m_desktop = std::move(names); }
    // Asks the desktop; the answer comes later as changed().
    void start();
    Scheme scheme() const;

    // One source's standing: which desktops it belongs to (none: every one,
    // the portal) and what it says now.
    struct Word {
        QStringList desktops;
        Scheme scheme = Scheme::unknown;
    };
    // The word that counts, of the words in the table's order.
    static Scheme decide(const std::vector<Word>& words, const QStringList& currentDesktop);

Q_SIGNALS:
    void changed();

private:
    void update();

    QDBusConnection m_bus;
    QStringList m_configDirs;
    QStringList m_desktop;
    struct Source {
        QStringList desktops;
        ColorSchemeSource* source;
    };
    QList<Source> m_sources;
    Scheme m_scheme = Scheme::unknown;
};

} // namespace Dunmorra::Platform
