#include "app/MenuBarLabel.h"

#include "app/PopoverPlacement.h"
#include "app/TrayIconEngine.h"
#include "platform/NumberText.h"
#include "platform/ScreenScale.h"
#include "platform/StatusNotifierItem.h"
#include "platform/WindowSystem.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QToolTip>
#include <QWidget>

#include <QtEndian>

namespace Dunmorra {

namespace {

constexpr int kPollMs = 2000;
// The panel's colour is read at each of the first polls after docking (10 s),
// then at every fifteenth (30 s).
constexpr int kInkSettlingPolls = 5;
constexpr int kInkLaterPolls = 15;

bool onX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

QList<Platform::TrayPixmap> wirePixmaps(const std::optional<QString>& digits, TrayInk ink)
{
    QList<Platform::TrayPixmap> out;
    for (int side : TrayIconEngine::standardSizes()) {
        const QImage image = TrayIconPainter::render(digits, side, 1.0, ink).convertToFormat(QImage::Format_ARGB32);
        Platform::TrayPixmap p{image.width(), image.height(), QByteArray()};
        p.argb.resize(static_cast<qsizetype>(image.width()) * image.height() * 4);
        auto* out32 = reinterpret_cast<quint32*>(p.argb.data());
        for (int y = 0; y < image.height(); ++y) {
            const auto* row = reinterpret_cast<const quint32*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x)
                *out32++ = qToBigEndian(row[x]);
        }
        out << p;
    }
    return out;
}

// A host gives its point in the screen's device pixels: the window system's
// pixels times the output's scale (Plasma on a Wayland screen at 200 % gives
// twice the compositor's figures), which QT_SCALE_FACTOR does not divide.
// The popup is placed in Qt's own pixels.
QPoint hostPointInQtPixels(QPoint point)
{
    return Platform::logicalFromDevice(point, Platform::ScreenScale::ofScreens());
}

// The host's point, where it can be the click's: hosts that do not know it
// send 0,0, some a point inside their own icon (see hostPointIsScreenPoint).
// Dropped here, it chooses no screen either.
std::optional<QPoint> clickPoint(QPoint hostPoint)
{
    if (hostPoint.isNull())
        return std::nullopt;
    const QPoint point = hostPointInQtPixels(hostPoint);
    const QScreen* screen = QGuiApplication::screenAt(point);
    if (screen && !hostPointIsScreenPoint(point, screen->geometry(), screen->availableGeometry()))
        return std::nullopt;
    return point;
}

} // namespace

MenuBarLabel::MenuBarLabel(QObject* parent)
    : QObject(parent)
    , m_menu(std::make_unique<QMenu>())
{
    QAction* open = m_menu->addAction(QCoreApplication::translate("MenuBarPopover", "Open main window"));
    QAction* settings = m_menu->addAction(QCoreApplication::translate("MenuBarPopover", "Settings\u2026"));
    m_menu->addSeparator();
    QAction* quit = m_menu->addAction(QCoreApplication::translate("MenuBarPopover", "Quit Halvorin"));
    connect(open, &QAction::triggered, this, &MenuBarLabel::openMainWindowRequested);
    connect(settings, &QAction::triggered, this, &MenuBarLabel::openSettingsRequested);
    connect(quit, &QAction::triggered, this, &MenuBarLabel::quitRequested);
    connect(m_menu.get(), &QMenu::aboutToShow, this, [this] { setMenuOpen(true); });
    connect(m_menu.get(), &QMenu::aboutToHide, this, [this] { setMenuOpen(false); });

    updateInk();
    m_poll.setInterval(kPollMs);
    connect(&m_poll, &QTimer::timeout, this, &MenuBarLabel::updateTrays);
    redraw();
}

MenuBarLabel::~MenuBarLabel()
{
    if (m_xembed) {
        m_xembed->setContextMenu(nullptr);
        delete m_xembed;
    }
}

QString MenuBarLabel::percentText(double percent)
{
    return localePercent(percent / 100.0, 0);
}

QString MenuBarLabel::digitsText(double percent)
{
    // The tooltip's rounding and the locale's own digits, without its sign.
    QString digits;
    for (const QChar c : percentText(percent)) {
        if (c.isDigit())
            digits += c;
    }
    return digits;
}

QImage MenuBarLabel::renderImage(std::optional<double> percent, int size, qreal devicePixelRatio, TrayInk ink)
{
    return TrayIconPainter::render(percent ? std::optional(digitsText(*percent)) : std::nullopt, size,
                                   devicePixelRatio, ink);
}

