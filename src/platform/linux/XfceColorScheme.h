#pragma once

#include "platform/ColorSchemeSource.h"

#include <QDBusConnection>
#include <QDBusVariant>

namespace Dunmorra::Platform {

// The Xfce panel's own dark mode, from Xfce's settings daemon, only where it
// already runs: no other desktop should start one. Off means the theme's own
// look, which says nothing of its tone.
class XfceColorScheme : public ColorSchemeSource {
    Q_OBJECT
public:
    explicit XfceColorScheme(QDBusConnection bus, QObject* parent = nullptr);
    void start() override;

private Q_SLOTS:
    void onPropertyChanged(const QString& channel, const QString& property, const QDBusVariant& value);

private:
    QDBusConnection m_bus;
};

} // namespace Dunmorra::Platform
