#pragma once

#include "app/MainWindowView.h"
#include "app/TabFactory.h"
#include "platform/WindowSystem.h"

#include <QObject>
#include <QPointer>

#include <functional>

namespace Dunmorra {

class UserSettings;

// Owns the main window's life: builds it on demand, and lets it be closed
// (which discards its state; the next opening starts on Overview).
class MainWindowController : public QObject {
    Q_OBJECT
public:
    MainWindowController(TabFactory factory, bool sandboxed, UserSettings& settings, QObject* parent = nullptr);
    ~MainWindowController() override;

    // The open window, or null while it is closed.
    MainWindowView* window() const { return m_window; }

    // How a window that is asked for comes forward with the focus. A
    // Wayland compositor gives the focus to a window only with a token of
    // the user's click (the tray host's), or to a window it maps: raising
    // and activating a window already shown does nothing there, on sway,
    // KWin and GNOME Shell alike, nor under their Xwayland.
    enum class Forward {
        raise,       // show, raise and activate: X11 honours it
        token,       // show, then hand the compositor the host's token
        remap,       // hide and show again: a new mapping takes the focus
    };
    static Forward forwardFor(Platform::WindowSystem system, bool shown, bool tokenGiven);

    // Where the host's activation token of the latest click comes from: the
    // tray item. Each request for the window takes it, so it is used once.
    void setActivationTokenSource(std::function<QString()> source) { m_takeToken = std::move(source); }

    // Opens the window when no tray shows the item: it is then the only way
    // in. A window opened so, which the user has not asked for since nor
    // touched (a click, a key, the wheel), is withdrawn again
    // (withdrawUnasked) when a tray takes the item.
    void showMainWindowUnasked();
    // Closes the window if it was opened unasked and the user has not
    // touched it since; true when it did.
    bool withdrawUnasked();
    // The open window was opened unasked and is untouched.
    bool isUnasked() const { return m_window && m_unasked; }

public Q_SLOTS:
    // Opens the window when closed, un-minimises it and brings it forward
    // with the focus (see forwardFor).
    void showMainWindow();
    // Opens the window first and then asks it for Settings, so a window that
    // was closed does not miss the request.
    void openSettings();

Q_SIGNALS:
    // The user closed the main window.
    void mainWindowClosed();

protected:
    // Watches the user's input to the window opened unasked.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void open();
    void bringForward();
    void stopWatchingInput();

    TabFactory m_factory;
    bool m_sandboxed;
    UserSettings& m_settings;
    QPointer<MainWindowView> m_window;
    std::function<QString()> m_takeToken;
    bool m_unasked = false;
};

} // namespace Dunmorra
