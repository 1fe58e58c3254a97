/*
 * Owns the main window: builds it on first request, forgets it when it closes, and brings it
 * forward the way the window system honours. A window opened unasked is tracked by m_unasked and
 * an application-wide event filter until the user touches it, asks for it or it closes.
 */
#include "app/MainWindowController.h"

#include "app/MainWindowView.h"
#include "app/TabNotifications.h"
#include "platform/WindowActivation.h"

#include <QApplication>
#include <QEvent>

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
    // An unasked, untouched window leaves the filter installed; it has to be removed before this
    // object goes.
    stopWatchingInput();
    delete m_window;
}

void MainWindowController::open()
{
    if (m_window)
        return;
    m_window = new MainWindowView(m_factory, m_sandboxed, m_settings);
    m_window->setAttribute(Qt::WA_DeleteOnClose);
    // WA_DeleteOnClose destroys the window on closing; m_window is a QPointer and turns null, so
    // the next open builds a fresh one.
    connect(m_window, &MainWindowView::closed, this, [this] {
        m_unasked = false;
        stopWatchingInput();
        Q_EMIT mainWindowClosed();
    });
}

void MainWindowController::showMainWindowUnasked()
{
    if (m_window) {
        // Already open, for the user or for want of a tray before: as it was.
        bringForward();
        return;
    }
    open();
    m_unasked = true;
    // The application's events pass here until the user touches the window
    // or it closes; most cost no more than a look at their type.
    qApp->installEventFilter(this);
    bringForward();
}

bool MainWindowController::withdrawUnasked()
{
    if (!isUnasked())
        return false;
    m_unasked = false;
    stopWatchingInput();
    m_window->close();
    return true;
}

void MainWindowController::stopWatchingInput()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

bool MainWindowController::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::KeyPress:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
        // Only input to a widget inside the main window counts: clicks on the tray popup or on
        // other windows leave it unasked.
        if (const auto* widget = qobject_cast<const QWidget*>(watched); widget && m_window
            && widget->window() == m_window) {
            m_unasked = false;
            stopWatchingInput();
        }
        break;
    default:
        break;
    }
    // The event is never consumed: the filter only watches.
    return QObject::eventFilter(watched, event);
}

void MainWindowController::showMainWindow()
{
    open();
    if (m_unasked) {
        m_unasked = false; // asked for now
        stopWatchingInput();
    }
    bringForward();
}

void MainWindowController::bringForward()
{
    const QString token = m_takeToken ? m_takeToken() : QString();
    const bool shown = m_window->isVisible() && !m_window->isMinimized();
    // Example: on Wayland, shown, with a token gives token; shown without a token gives remap; on
    // X11 it gives raise.
    Forward forward = forwardFor(Platform::currentWindowSystem(), shown, !token.isEmpty());
    if (forward == Forward::token) {
        if (!shown)
            m_window->showNormal();
        if (Platform::activateWithToken(m_window->windowHandle(), token))
            return;
        // If the compositor refused the token, fall back: a shown window is remapped, and one just
        // shown normal takes the plain raise path.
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
    // Xwayland counts as Wayland here: a mapped window there ignores raise too, but a token is
    // handed over only on native Wayland.
    return onWayland && shown ? Forward::remap : Forward::raise;
}

void MainWindowController::openSettings()
{
    showMainWindow();
    TabNotifications::shared().postOpenSettingsTab();
}

} // namespace Dunmorra