QIcon MenuBarLabel::renderIcon(std::optional<double> percent, TrayInk ink)
{
    return QIcon(new TrayIconEngine(percent ? std::optional(digitsText(*percent)) : std::nullopt, ink));
}

void MenuBarLabel::setUsagePercent(double percent)
{
    setUsage(percent, true);
}

void MenuBarLabel::setUsage(double percent, bool measured)
{
    const QString figure = percentText(percent);
    const std::optional<QString> digits = measured ? std::optional(digitsText(percent)) : std::nullopt;
    if (m_hasValue && figure == m_figure && digits == m_digits)
        return;
    m_hasValue = true;
    m_figure = figure;
    m_digits = digits;
    redraw();
}

void MenuBarLabel::redraw()
{
    ++m_renders;
    m_icon = QIcon(new TrayIconEngine(m_digits, m_ink));
    m_toolTip = QStringLiteral("Halvorin\n")
        + (m_hasValue ? QCoreApplication::translate("MenuBarLabel", "CPU %1").arg(m_figure) : QString());
    m_toolTip = m_toolTip.trimmed();
    pushIcon();
}

void MenuBarLabel::setPopupOpen(bool open)
{
    if (open == m_popupOpen)
        return;
    m_popupOpen = open;
    pushToolTip();
}

void MenuBarLabel::setMenuOpen(bool open)
{
    if (open == m_menuOpen)
        return;
    m_menuOpen = open;
    pushToolTip();
}

QString MenuBarLabel::loadText() const
{
    return m_hasValue ? QCoreApplication::translate("MenuBarLabel", "CPU %1").arg(m_figure) : QString();
}

QString MenuBarLabel::sniTitle() const
{
    // Hosts that show the title in place of an empty tooltip (not every one:
    // Plasma orders its items by title) get none while the popup is open.
    const bool quiet = (m_popupOpen || m_menuOpen) && host().toolTipFallsBackToTitle;
    return quiet ? QString() : QStringLiteral("Halvorin");
}

QString MenuBarLabel::sniDescription() const
{
    if (sniTitle().isEmpty())
        return QString();
    const QString load = loadText();
    return load.isEmpty() ? QStringLiteral("Halvorin") : load;
}

void MenuBarLabel::pushToolTip()
{
    if (m_xembed) {
        const QString shown = m_popupOpen || m_menuOpen ? QString() : m_toolTip;
        // A tooltip the tray icon shows now keeps the text it was shown with:
        // it follows the figure here, and goes when the popup opens.
        if (QToolTip::isVisible() && QToolTip::text() == m_xembed->toolTip() && QToolTip::text() != shown)
            QToolTip::showText(QCursor::pos(), shown, m_xembedWindow);
        m_xembed->setToolTip(shown);
    }
    if (m_sni && !m_sniStale) {
        // Hosts show an empty tooltip as none, or as the title.
        m_sni->setTitle(sniTitle());
        m_sni->setIconDescription(sniDescription());
        if (m_popupOpen || m_menuOpen)
            m_sni->setToolTip(QString(), QString());
        else
            m_sni->setToolTip(QStringLiteral("Halvorin"), loadText());
    }
}

void MenuBarLabel::pushIcon()
{
    if (m_xembed)
        m_xembed->setIcon(m_icon);
    // Six pictures and an icon file per figure are worth drawing only for a
    // D-Bus tray; the item gets them when a watcher with a host comes.
    m_sniStale = !statusNotifierTrayMayShow();
    if (!m_sniStale) {
        // Where the host draws the label beside the icon, the icon is the
        // glyph: the figure is shown once, in the label.
        const std::optional<QString> digits = m_iconHost.labelBesideIcon ? std::nullopt : m_digits;
        const auto form = m_iconHost.loadsSymbolicNames ? TrayIconTheme::Form::symbolic : TrayIconTheme::Form::plain;
        m_sni->setIcon(wirePixmaps(digits, m_ink), m_theme.iconName(digits, m_ink, form), sniDescription());
        // The label's own form ("37%"), and its widest for the host to keep room.
        m_sni->setLabel(m_digits ? m_figure : QString(), percentText(100));
    }
    pushToolTip();
}

