#pragma once

#include "platform/ColorSchemeSource.h"

#include <QDBusConnection>
#include <QDBusVariant>

namespace Dunmorra::Platform {

// The settings portal's org.freedesktop.appearance color-scheme. It answers
// from whichever back end it runs with, on any desktop: one whose only back
// end is KDE's answers from KDE's scheme under LXQt too. The bus may start
// the portal, as it is meant to.
class PortalColorScheme : public ColorSchemeSource {
    Q_OBJECT
public:
    explicit PortalColorScheme(QDBusConnection bus, QObject* parent = nullptr);
    void start() override;

    // The portal's value: 1 prefers dark, 2 light, 0 (and anything else) says nothing.
    static Scheme fromPortalValue(uint value);

private Q_SLOTS:
    void onSettingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    QDBusConnection m_bus;
};

} // namespace Dunmorra::Platform
