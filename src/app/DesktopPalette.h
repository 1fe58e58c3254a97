#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QStringList>

namespace Dunmorra {

// The application's palette follows Plasma's colour scheme while it runs.
// Qt's own KDE theme reads kdeglobals at start, and again only when the
// settings portal passes on a new scheme name: Plasma writes none for its
// default scheme (Breeze Light), so a switch back to it would leave every
// window in the dark scheme's colours. Here any notice of a change reads
// the colours anew. Only where Qt's KDE theme is the one in use (a KDE
// session, no other platform theme asked for): elsewhere the palette is
// the platform theme's alone.
class DesktopPalette : public QObject {
    Q_OBJECT
public:
    explicit DesktopPalette(QDBusConnection bus = QDBusConnection::sessionBus(), QObject* parent = nullptr);

    // Whether a session with these XDG_CURRENT_DESKTOP names and this
    // QT_QPA_PLATFORMTHEME gets its palette from kdeglobals.
    static bool followsKdeGlobals(const QStringList& desktop, const QString& platformTheme);

private:
    void apply();

    QStringList m_configDirs;
};

} // namespace Dunmorra
