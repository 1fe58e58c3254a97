#include "app/HalvorinsApp.h"
#include "app/MenuBarLabel.h"
#include "app/MenuBarPopover.h"
#include "app/PopupWindow.h"
#include "model/UserSettings.h"
#include "support/EventLoop.h"
#include "support/ManualClock.h"
#include "support/PopoverRowSteps.h"

#include <QGuiApplication>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QToolTip>

#include <gtest/gtest.h>

#include <optional>

using namespace Dunmorra;
using Dunmorra::Test::process;

namespace {

// The window's place and size as the X server has it, once it is mapped.
std::optional<QRect> mappedGeometry(WId window)
{
    QProcess p;
    p.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window)});
    if (!p.waitForFinished(60'000) || p.exitCode() != 0)
        return std::nullopt;
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    if (!out.contains(QStringLiteral("Map State: IsViewable")))
        return std::nullopt;
    const auto field = [&](const char* name) {
        const QRegularExpression re(QStringLiteral("%1:\\s+(-?\\d+)").arg(QLatin1String(name)));
        return re.match(out).captured(1).toInt();
    };
    return QRect(field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"), field("Height"));
}

// The pointer and the buttons through the X server, as a user's hand. The
// call runs the event loop meanwhile: the popup answers the X server while
// xdotool waits on it.
bool xdotool(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    if (!Dunmorra::Test::settle([&] { return p.state() == QProcess::NotRunning; }, 60'000))
        return false;
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool pointAt(QPoint global)
{
    return xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(global.x()),
                    QString::number(global.y())});
}

bool mapped(QWidget& w)
{
    return Dunmorra::Test::settle([&] {
        const std::optional<QRect> frame = mappedGeometry(w.winId());
        return frame && frame->size() == w.size();
    });
}

// One property of a window as the X server holds it (xprop's line).
QString windowProperty(WId window, const char* name)
{
    QProcess p;
    p.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window), QLatin1String(name)});
    return p.waitForFinished(60'000) ? QString::fromUtf8(p.readAllStandardOutput()) : QString();
}

} // namespace

// Opened, closed, given other rows and opened again, at a top and a bottom
// panel, from the icon's place or from the point clicked: the window the X
// server maps is 320 wide, lies inside the screen at the place its mapped
// size gives, and never over the point clicked.
TEST(PopupOnScreen, TheMappedWindowFollowsItsRowsAtEveryOpening)
{
    QTemporaryDir dir;
    UserSettings settings(std::make_unique<QSettings>(dir.filePath(QStringLiteral("s.conf")), QSettings::IniFormat));
    PopoverReadings readings;
    readings.cpu.topProcesses = {process(1, "gnome-shell-calendar-server-and-evolution-addressbook-factory", 50),
                                 process(2, "beta", 20), process(3, "gamma", 10)};
    Dunmorra::Test::ManualClock clock;
    MenuBarPopover popover([&] { return readings; }, false, settings, clock);
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect whole = screen->geometry();
    const QRect available = screen->availableGeometry();

    const PopoverAnchor anchors[] = {
        {QRect(whole.right() - 31, whole.bottom() - 31, 32, 32), std::nullopt}, // an XEmbed icon, bottom panel
        {QRect(whole.right() - 31, whole.top(), 32, 32), std::nullopt},         // top panel
        {QRect(), QPoint(whole.right() - 16, whole.bottom() - 16)},             // a host's click, bottom
        {QRect(), QPoint(whole.right() - 16, whole.top() + 16)},                // top
    };
    for (const PopoverAnchor& anchor : anchors) {
        for (const auto& s : Dunmorra::Test::kPopoverRowSteps) {
            SCOPED_TRACE(std::string(s.what) + (anchor.point ? " (point)" : " (icon)")
                         + (anchor.iconGeometry.top() > 0 || (anchor.point && anchor.point->y() > 100) ? " bottom" : " top"));
            s.applyTo(settings);
            clock.advance(1.0);
            popover.toggle(anchor);
            ASSERT_TRUE(popover.isVisible());
            std::optional<QRect> frame;
            ASSERT_TRUE(Dunmorra::Test::settle([&] {
                frame = mappedGeometry(popover.winId());
                return frame && frame->size() == popover.size();
            })) << "the popup was not mapped at its size";
            EXPECT_EQ(frame->width(), 320);
            EXPECT_TRUE(available.contains(*frame)) << frame->y() << "+" << frame->height();
            EXPECT_EQ(frame->topLeft(), popoverPosition(anchor, QPoint(), frame->size(), whole, available));
            if (anchor.point)
                EXPECT_FALSE(frame->contains(*anchor.point));
            else
                EXPECT_FALSE(frame->intersects(anchor.iconGeometry));
            popover.hide();
            ASSERT_TRUE(Dunmorra::Test::settle([&] { return !mappedGeometry(popover.winId()); }));
        }
    }
}

