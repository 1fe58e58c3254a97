#include "platform/linux/XfceColorScheme.h"

#include "platform/linux/DBusRead.h"

#include <QDBusMessage>

namespace Dunmorra::Platform {

namespace {
const QString kXfconf = QStringLiteral("org.xfce.Xfconf");
const QString kPath = QStringLiteral("/org/xfce/Xfconf");
const QString kChannel = QStringLiteral("xfce4-panel");
const QString kDarkMode = QStringLiteral("/panels/dark-mode");
} // namespace

XfceColorScheme::XfceColorScheme(QDBusConnection bus, QObject* parent)
    : ColorSchemeSource(parent)
    , m_bus(std::move(bus))
{
}

void XfceColorScheme::start()
{
    if (!m_bus.isConnected())
        return;
    m_bus.connect(kXfconf, kPath, kXfconf, QStringLiteral("PropertyChanged"), this,
                  SLOT(onPropertyChanged(QString, QString, QDBusVariant)));
    QDBusMessage call = QDBusMessage::createMethodCall(kXfconf, kPath, kXfconf, QStringLiteral("GetProperty"));
    call << kChannel << kDarkMode;
    call.setAutoStartService(false);
    readOnBus(m_bus, call, this,
              [this](const QVariant& value) { set(value.toBool() ? Scheme::dark : Scheme::unknown); });
}

void XfceColorScheme::onPropertyChanged(const QString& channel, const QString& property, const QDBusVariant& value)
{
    if (channel == kChannel && property == kDarkMode)
        set(unwrapped(value.variant()).toBool() ? Scheme::dark : Scheme::unknown);
}

} // namespace Dunmorra::Platform
