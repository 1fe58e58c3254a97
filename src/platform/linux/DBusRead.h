#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QVariant>

#include <functional>

namespace Dunmorra::Platform {

// Sends a property read on the bus; onValue gets the value of a reply that
// holds one, unwrapped of the variants around it (the portal's Read wraps it
// in one more than ReadOne does). No reply within a few seconds: no call.
void readOnBus(QDBusConnection bus, const QDBusMessage& call, QObject* context,
               std::function<void(const QVariant&)> onValue);

// A value as a signal or a reply carries it, unwrapped.
QVariant unwrapped(QVariant value);

} // namespace Dunmorra::Platform
