#include "app/HalvorinsApp.h"
#include "app/MainWindowController.h"
#include "app/MainWindowView.h"
#include "app/MenuBarLabel.h"
#include "model/UserSettings.h"
#include "platform/StatusNotifierItem.h"
#include "support/EventLoop.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace Dunmorra;

namespace {

const QString kWatcherName = QString::fromLatin1(Platform::StatusNotifierItem::kWatcherService);

bool watcherOnBus()
{
    return QDBusConnection::sessionBus().interface()->isServiceRegistered(kWatcherName).value();
}

// A panel's watcher in a process of its own (watcher.py), with the habits
// given on its command line, asked what it holds through its test interface.
class ScriptedWatcher {
public:
    explicit ScriptedWatcher(QStringList options = {})
    {
        m_process.setProcessChannelMode(QProcess::ForwardedChannels);
        m_process.start(QStringLiteral("/usr/bin/python3"),
                        QStringList{QStringLiteral(HALVORIN_TRAY_WATCHER)} + options);
        m_started = m_process.waitForStarted(30'000) && Dunmorra::Test::settle(watcherOnBus, 60'000);
    }
    ~ScriptedWatcher() { stop(); }
    ScriptedWatcher(const ScriptedWatcher&) = delete;
    ScriptedWatcher& operator=(const ScriptedWatcher&) = delete;

    bool started() const { return m_started; }

