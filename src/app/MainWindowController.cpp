#include "app/MainWindowController.h"

#include "app/MainWindowView.h"
#include "app/TabNotifications.h"
#include "platform/WindowActivation.h"

namespace Dunmorra {

MainWindowController::MainWindowController(TabFactory factory, bool sandboxed, UserSettings& settings, QObject* parent)
    : QObject(parent)
    , m_factory(std::move(factory))
    , m_sandboxed(sandboxed)
    , m_settings(settings)
{
}

MainWindowController::~MainWindowController()
{
    delete m_window;
}

void MainWindowController::showMainWindow()
{
    if (!m_window) {
        m_window = new MainWindowView(m_factory, m_sandboxed, m_settings);
        m_window->setAttribute(Qt::WA_DeleteOnClose);
        connect(m_window, &MainWindowView::closed, this, &MainWindowController::mainWindowClosed);
    }
    const QString token = m_takeToken ? m_takeToken() : QString();
    const bool shown = m_window->isVisible() && !m_window->isMinimized();
    Forward forward = forwardFor(Platform::currentWindowSystem(), shown, !token.isEmpty());
    if (forward == Forward::token) {
        if (!shown)
            m_window->showNormal();
        if (Platform::activateWithToken(m_window->windowHandle(), token))
            return;
        forward = shown ? Forward::remap : Forward::raise;
    }
    if (forward == Forward::remap)
        m_window->hide();
    if (m_window->isMinimized())
        m_window->showNormal();
    else
        m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

MainWindowController::Forward MainWindowController::forwardFor(Platform::WindowSystem system, bool shown,
                                                               bool tokenGiven)
{
    using Platform::WindowSystem;
    if (system == WindowSystem::wayland && tokenGiven)
        return Forward::token;
    const bool onWayland = system == WindowSystem::wayland || system == WindowSystem::x11OnWayland;
    return onWayland && shown ? Forward::remap : Forward::raise;
}

void MainWindowController::openSettings()
{
    showMainWindow();
    TabNotifications::shared().postOpenSettingsTab();
}

} // namespace Dunmorra