// A row chosen with the pointer closes the popup; when the popup opens again,
// with the pointer on the icon, no row is highlighted: none shows the hover
// background, none has the focus.
TEST(PopupOnScreen, TheRowChosenIsNotHighlightedWhenThePopupOpensAgain)
{
    QTemporaryDir dir;
    UserSettings settings(std::make_unique<QSettings>(dir.filePath(QStringLiteral("s.conf")), QSettings::IniFormat));
    PopoverReadings readings;
    Dunmorra::Test::ManualClock clock;
    MenuBarPopover popover([&] { return readings; }, false, settings, clock);
    int chosen = 0;
    QObject::connect(&popover, &MenuBarPopover::openMainWindowRequested, [&] { ++chosen; });
    QObject::connect(&popover, &MenuBarPopover::openSettingsRequested, [&] { ++chosen; });
    const QRect whole = QGuiApplication::primaryScreen()->geometry();
    const QRect icon(whole.right() - 31, whole.bottom() - 31, 32, 32);
    const PopoverAnchor anchor{icon, std::nullopt};
    const QList<QPushButton*> buttons = popover.findChildren<QPushButton*>();
    ASSERT_EQ(buttons.size(), 3);
    for (const char* name : {"openMainWindow", "openSettings"}) {
        SCOPED_TRACE(name);
        auto* row = popover.findChild<QPushButton*>(QLatin1String(name));
        ASSERT_TRUE(row);
        clock.advance(1.0);
        popover.toggle(anchor);
        ASSERT_TRUE(mapped(popover));
        ASSERT_TRUE(pointAt(row->mapToGlobal(row->rect().center())));
        ASSERT_TRUE(Dunmorra::Test::settle([&] { return row->underMouse(); })) << "the row never had the pointer";
        const int before = chosen;
        ASSERT_TRUE(xdotool({QStringLiteral("click"), QStringLiteral("1")}));
        ASSERT_TRUE(Dunmorra::Test::settle([&] { return chosen == before + 1 && !popover.isVisible(); }));
        ASSERT_TRUE(pointAt(icon.center()));
        // The X server has taken the focus from the closed popup, and said so:
        // a word of that coming after the next opening would close it again.
        ASSERT_TRUE(Dunmorra::Test::settle([] { return !QGuiApplication::focusWindow(); }));

        clock.advance(1.0);
        popover.toggle(anchor);
        ASSERT_TRUE(mapped(popover)) << "the popup did not open again (visible: " << popover.isVisible() << ")";
        ASSERT_TRUE(Dunmorra::Test::settle([&] { return popover.isActiveWindow(); })) << "the popup has no focus";
        for (QPushButton* button : buttons) {
            EXPECT_FALSE(button->underMouse()) << button->objectName().toStdString() << " shows the hover";
            EXPECT_FALSE(button->hasFocus()) << button->objectName().toStdString() << " has the focus";
        }
        popover.hide();
        ASSERT_TRUE(Dunmorra::Test::settle([&] { return !mappedGeometry(popover.winId()); }));
    }
}