    // The panel goes away, its watcher with it.
    bool stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return true;
        m_process.kill();
        m_process.waitForFinished(30'000);
        return Dunmorra::Test::settle([] { return !watcherOnBus(); }, 60'000);
    }

    int registrations() { return ask(QStringLiteral("Registrations")).toInt(); }
    int reads() { return ask(QStringLiteral("Reads")).toInt(); }
    QStringList items() { return ask(QStringLiteral("Items")).toStringList(); }
    void forget(bool say) { ask(QStringLiteral("Forget"), {say}); }
    void announceHost() { ask(QStringLiteral("AnnounceHost")); }

    // Until the watcher has served this many reads of its properties, then
    // one round trip more: the item has had the answers by then (they
    // reach its connection in the order the watcher sent them).
    bool readAtLeast(int count)
    {
        if (!Dunmorra::Test::settle([&] { return reads() >= count; }, 60'000))
            return false;
        reads();
        return true;
    }

private:
    // Asked without blocking: the item in this process answers the bus meanwhile.
    QVariant ask(const QString& method, const QVariantList& args = {})
    {
        QDBusMessage call = QDBusMessage::createMethodCall(kWatcherName, QStringLiteral("/StatusNotifierWatcher"),
                                                           QStringLiteral("io.github.dunmorra.halvorin.TestWatcher"),
                                                           method);
        call.setArguments(args);
        QDBusPendingCall pending = QDBusConnection::sessionBus().asyncCall(call, 30'000);
        Dunmorra::Test::settle([&] { return pending.isFinished(); }, 60'000);
        const QDBusMessage reply = pending.reply();
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << method.toStdString() << ": "
                                                            << reply.errorMessage().toStdString();
        return reply.arguments().value(0);
    }

    QProcess m_process;
    bool m_started = false;
};

struct Docked {
    MenuBarLabel label;
    Docked() { label.show(); }
    bool wait() { return Dunmorra::Test::settle([&] { return label.isDocked(); }, 60'000); }
    int drops() const { return label.statusNotifierItem()->drops(); }
};

} // namespace

// KDE's and GNOME's watchers list an item by its connection's unique name,
// not by the name it registered: the item is held all the same, and stays
// so through the watcher's later reads, with one registration.
TEST(TrayWatcher, AnItemListedByItsUniqueNameIsHeld)
{
    for (const char* listing : {"unique", "service"}) {
        SCOPED_TRACE(listing);
        ScriptedWatcher watcher({QStringLiteral("--list"), QString::fromLatin1(listing)});
        ASSERT_TRUE(watcher.started());
        Docked item;
        ASSERT_TRUE(item.wait());
        // The read that follows the registration, then the one a moment later.
        ASSERT_TRUE(watcher.readAtLeast(2));
        const QStringList items = watcher.items();
        ASSERT_EQ(items.size(), 1);
        if (QLatin1String(listing) == QLatin1String("unique")) {
            EXPECT_TRUE(items.front().startsWith(QLatin1Char(':'))) << items.front().toStdString();
        }
        // A host coming makes it read the list once more.
        watcher.announceHost();
        ASSERT_TRUE(watcher.readAtLeast(3));
        EXPECT_TRUE(item.label.isDocked());
        EXPECT_EQ(item.drops(), 0);
        EXPECT_EQ(watcher.registrations(), 1);
    }
}

// A panel that restarts behind a watcher that keeps running: the watcher
// forgot the item and says only that a host came. Long after the item's own
// second look, so only the host's coming can bring it back.
TEST(TrayWatcher, APanelRestartingBehindTheSameWatcherGetsTheItemBack)
{
    ScriptedWatcher watcher;
    ASSERT_TRUE(watcher.started());
    Docked item;
    ASSERT_TRUE(item.wait());
    ASSERT_TRUE(watcher.readAtLeast(2));
    watcher.forget(false);
    watcher.announceHost();
    ASSERT_TRUE(Dunmorra::Test::settle([&] { return watcher.registrations() == 2; }, 60'000))
        << "the item did not register again";
    EXPECT_EQ(watcher.items().size(), 1);
    EXPECT_TRUE(Dunmorra::Test::settle([&] { return item.label.isDocked(); }, 60'000));
    EXPECT_EQ(item.drops(), 1);
}

// A watcher that takes the item, then drops it a moment later without a
// word (its list simply no longer holds it): the item notices and is back.
TEST(TrayWatcher, AnItemDroppedSilentlyAfterTakingRegistersAgain)
{
    ScriptedWatcher watcher({QStringLiteral("--drop-after"), QStringLiteral("300")});
    ASSERT_TRUE(watcher.started());
    Docked item;
    ASSERT_TRUE(Dunmorra::Test::settle([&] { return watcher.registrations() == 2; }, 60'000))
        << "the item did not notice it was dropped";
    EXPECT_TRUE(Dunmorra::Test::settle([&] { return item.label.isDocked() && watcher.items().size() == 1; }, 60'000));
    EXPECT_EQ(item.drops(), 1);
}

// A watcher that has no IsStatusNotifierHostRegistered property (it does
// not say) shows what registers with it: not a watcher without a host.
TEST(TrayWatcher, AWatcherWithoutTheHostPropertyShowsTheItem)
{
    ScriptedWatcher watcher({QStringLiteral("--no-host-property")});
    ASSERT_TRUE(watcher.started());
    Docked item;
    ASSERT_TRUE(watcher.readAtLeast(2));
    EXPECT_TRUE(item.label.isDocked()) << "taken as a watcher with no host";
    EXPECT_EQ(item.drops(), 0);
    EXPECT_EQ(watcher.registrations(), 1);
}

// While the panel comes back (a drop for a moment, a panel restarting behind
// its watcher, a watcher that restarts) the main window stays closed; only
// when no host has shown the item for the whole grace time does it open.
TEST(TrayWatcher, TheWindowOpensOnlyAfterTheItemWasOffEveryPanelForTheGraceTime)
{
    auto watcher = std::make_unique<ScriptedWatcher>();
    ASSERT_TRUE(watcher->started());
    QTemporaryDir dir;
    UserSettings settings(std::make_unique<QSettings>(dir.filePath(QStringLiteral("s.conf")), QSettings::IniFormat));
    HalvorinsApp app(settings);
    app.start();
    MenuBarLabel& label = *app.label();
    ASSERT_TRUE(Dunmorra::Test::settle([&] { return label.isDocked(); }, 60'000));
    const auto windowShown = [&] { return app.windows().window() && app.windows().window()->isVisible(); };
    // A machine too busy to dock within the start's grace opens it at start:
    // that is not what is looked at here.
    if (windowShown())
        app.windows().window()->hide();

    const auto backAfter = [&](int registrations) {
        return Dunmorra::Test::settle([&] { return watcher->registrations() == registrations && label.isDocked(); },
                                      60'000);
    };
    watcher->forget(true); // dropped, said so, taken back
    ASSERT_TRUE(backAfter(2));
    EXPECT_FALSE(windowShown()) << "after a moment's drop";
    watcher->forget(false); // the panel restarted behind its watcher
    watcher->announceHost();
    ASSERT_TRUE(backAfter(3));
    EXPECT_FALSE(windowShown()) << "after the panel restarted";

    // The whole panel restarts, taking a few seconds to come back.
    ASSERT_TRUE(watcher->stop());
    ASSERT_TRUE(Dunmorra::Test::settle([&] { return !label.isDocked(); }, 60'000));
    Dunmorra::Test::waitIntervals(std::chrono::milliseconds(100), 30);
    watcher = std::make_unique<ScriptedWatcher>();
    ASSERT_TRUE(watcher->started());
    ASSERT_TRUE(backAfter(1));
    EXPECT_FALSE(windowShown()) << "after the panel came back";

    // Gone for good: the window opens, and not before the grace time.
    QElapsedTimer off;
    QObject::connect(&label, &MenuBarLabel::dockedChanged, &label, [&](bool docked) {
        if (!docked)
            off.start();
    });
    ASSERT_TRUE(watcher->stop());
    ASSERT_TRUE(Dunmorra::Test::settle([&] { return off.isValid(); }, 60'000));
    ASSERT_TRUE(Dunmorra::Test::settle(windowShown, HalvorinsApp::kTrayLostTime * 6));
    // Timers may fire a twentieth early, never later than the machine lets them.
    EXPECT_GE(off.elapsed(), HalvorinsApp::kTrayLostTime * 9 / 10);
    Dunmorra::Test::settle(); // the environment's first background passes
}

// At login the panel is as busy as everything else: a watcher that takes
// seconds to answer the first registrations (GNOME's extension on a loaded
// start) gets the item all the same, and the main window stays closed, then
// and once the start's grace is over.
TEST(TrayWatcher, ATrayThatAnswersLateAtStartLeavesTheWindowClosed)
{
    ScriptedWatcher watcher({QStringLiteral("--answer-after"), QStringLiteral("5000")});
    ASSERT_TRUE(watcher.started());
    QTemporaryDir dir;
    UserSettings settings(std::make_unique<QSettings>(dir.filePath(QStringLiteral("s.conf")), QSettings::IniFormat));
    HalvorinsApp app(settings);
    app.start();
    const auto windowShown = [&] { return app.windows().window() && app.windows().window()->isVisible(); };
    ASSERT_TRUE(Dunmorra::Test::settle([&] { return app.label()->isDocked(); }, 60'000));
    EXPECT_FALSE(windowShown()) << "opened before the tray answered";
    Dunmorra::Test::waitIntervals(std::chrono::milliseconds(100), HalvorinsApp::kTrayLostTime / 100 + 10);
    EXPECT_FALSE(windowShown()) << "opened after the tray had taken the item";
    EXPECT_TRUE(app.label()->isDocked());
    Dunmorra::Test::settle(); // the environment's first background passes
}
