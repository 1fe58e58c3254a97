#include "app/HalvorinsApp.h"

#include "app/AppEnvironment.h"
#include "app/DesktopPalette.h"
#include "app/MainWindowController.h"
#include "app/MenuBarLabel.h"
#include "app/TabNotifications.h"
#include "components/Sandbox.h"
#include "history/HistoryRecorder.h"
#include "model/AudioProvider.h"
#include "model/CPUProvider.h"
#include "model/DiskProvider.h"
#include "model/MemoryProvider.h"
#include "model/NetworkProvider.h"
#include "platform/WindowActivation.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>

namespace Dunmorra {

HalvorinsApp::HalvorinsApp(UserSettings& settings, QObject* parent, const Clock& clock)
    : QObject(parent)
    , m_settings(settings)
    , m_clock(clock)
    , m_environment(std::make_unique<AppEnvironment>())
    , m_windows(std::make_unique<MainWindowController>(
          applicationTabFactory([this] { return settingsServices(); }, liveTabSources(*m_environment, settings)),
          isSandboxed(), settings))
{
    m_palette = new DesktopPalette(QDBusConnection::sessionBus(), this);
}

HalvorinsApp::~HalvorinsApp() = default;

void HalvorinsApp::postSwitchTab(MainTab tab)
{
    TabNotifications::shared().postSwitchTab(tab);
}

SettingsTabServices HalvorinsApp::settingsServices() const
{
    SettingsTabServices services;
    services.settings = &m_settings;
    services.relaunch = m_relaunch;
    services.alerts = &m_environment->alerts();
    return services;
}

PopoverReadings HalvorinsApp::readings() const
{
    const AppEnvironment& env = *m_environment;
    PopoverReadings r;
    r.cpu = env.cpu().current();
    r.cpuTrend = env.cpu().usageHistory().lastValues(60);
    r.memory = env.memory().current();
    r.memoryTrend = env.memory().usageHistory().lastValues(60);
    r.disk = env.disk().current();
    r.network = env.network().current();
    r.audio = env.audio().current();
    return r;
}

void HalvorinsApp::start()
{
    m_started = m_clock.monotonic();
    m_popover = std::make_unique<MenuBarPopover>([this] { return readings(); }, isSandboxed(), m_settings);
    m_label = std::make_unique<MenuBarLabel>();
    const CPUProvider& cpu = m_environment->cpu();
    m_label->setUsage(cpu.menuBarUsagePercent(), cpu.menuBarUsageMeasured());
    connect(&cpu, &CPUProvider::menuBarUsagePercentChanged, m_label.get(),
            [this, &cpu] { m_label->setUsage(cpu.menuBarUsagePercent(), cpu.menuBarUsageMeasured()); });
    // The open popover follows the fastest providers' passes.
    connect(&cpu, &CPUProvider::currentChanged, m_popover.get(), &MenuBarPopover::refresh);
    connect(&m_environment->network(), &NetworkProvider::currentChanged, m_popover.get(), &MenuBarPopover::refresh);
    connect(m_label.get(), &MenuBarLabel::clicked, this, [this](const PopoverAnchor& anchor) {
        // The host's token stands for this click, which opens (or closes)
        // the popup: the popup spends it. Kept for later it would be stale:
        // KWin drops a token once another window is active.
        const QString token = m_label->takeActivationToken();
        m_popover->toggle(anchor);
        if (m_popover->isVisible())
            Platform::activateWithToken(m_popover->windowHandle(), token);
    });
    // The token a host gave with the click that asks for the window.
    m_windows->setActivationTokenSource([this] { return m_label->takeActivationToken(); });
    connect(m_label.get(), &MenuBarLabel::openMainWindowRequested, m_windows.get(), &MainWindowController::showMainWindow);
    connect(m_label.get(), &MenuBarLabel::openSettingsRequested, m_windows.get(), &MainWindowController::openSettings);
    connect(m_label.get(), &MenuBarLabel::quitRequested, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    connect(m_popover.get(), &MenuBarPopover::openMainWindowRequested, m_windows.get(), &MainWindowController::showMainWindow);
    connect(m_popover.get(), &MenuBarPopover::openSettingsRequested, m_windows.get(), &MainWindowController::openSettings);
    connect(m_popover.get(), &MenuBarPopover::quitRequested, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    connect(m_popover.get(), &MenuBarPopover::openChanged, m_label.get(), &MenuBarLabel::setPopupOpen);
    // Without a tray the window is the only way back in: closing it quits
    // (the day is saved on the way out), unless a tray has come meanwhile.
    connect(m_windows.get(), &MainWindowController::mainWindowClosed, this, [this] {
        if (!m_label->isDocked())
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    });
    // The application is never left with neither an icon nor a window.
    m_trayLost.setSingleShot(true);
    m_trayLost.setInterval(kTrayLostTime);
    connect(&m_trayLost, &QTimer::timeout, this, &HalvorinsApp::openWindowWithoutTray);
    connect(m_label.get(), &MenuBarLabel::dockedChanged, this, [this](bool docked) {
        if (docked)
            trayTookTheItem();
        else
            m_trayLost.start();
    });
    m_label->show();
    if (m_label->isSettled()) {
        openWindowWithoutTray();
        return;
    }
    // A D-Bus tray is there but has not taken the item yet. At login the
    // panel is as busy as the rest of the desktop (GNOME's extension may
    // answer seconds later): it gets as long as a tray that lost the item.
    if (!m_label->isDocked())
        m_trayLost.start();
}

void HalvorinsApp::openWindowWithoutTray()
{
    if (!m_label->isDocked())
        m_windows->showMainWindowUnasked();
}

void HalvorinsApp::trayTookTheItem()
{
    m_trayLost.stop();
    // At login the panel may start seconds after us: the window opened
    // meanwhile was only a stand-in for its icon.
    if (m_clock.monotonic() - m_started < std::chrono::milliseconds(kTrayLateTime))
        m_windows->withdrawUnasked();
}

void HalvorinsApp::saveOnTerminate()
{
    m_environment->recorder().saveNow();
}

} // namespace Dunmorra