// On an XEmbed tray (trayer) the tooltip is the application's own: one shown
// while the pointer rests on the icon reads the figure the icon shows as it
// changes, not the one it was shown with; a click on the icon opens the
// popup, and the tooltip goes and is offered no more until it closes.
TEST(PopupOnScreen, TheTrayTooltipFollowsTheFigureAndLeavesThePopupClear)
{
    // No session bus: the item goes to the XEmbed tray alone. (Set before
    // anything in this process connects to the bus.)
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/halvorin-test-no-bus");
    QProcess trayer;
    trayer.start(QStringLiteral("trayer"), {QStringLiteral("--edge"), QStringLiteral("bottom"), QStringLiteral("--align"),
                                            QStringLiteral("left"), QStringLiteral("--widthtype"),
                                            QStringLiteral("request"), QStringLiteral("--height"), QStringLiteral("32")});
    ASSERT_TRUE(trayer.waitForStarted(60'000)) << "trayer (scripts/packages-test.txt) did not start";
    QTemporaryDir dir;
    UserSettings settings(std::make_unique<QSettings>(dir.filePath(QStringLiteral("s.conf")), QSettings::IniFormat));
    HalvorinsApp app(settings);
    app.start();
    MenuBarLabel& label = *app.label();
    MenuBarPopover& popover = *app.popover();
    ASSERT_TRUE(Dunmorra::Test::settle(
        [&] {
            const QRect at = label.xembedIcon() ? label.xembedIcon()->geometry() : QRect();
            return label.tray() == MenuBarLabel::Tray::xembed && at.isValid() && !at.isEmpty()
                && at.top() > QGuiApplication::primaryScreen()->geometry().center().y();
        },
        60'000))
        << "the icon did not dock in trayer";
    // The pointer comes to rest on the icon, where the tray has it now (it
    // lays its icons out again as they dock).
    const auto restOnIcon = [&] {
        const QRect icon = label.xembedIcon()->geometry();
        return pointAt(icon.center() - QPoint(2, 2)) && pointAt(icon.center())
            && Dunmorra::Test::settle([] { return QToolTip::isVisible(); }, 5'000);
    };
    ASSERT_TRUE(Dunmorra::Test::settle(restOnIcon, 60'000)) << "no tooltip on the icon";
    EXPECT_EQ(QToolTip::text(), label.toolTip());
    // New figures, as the CPU's give them (which may come between these too).
    for (double figure : {59.0, 63.0}) {
        label.setUsagePercent(figure);
        EXPECT_TRUE(Dunmorra::Test::settle([&] { return QToolTip::text() == label.toolTip(); }, 5'000))
            << "the tooltip reads " << QToolTip::text().toStdString() << " under the icon's " << figure;
        EXPECT_TRUE(QToolTip::isVisible());
    }

    ASSERT_TRUE(xdotool({QStringLiteral("click"), QStringLiteral("1")}));
    ASSERT_TRUE(mapped(popover)) << "a click on the icon opened no popup";
    EXPECT_TRUE(Dunmorra::Test::settle([] { return !QToolTip::isVisible(); }, 5'000)) << "the tooltip stays";
    EXPECT_EQ(label.xembedIcon()->toolTip(), QString()) << "a tooltip is offered over the open popup";
    ASSERT_TRUE(xdotool({QStringLiteral("click"), QStringLiteral("1")})); // a second click on the icon
    ASSERT_TRUE(Dunmorra::Test::settle([&] { return !popover.isVisible(); })) << "a second click left the popup open";
    EXPECT_EQ(label.xembedIcon()->toolTip(), label.toolTip()) << "the tooltip did not come back";
    trayer.kill();
    trayer.waitForFinished(30'000);
    Dunmorra::Test::settle(); // the environment's first background passes
}

// Under Xwayland the popup is a top-level window that the window manager
// would list with the others: mapped, it asks to stay off the task bar, the
// pager and the window switcher, and still stays above the other windows.
TEST(PopupOnScreen, AsATopLevelItStaysOffTheTaskBarAndTheSwitcher)
{
    QWidget popup(nullptr, PopupWindow::flagsFor(PopupWindow::Kind::toplevel));
    popup.resize(320, 200);
    PopupWindow window(&popup, PopupWindow::Kind::toplevel);
    window.show();
    ASSERT_TRUE(Dunmorra::Test::settle([&] { return mappedGeometry(popup.winId()).has_value(); }));
    const QString state = windowProperty(popup.winId(), "_NET_WM_STATE");
    for (const char* wanted : {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER",
                               "_KDE_NET_WM_STATE_SKIP_SWITCHER", "_NET_WM_STATE_ABOVE"})
        EXPECT_TRUE(state.contains(QLatin1String(wanted))) << wanted << " in " << state.toStdString();
}
