/*
 * Keeps this process's status-notifier item registered with whichever process owns the watcher's
 * bus name, and publishes four flags (watcher present, host registered, item registered, host
 * known) through stateChanged. start() follows the name's owner and subscribes to the watcher's
 * signals. Each new owner gets an asynchronous RegisterStatusNotifierItem call: failures back off
 * through m_retry, and a success is followed by a GetAll read of the watcher's properties,
 * repeated once by m_recheck. m_generation is raised whenever earlier replies become stale, and
 * each reply handler drops its reply when the generation it captured no longer matches. All flag
 * changes pass through update().
 */
#include "platform/StatusNotifierRegistration.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QVariantMap>

#include <algorithm>
#include <iterator>

namespace Dunmorra::Platform {

namespace {

const QString kWatcher = QString::fromLatin1(StatusNotifierRegistration::kWatcherService);
const QString kWatcherObject = QString::fromLatin1(StatusNotifierRegistration::kWatcherPath);
const QString kWatcherInterface = QString::fromLatin1(StatusNotifierRegistration::kWatcherInterface);
// Timeout for every asynchronous call here, in milliseconds; a watcher that stays silent this long
// yields an error reply.
constexpr int kDeadlineMs = 3000;
// Long enough for a watcher to have read the item and changed its mind.
constexpr int kRecheckMs = 2000;

struct WatcherSignal {
    const char* name;
    const char* slot;
};
// The destructor walks the same table as start(), so every signal that is subscribed is also
// unsubscribed.
const WatcherSignal kSignals[] = {
    {"StatusNotifierHostRegistered", SLOT(onHostRegistered())},
    {"StatusNotifierHostUnregistered", SLOT(onHostUnregistered())},
    {"StatusNotifierItemUnregistered", SLOT(onItemUnregistered(QString))},
};

} // namespace

StatusNotifierRegistration::StatusNotifierRegistration(QDBusConnection bus, QString service, QObject* parent)
    : QObject(parent)
    , m_bus(std::move(bus))
    , m_service(std::move(service))
{
    m_retry.setSingleShot(true);
    // The watcher may have gone, or a registration may have succeeded, between arming and firing,
    // so the flags are checked again here.
    connect(&m_retry, &QTimer::timeout, this, [this] {
        if (m_watcherPresent && !m_registered)
            registerNow();
    });
    // Armed after each successful registration for a second read of the watcher, kRecheckMs later.
    m_recheck.setSingleShot(true);
    m_recheck.setInterval(kRecheckMs);
    connect(&m_recheck, &QTimer::timeout, this, &StatusNotifierRegistration::readWatcher);
}

StatusNotifierRegistration::~StatusNotifierRegistration()
{
    // Bus subscriptions exist only after start(), so an object that was never started has nothing
    // to disconnect.
    if (!m_started)
        return;
    for (const WatcherSignal& s : kSignals)
        m_bus.disconnect(kWatcher, kWatcherObject, kWatcherInterface, QString::fromLatin1(s.name), this, s.slot);
}

// Failures 1 to 4 map to 500, 1000, 2000 and 4000 ms; 0 or anything above 4 gives 10000. For
// example, failures = 3 gives kFirst[2], which is 2000 ms.
int StatusNotifierRegistration::retryDelayMs(int failures)
{
    // Quick at first (a watcher a moment from answering), then every 10 s.
    static constexpr int kFirst[] = {500, 1000, 2000, 4000};
    if (failures >= 1 && failures <= static_cast<int>(std::size(kFirst)))
        return kFirst[failures - 1];
    return 10000;
}

void StatusNotifierRegistration::start()
{
    if (m_started)
        return;
    m_started = true;
    // Owner changes include a handover from one process to another, not only appearing and
    // vanishing; an empty new owner means the name was released.
    m_nameWatch = new QDBusServiceWatcher(kWatcher, m_bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(m_nameWatch, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString&, const QString& newOwner) {
                // A new owner is a new watcher: it knows nothing of us yet.
                if (newOwner.isEmpty())
                    watcherGone();
                else
                    watcherAppeared(newOwner);
            });
    for (const WatcherSignal& s : kSignals)
        m_bus.connect(kWatcher, kWatcherObject, kWatcherInterface, QString::fromLatin1(s.name), this, s.slot);
    // Only the bus daemon answers this one, so asking it at once is safe.
    const QDBusReply<QString> owner = m_bus.interface()->serviceOwner(kWatcher);
    if (owner.isValid() && !owner.value().isEmpty())
        watcherAppeared(owner.value());
}

void StatusNotifierRegistration::watcherAppeared(const QString& owner)
{
    // Raising the generation makes replies from the previous owner be ignored. Such a reply would
    // never clear m_registering, so it is cleared here, or registerNow would refuse forever. Host
    // flags start unknown for the new owner.
    ++m_generation;
    m_failedRegistrations = 0;
    m_drops = 0;
    m_registering = false;
    m_retry.stop();
    m_recheck.stop();
    m_watcherOwner = owner;
    update(true, false, false, false);
    registerNow();
}

void StatusNotifierRegistration::watcherGone()
{
    // Same reset as watcherAppeared, but with no registration attempt; nothing retries until an
    // owner appears.
    ++m_generation;
    m_failedRegistrations = 0;
    m_drops = 0;
    m_registering = false;
    m_retry.stop();
    m_recheck.stop();
    m_watcherOwner.clear();
    update(false, false, false, false);
}

void StatusNotifierRegistration::retryLater(int failures)
{
    m_retry.start(retryDelayMs(failures));
}

void StatusNotifierRegistration::registerNow()
{
    // Only one registration call is in flight at a time. The flag is cleared by its handler when
    // the generation still matches, or by a watcher change.
    if (m_registering)
        return;
    m_registering = true;
    QDBusMessage call = QDBusMessage::createMethodCall(kWatcher, kWatcherObject, kWatcherInterface,
                                                       QStringLiteral("RegisterStatusNotifierItem"));
    call << m_service;
    auto* pending = new QDBusPendingCallWatcher(m_bus.asyncCall(call, kDeadlineMs), this);
    const int generation = m_generation;
    connect(pending, &QDBusPendingCallWatcher::finished, this, [this, pending, generation] {
        pending->deleteLater();
        // A stale reply belongs to an owner that has since changed or gone; the reset that raised
        // the generation already cleared m_registering.
        if (generation != m_generation || !m_watcherPresent)
            return;
        m_registering = false;
        const QDBusPendingReply<> reply = *pending;
        if (reply.isError()) {
            // The first failure retries after 500 ms, and later ones back off toward 10 s.
            retryLater(++m_failedRegistrations);
            return;
        }
        // A GetAll answered before this registration would not list the item, and would otherwise
        // be read as a drop.
        ++m_generation; // what was read of the watcher before this is stale
        m_failedRegistrations = 0;
        update(true, m_hostRegistered, true, m_hostKnown);
        // Reading twice catches a watcher that accepts the item and then discards it after looking
        // at it.
        readWatcher();
        m_recheck.start();
    });
}

void StatusNotifierRegistration::readWatcher()
{
    // Reached from the recheck timer and from the host signals, which can fire when no watcher is
    // present.
    if (!m_watcherPresent)
        return;
    QDBusMessage get = QDBusMessage::createMethodCall(kWatcher, kWatcherObject,
                                                      QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("GetAll"));
    // GetAll takes the interface name as its only argument.
    get << kWatcherInterface;
    auto* pending = new QDBusPendingCallWatcher(m_bus.asyncCall(get, kDeadlineMs), this);
    const int generation = m_generation;
    connect(pending, &QDBusPendingCallWatcher::finished, this, [this, pending, generation] {
        pending->deleteLater();
        if (generation != m_generation || !m_watcherPresent)
            return;
        const QDBusPendingReply<QVariantMap> reply = *pending;
        // A watcher without the properties still shows what registers with it.
        const QVariantMap properties = reply.isError() ? QVariantMap() : reply.value();
        // A missing property counts as a registered host. An error reply leaves the map empty, so
        // host and listed both stay true and no drop follows.
        const bool host = properties.value(QStringLiteral("IsStatusNotifierHostRegistered"), true).toBool();
        const auto items = properties.find(QStringLiteral("RegisteredStatusNotifierItems"));
        bool listed = true;
        if (items != properties.end()) {
            const QStringList entries = items->toStringList();
            listed = std::any_of(entries.begin(), entries.end(), [this](const QString& e) { return isThisItem(e); });
        }
        // hostKnown becomes true once any read passes the generation check. A drop is declared
        // only when the item is registered, a host exists and the list omits the item.
        update(true, host, m_registered, true);
        // Without a host a watcher may keep no list at all.
        if (m_registered && host && !listed)
            dropped();
    });
}

// A bare path always counts as a match. Otherwise the part before the first slash must equal the
// service name or this connection's unique name: ":1.42/StatusNotifierItem" matches when the base
// service is ":1.42".
bool StatusNotifierRegistration::isThisItem(const QString& entry) const
{
    // Watchers list "name/path", a bare name, or a bare path (the sender's
    // name left out, which cannot be told from another item's).
    if (entry.startsWith(QLatin1Char('/')))
        return true;
    const QString name = entry.section(QLatin1Char('/'), 0, 0);
    return name == m_service || name == m_bus.baseService();
}

void StatusNotifierRegistration::dropped()
{
    if (!m_registered)
        return;
    // Raising the generation discards reads already in flight. m_drops is reset only when the
    // watcher appears or goes, so repeated drops back off to 10 s.
    ++m_generation;
    m_recheck.stop();
    update(true, m_hostRegistered, false, m_hostKnown);
    retryLater(++m_drops);
}

void StatusNotifierRegistration::onHostRegistered()
{
    if (!m_watcherPresent)
        return;
    // The flags update at once; when registered, the watcher is read again to confirm the item is
    // still listed.
    update(true, true, m_registered, true);
    if (m_registered)
        readWatcher();
}

void StatusNotifierRegistration::onHostUnregistered()
{
    // Another host may remain; the watcher's property says.
    readWatcher();
}

void StatusNotifierRegistration::onItemUnregistered(const QString& item)
{
    // Unlike isThisItem, a bare path is not accepted here, so another item's unregistration
    // announced by path alone never counts as this one's.
    if (m_watcherPresent && m_registered && isThisItem(item) && !item.startsWith(QLatin1Char('/')))
        dropped();
}

void StatusNotifierRegistration::update(bool watcher, bool host, bool registered, bool hostKnown)
{
    // stateChanged is emitted only when at least one of the four flags actually changes.
    if (watcher == m_watcherPresent && host == m_hostRegistered && registered == m_registered
        && hostKnown == m_hostKnown)
        return;
    m_watcherPresent = watcher;
    m_hostRegistered = host;
    m_registered = registered;
    m_hostKnown = hostKnown;
    Q_EMIT stateChanged();
}

} // namespace Dunmorra::Platform
