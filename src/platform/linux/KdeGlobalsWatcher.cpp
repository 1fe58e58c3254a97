#include "platform/KdeGlobalsWatcher.h"

namespace Dunmorra::Platform {

namespace {

// KGlobalSettings' change types: the palette, and the style that may come
// with a new scheme.
constexpr int kPaletteChanged = 0;
constexpr int kStyleChanged = 2;

} // namespace

KdeGlobalsWatcher::KdeGlobalsWatcher(QDBusConnection bus, QObject* parent)
    : QObject(parent)
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(0);
    connect(&m_settle, &QTimer::timeout, this, &KdeGlobalsWatcher::changed);
    if (!bus.isConnected())
        return;
    // From any sender: each is a broadcast of whoever wrote the file.
    bus.connect(QString(), QStringLiteral("/kdeglobals"), QStringLiteral("org.kde.kconfig.notify"),
                QStringLiteral("ConfigChanged"), this, SLOT(onConfigChanged()));
    bus.connect(QString(), QStringLiteral("/KGlobalSettings"), QStringLiteral("org.kde.KGlobalSettings"),
                QStringLiteral("notifyChange"), this, SLOT(onGlobalSettingsChanged(int, int)));
    bus.connect(QString(), QStringLiteral("/org/freedesktop/portal/desktop"),
                QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("SettingChanged"), this,
                SLOT(onPortalSettingChanged(QString, QString, QDBusVariant)));
}

void KdeGlobalsWatcher::onConfigChanged()
{
    m_settle.start();
}

void KdeGlobalsWatcher::onGlobalSettingsChanged(int type, int)
{
    if (type == kPaletteChanged || type == kStyleChanged)
        m_settle.start();
}

void KdeGlobalsWatcher::onPortalSettingChanged(const QString& group, const QString& key, const QDBusVariant&)
{
    if (group.startsWith(QLatin1String("org.kde.kdeglobals"))
        || (group == QLatin1String("org.freedesktop.appearance") && key == QLatin1String("color-scheme")))
        m_settle.start();
}

} // namespace Dunmorra::Platform
