#include "app/PopupWindow.h"

#include "platform/WindowPlacement.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

namespace Dunmorra {

PopupWindow::Kind PopupWindow::kindFor(Platform::WindowSystem system)
{
    switch (system) {
    case Platform::WindowSystem::wayland:
    case Platform::WindowSystem::x11OnWayland:
        return Kind::toplevel;
    case Platform::WindowSystem::x11:
    case Platform::WindowSystem::other:
        return Kind::popup;
    }
    return Kind::popup;
}

Qt::WindowFlags PopupWindow::flagsFor(Kind kind)
{
    // A tool window: no task bar entry where the window system honours it
    // (X11's window managers; KWin's plasma shell is told apart).
    return kind == Kind::popup ? (Qt::Popup | Qt::FramelessWindowHint)
                               : (Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
}

PopupWindow::PopupWindow(QWidget* popup)
    : PopupWindow(popup, kindFor(Platform::currentWindowSystem()))
{
}

PopupWindow::PopupWindow(QWidget* popup, Kind kind)
    : QObject(popup)
    , m_popup(popup)
    , m_kind(kind)
{
    if (m_kind == Kind::toplevel)
        m_popup->installEventFilter(this);
}

void PopupWindow::show()
{
    // Under Xwayland nothing else keeps the window off the task bar and the
    // window switcher; a popup has no place there.
    if (m_kind == Kind::toplevel) {
        m_popup->winId(); // the window exists before it maps
        Platform::keepOffTaskbar(m_popup->windowHandle());
    }
    m_popup->show();
    // Qt gave the window a new surface with this show: the placement goes
    // to it before its first picture, so it maps where it belongs.
    if (m_kind == Kind::toplevel)
        Platform::placeWindow(m_popup->windowHandle(), m_popup->pos());
    m_popup->raise();
    m_popup->activateWindow();
}

void PopupWindow::place()
{
    // A Wayland compositor ignores where Qt moves a shown window.
    if (m_kind == Kind::toplevel && m_popup->isVisible())
        Platform::placeWindow(m_popup->windowHandle(), m_popup->pos());
}

bool PopupWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A Qt popup closes on Escape by itself; a top-level does not.
    if (watched == m_popup && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        m_popup->hide();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace Dunmorra