void MenuBarLabel::updateInk()
{
    TrayInk ink = TrayIconPainter::inkFor(QGuiApplication::palette().color(QPalette::Window));
    const auto scheme = m_scheme ? m_scheme->scheme() : Platform::DesktopColorScheme::Scheme::unknown;
    if (scheme == Platform::DesktopColorScheme::Scheme::dark)
        ink = TrayInk::light;
    else if (scheme == Platform::DesktopColorScheme::Scheme::light)
        ink = TrayInk::dark;
    if (m_panelInk)
        ink = *m_panelInk;
    if (ink == m_ink)
        return;
    m_ink = ink;
    if (m_renders > 0)
        redraw();
}

QList<Platform::DBusMenuEntry> MenuBarLabel::menuEntries() const
{
    // The ids are the actions' places in the menu, from 1.
    QList<Platform::DBusMenuEntry> entries;
    int id = 0;
    for (const QAction* action : m_menu->actions())
        entries << Platform::DBusMenuEntry{++id, action->text(), action->isSeparator(), action->isEnabled()};
    return entries;
}

void MenuBarLabel::show()
{
    if (m_shown)
        return;
    m_shown = true;
    auto* sni = new Platform::StatusNotifierItem(QStringLiteral("halvorin"), QDBusConnection::sessionBus(), this);
    m_sni = sni;
    sni->setTitle(QStringLiteral("Halvorin"));
    connect(sni, &Platform::StatusNotifierItem::stateChanged, this, [this] {
        const TrayHost now = host();
        if ((m_sniStale && statusNotifierTrayMayShow()) || now != m_iconHost) {
            m_iconHost = now;
            pushIcon();
        }
        updateTrays();
    });
    const auto hostClicked = [this](QPoint point) {
        // The pointer stands where the click was, on the icon, as the host
        // tells of it: on an X server of our own it is known.
        std::optional<QPoint> pointer;
        if (Platform::currentWindowSystem() == Platform::WindowSystem::x11)
            pointer = QCursor::pos();
        Q_EMIT clicked(PopoverAnchor::fromHost(host(), point, clickPoint(point), pointer));
    };
    connect(sni, &Platform::StatusNotifierItem::activated, this, hostClicked);
    connect(sni, &Platform::StatusNotifierItem::secondaryActivated, this, hostClicked);
    connect(sni, &Platform::StatusNotifierItem::contextMenuRequested, this, &MenuBarLabel::showMenuAt);
    sni->setIconThemePath(m_theme.root());
    sni->menu()->setRightToLeft(QGuiApplication::layoutDirection() == Qt::RightToLeft);
    sni->menu()->setEntries(menuEntries());
    // A row's new text or state reaches the host's menu too.
    for (QAction* action : m_menu->actions())
        connect(action, &QAction::changed, this, [this] {
            if (m_sni)
                m_sni->menu()->setEntries(menuEntries());
        });
    // Nor over the host's menu: a panel leaves a tooltip it showed before
    // the right click standing over the menu's rows.
    connect(sni->menu(), &Platform::DBusMenu::shownChanged, this, &MenuBarLabel::setMenuOpen);
    connect(sni->menu(), &Platform::DBusMenu::triggered, this, [this](int id) {
        const QList<QAction*> actions = m_menu->actions();
        if (id >= 1 && id <= actions.size())
            actions.at(id - 1)->trigger();
    });
    m_scheme = new Platform::DesktopColorScheme(QDBusConnection::sessionBus(), this);
    connect(m_scheme, &Platform::DesktopColorScheme::changed, this, &MenuBarLabel::updateInk);
    m_scheme->start();
    sni->start();
    pushIcon();
    updateTrays();
    m_poll.start();
}

bool MenuBarLabel::isSettled() const
{
    // With a watcher present the item's registration is a round trip away.
    return !m_sni || !m_sni->watcherPresent() || m_sni->shown() || m_xembedDocked;
}

TrayHost MenuBarLabel::host() const
{
    if (!m_sni)
        return TrayHost{};
    return TrayHost::behindWatcher(m_sni->watcherProcess(), m_sni->noHostRegistered());
}

bool MenuBarLabel::statusNotifierTrayMayShow() const
{
    return m_sni && m_sni->watcherPresent() && host().drawsItems;
}

MenuBarLabel::Tray MenuBarLabel::tray() const
{
    if (m_sni && m_sni->shown())
        return Tray::statusNotifier;
    if (m_xembed && m_xembedDocked)
        return Tray::xembed;
    return Tray::none;
}

void MenuBarLabel::ensureXEmbedIcon()
{
    if (m_xembed)
        return;
    m_xembed = new QSystemTrayIcon(this);
    m_xembed->setContextMenu(m_menu.get());
    connect(m_xembed, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::MiddleClick)
            Q_EMIT clicked(PopoverAnchor{m_xembed->geometry(), std::nullopt});
    });
    pushIcon();
}

