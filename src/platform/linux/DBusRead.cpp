#include "platform/linux/DBusRead.h"

#include <QDBusPendingCallWatcher>
#include <QDBusVariant>

namespace Dunmorra::Platform {

namespace {
constexpr int kDeadlineMs = 3000;
}

QVariant unwrapped(QVariant value)
{
    while (value.metaType() == QMetaType::fromType<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}

void readOnBus(QDBusConnection bus, const QDBusMessage& call, QObject* context,
               std::function<void(const QVariant&)> onValue)
{
    auto* pending = new QDBusPendingCallWatcher(bus.asyncCall(call, kDeadlineMs), context);
    QObject::connect(pending, &QDBusPendingCallWatcher::finished, context,
                     [pending, onValue = std::move(onValue)] {
                         pending->deleteLater();
                         const QDBusMessage reply = pending->reply();
                         if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
                             return;
                         onValue(unwrapped(reply.arguments().front()));
                     });
}

} // namespace Dunmorra::Platform
