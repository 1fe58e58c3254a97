#pragma once

#include <QDBusConnection>
#include <QDBusVariant>
#include <QObject>
#include <QTimer>

namespace Dunmorra::Platform {

// Tells when Plasma may have changed the colours in kdeglobals. Plasma says
// so on the session bus three ways (KConfig's own notice of the keys it
// wrote, the old KGlobalSettings notice, and the settings portal passing on
// what it read), and not each way for every scheme: for its default scheme
// it writes no scheme name, and the portal passes on no change of one. Any
// of them will do; a burst of them is told once.
class KdeGlobalsWatcher : public QObject {
    Q_OBJECT
public:
    explicit KdeGlobalsWatcher(QDBusConnection bus = QDBusConnection::sessionBus(), QObject* parent = nullptr);

Q_SIGNALS:
    void changed();

private Q_SLOTS:
    void onConfigChanged();
    void onGlobalSettingsChanged(int type, int arg);
    void onPortalSettingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    QTimer m_settle;
};

} // namespace Dunmorra::Platform