void MenuBarLabel::updateTrays()
{
    if (!m_shown)
        return;
    const bool sniShown = m_sni && m_sni->shown();
    const bool dbusTray = statusNotifierTrayMayShow();
    bool xembedDocked = false;
    // Qt decides once per process whether its own tray icon goes through
    // D-Bus, the first time it is asked, by whether a host is registered.
    // It is asked only while no D-Bus tray shows items (no watcher, or one
    // that said no host is there), so it always picks XEmbed and never shows
    // the item a second time.
    if (onX11() && !dbusTray) {
        ensureXEmbedIcon();
        if (!m_xembed->isVisible())
            m_xembed->show(); // Qt docks it whenever a tray takes the selection
        xembedDocked = QSystemTrayIcon::isSystemTrayAvailable();
    } else if (m_xembed && sniShown && m_xembed->isVisible()) {
        m_xembed->hide(); // the D-Bus tray shows it now
        m_panelInk.reset(); // that panel's colour is not this one's
        updateInk();
    } else if (m_xembed && dbusTray && !sniShown) {
        // A D-Bus tray that does not show us yet: keep the XEmbed icon until it does.
        xembedDocked = m_xembed->isVisible() && QSystemTrayIcon::isSystemTrayAvailable();
    }
    const bool newlyDocked = xembedDocked && !m_xembedDocked;
    m_xembedDocked = xembedDocked;
    // The panel's colour is read from its pixels a moment after docking, at
    // every poll for a while (a panel may paint its background, trayer's
    // tint over the desktop, only after the icon docked), and then now and
    // then, for a panel whose look changes later. Each reading copies the
    // screen through the X server, which wakes the application again.
    if (newlyDocked) {
        m_inkPolls = 0;
        QTimer::singleShot(500, this, &MenuBarLabel::choosePanelInk);
    } else if (xembedDocked) {
        ++m_inkPolls;
        if (m_inkPolls <= kInkSettlingPolls || m_inkPolls % kInkLaterPolls == 0)
            choosePanelInk();
    }
    if (xembedDocked)
        fitXEmbedSquare();
    const bool docked = isDocked();
    if (docked != m_docked) {
        m_docked = docked;
        Q_EMIT dockedChanged(docked);
    }
}

void MenuBarLabel::choosePanelInk()
{
    // The panel's own colour, from the rows above and below the figures.
    if (!m_xembed || !m_xembedDocked)
        return;
    fitXEmbedSquare();
    const QRect icon = m_xembed->geometry();
    QScreen* screen = icon.isValid() ? QGuiApplication::screenAt(icon.center()) : nullptr;
    if (!screen)
        return;
    const QRect local = icon.translated(-screen->geometry().topLeft());
    const QImage shot = screen->grabWindow(0, local.x(), local.y(), local.width(), local.height()).toImage();
    if (shot.isNull() || shot.height() < 2)
        return;
    double r = 0, g = 0, b = 0;
    int n = 0;
    for (int y : {0, shot.height() - 1}) {
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            r += c.redF();
            g += c.greenF();
            b += c.blueF();
            ++n;
        }
    }
    if (n == 0)
        return;
    m_panelInk = TrayIconPainter::inkFor(QColor::fromRgbF(static_cast<float>(r / n), static_cast<float>(g / n),
                                                          static_cast<float>(b / n)));
    updateInk();
}

void MenuBarLabel::fitXEmbedSquare()
{
    // Qt's tray window asks for 22 × 22 at least, and a tray gives it that
    // width beside the panel's height. Asking for the height as the width
    // too (the size hints the tray reads) gives the figure the whole square.
    // The window is looked for among all top-level widgets only when the
    // one found before is gone: the fit runs on every poll of the tray.
    if (!m_xembedWindow) {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() == QLatin1String("QSystemTrayIconSys")) {
                m_xembedWindow = window;
                break;
            }
        }
    }
    QWidget* window = m_xembedWindow;
    if (!window)
        return;
    const int side = window->height();
    if (side > 0 && window->minimumWidth() != side) {
        window->setMinimumSize(side, std::min(side, 22));
        window->resize(side, window->height());
    }
}

void MenuBarLabel::showMenuAt(QPoint point)
{
    m_menu->popup(point.isNull() ? QCursor::pos() : hostPointInQtPixels(point));
}

} // namespace Dunmorra
