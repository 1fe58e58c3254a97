#include "platform/linux/PortalColorScheme.h"

#include "platform/linux/DBusRead.h"

#include <QDBusMessage>

namespace Dunmorra::Platform {

namespace {
const QString kPortal = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kSettings = QStringLiteral("org.freedesktop.portal.Settings");
const QString kAppearance = QStringLiteral("org.freedesktop.appearance");
const QString kColorScheme = QStringLiteral("color-scheme");
} // namespace

PortalColorScheme::PortalColorScheme(QDBusConnection bus, QObject* parent)
    : ColorSchemeSource(parent)
    , m_bus(std::move(bus))
{
}

ColorSchemeSource::Scheme PortalColorScheme::fromPortalValue(uint value)
{
    if (value == 1)
        return Scheme::dark;
    if (value == 2)
        return Scheme::light;
    return Scheme::unknown;
}

void PortalColorScheme::start()
{
    if (!m_bus.isConnected())
        return;
    m_bus.connect(kPortal, kPath, kSettings, QStringLiteral("SettingChanged"), this,
                  SLOT(onSettingChanged(QString, QString, QDBusVariant)));
    QDBusMessage call = QDBusMessage::createMethodCall(kPortal, kPath, kSettings, QStringLiteral("Read"));
    call << kAppearance << kColorScheme;
    readOnBus(m_bus, call, this, [this](const QVariant& value) {
        bool ok = false;
        const uint v = value.toUInt(&ok);
        if (ok)
            set(fromPortalValue(v));
    });
}

void PortalColorScheme::onSettingChanged(const QString& group, const QString& key, const QDBusVariant& value)
{
    if (group == kAppearance && key == kColorScheme)
        set(fromPortalValue(unwrapped(value.variant()).toUInt()));
}

} // namespace Dunmorra::Platform
