#pragma once

#include "platform/WindowSystem.h"

#include <QObject>
#include <QPoint>

class QWidget;

namespace Dunmorra {

// The tray popup as a window of the display it runs on. On X11 it is a Qt
// popup: placed where it is moved, it grabs the pointer and closes at a
// click anywhere else. On Wayland a popup needs a parent surface of the
// application that has had input, which a tray-only application never has:
// there it is a frameless top-level that behaves as a popup. It takes the
// focus when shown and closes when it loses it (another window or the panel
// took it), on Escape, on a second click on the icon and after a row's
// action, as the popup does itself. Where the compositor lets a client
// place a window (KWin) it stands where the popup's placement put it;
// elsewhere the compositor places it. Under Xwayland the same holds: no
// click on a Wayland window ever reaches an X11 popup, the focus does.
class PopupWindow : public QObject {
    Q_OBJECT
public:
    enum class Kind { popup, toplevel };

    static Kind kindFor(Platform::WindowSystem system);
    static Qt::WindowFlags flagsFor(Kind kind);
    // The flags for this display, for the popup's constructor.
    static Qt::WindowFlags flags() { return flagsFor(kindFor(Platform::currentWindowSystem())); }

    // Watches the popup, which it is a child of.
    explicit PopupWindow(QWidget* popup);
    explicit PopupWindow(QWidget* popup, Kind kind);

    // Shows the popup where it was moved, in front, with the focus.
    void show();
    // The shown popup goes where it was moved since.
    void place();
    Kind kind() const { return m_kind; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_popup;
    Kind m_kind;
};

} // namespace Dunmorra
