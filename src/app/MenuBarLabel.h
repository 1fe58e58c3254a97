#pragma once

#include "app/PopoverAnchor.h"
#include "app/TrayHost.h"
#include "app/TrayIconPainter.h"
#include "app/TrayIconTheme.h"
#include "platform/DesktopColorScheme.h"
#include "platform/StatusNotifierItem.h"

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QTimer>

#include <memory>
#include <optional>

class QMenu;

namespace Dunmorra {

// The tray item: the CPU load as a whole number filling the icon, "CPU 37%"
// in the tooltip, and a menu with the popover's footer actions for hosts that
// deliver no left click. On a StatusNotifierItem host the figure also goes
// as a symbolic icon name (drawn in the panel's ink) and as the label "37%"
// for hosts that show one, and the menu is exported over D-Bus. It shows on
// a StatusNotifierItem host (the D-Bus tray) where one runs, else on an
// XEmbed tray, and it keeps looking for either for the whole run: at login
// the panel often starts after us. A watcher that says no host registered
// with it is no tray: the item goes to the XEmbed tray meanwhile.
class MenuBarLabel : public QObject {
    Q_OBJECT
public:
    enum class Tray { none, xembed, statusNotifier };

    explicit MenuBarLabel(QObject* parent = nullptr);
    ~MenuBarLabel() override;

    // The tooltip's figure ("7%", "100%"), in the user's locale.
    static QString percentText(double percent);
    // The icon's figure: the same whole number, digits only ("7", "100").
    static QString digitsText(double percent);
    // The icon for a load (none: before the first measured value, the glyph).
    static QIcon renderIcon(std::optional<double> percent, TrayInk ink = TrayInk::light);
    static QImage renderImage(std::optional<double> percent, int size, qreal devicePixelRatio = 1.0,
                              TrayInk ink = TrayInk::light);

    // Where the symbolic icons are written; before show().
    void setIconThemeRoot(const QString& root) { m_theme = TrayIconTheme(root); }

    // Starts showing the item, now or whenever a tray appears.
    void show();
    // A tray shows the item now.
    bool isDocked() const { return tray() != Tray::none; }
    Tray tray() const;
    // Whether the D-Bus tray has answered (or is plainly absent), so that
    // isDocked() can be trusted; false only in the first moments.
    bool isSettled() const;

    // How many times the icon was drawn; each new icon costs the tray host a
    // round trip, so an unchanged figure must not redraw it.
    int renderCount() const { return m_renders; }
    QMenu* menu() const { return m_menu.get(); }
    // The tooltip the item offers, whether or not the popup hides it now.
    QString toolTip() const { return m_toolTip; }
    QIcon icon() const { return m_icon; }
    TrayInk ink() const { return m_ink; }

    Platform::StatusNotifierItem* statusNotifierItem() const { return m_sni; }
    // What is known of the D-Bus tray's host, from its watcher.
    TrayHost host() const;
    // The activation token the host gave with its latest click, once
    // (see StatusNotifierItem::takeActivationToken).
    QString takeActivationToken() { return m_sni ? m_sni->takeActivationToken() : QString(); }
    QSystemTrayIcon* xembedIcon() const { return m_xembed; }

public Q_SLOTS:
    // A measured load.
    void setUsagePercent(double percent);
    // measured false: the placeholder before the first reading, drawn as the glyph.
    void setUsage(double percent, bool measured);
    // While the popup is open the item offers no tooltip: a panel would show
    // it over the popup, where it hides the popup's rows.
    void setPopupOpen(bool open);
    // Nor while its menu is open, ours or the host's.
    void setMenuOpen(bool open);

Q_SIGNALS:
    // A left click (or a middle click) on the icon.
    void clicked(const Dunmorra::PopoverAnchor& anchor);
    void dockedChanged(bool docked);
    void openMainWindowRequested();
    void openSettingsRequested();
    void quitRequested();

private:
    void updateTrays();
    // A D-Bus tray that shows the item, or may yet: a watcher runs, and it
    // has not said that no host is there.
    bool statusNotifierTrayMayShow() const;
    void ensureXEmbedIcon();
    void redraw();
    void pushIcon();
    void pushToolTip();
    QString loadText() const;
    // The item's title and description, which some hosts show as a tooltip.
    QString sniTitle() const;
    QString sniDescription() const;
    void choosePanelInk();
    void fitXEmbedSquare();
    void updateInk();
    void showMenuAt(QPoint point);
    QList<Platform::DBusMenuEntry> menuEntries() const;

    std::unique_ptr<QMenu> m_menu;
    QPointer<Platform::StatusNotifierItem> m_sni;
    QPointer<QSystemTrayIcon> m_xembed;
    // Qt's window for that icon, once found (Qt makes a new one when the
    // icon is shown again).
    QPointer<QWidget> m_xembedWindow;
    QTimer m_poll;
    bool m_shown = false;
    bool m_xembedDocked = false;
    int m_inkPolls = 0; // polls since the XEmbed icon docked
    bool m_docked = false;
    std::optional<QString> m_digits;
    QString m_figure;
    QString m_toolTip;
    QIcon m_icon;
    TrayInk m_ink = TrayInk::light;
    // What decides the ink, best first: the XEmbed panel's own pixels, the
    // desktop's colour scheme, the application's palette.
    std::optional<TrayInk> m_panelInk;
    QPointer<Platform::DesktopColorScheme> m_scheme;
    TrayIconTheme m_theme;
    bool m_hasValue = false;
    // The D-Bus item lacks the current figure (no watcher when it changed).
    bool m_sniStale = true;
    // The host the item's icon was last given for: where it draws the label
    // beside the icon, and whether it loads symbolic names.
    TrayHost m_iconHost;
    bool m_popupOpen = false;
    bool m_menuOpen = false;
    int m_renders = 0;
};

} // namespace Dunmorra
