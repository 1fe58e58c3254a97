#include "app/MenuBarPopover.h"
#include "app/PopupWindow.h"
#include "model/UserSettings.h"
#include "support/EventLoop.h"
#include "support/ManualClock.h"
#include "support/PopoverRowSteps.h"

#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>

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
