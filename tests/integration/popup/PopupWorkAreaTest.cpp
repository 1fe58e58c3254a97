#include "app/MenuBarPopover.h"
#include "model/UserSettings.h"
#include "platform/WorkArea.h"
#include "support/EventLoop.h"
#include "support/ManualClock.h"

#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

using namespace Dunmorra;

QT_BEGIN_NAMESPACE
inline void PrintTo(const QRect& r, std::ostream* os)
{
    *os << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
}
QT_END_NAMESPACE

namespace {

// Sets a CARDINAL property of the root window as a window manager does.
bool setRootCardinals(const char* name, const QList<int>& values)
{
    QStringList text;
    for (int v : values)
        text << QString::number(v);
    QProcess p;
    p.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("-f"), QLatin1String(name),
                                      QStringLiteral("32c"), QStringLiteral("-set"), QLatin1String(name),
                                      text.join(QLatin1Char(','))});
    return p.waitForFinished(60'000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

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

} // namespace

// One X screen shown by two monitors, and a window manager that published
// its work area before the application started (the runner writes it): Qt
// then gives each monitor whole, and only that work area tells of the 40 px
// panel along the bottom. It is published once per workspace; on every one
// of the four a click on the panel's icon opens the popup right against the
// panel (its last row 1039), not at the thickest panel's reach above the
// screen's edge (950). Where the workspaces' areas differ, the current one's
// counts.
TEST(PopupAcrossTwoMonitors, StandsAgainstTheBottomPanelOnEveryWorkspace)
{
    ASSERT_EQ(QGuiApplication::screens().size(), 2) << "the X server shows no two monitors";
    for (QScreen* screen : QGuiApplication::screens())
        ASSERT_EQ(screen->availableGeometry(), screen->geometry()) << "Qt already leaves out the panel's room";
    constexpr int kDesktops = 4;
    const QRect workArea(0, 0, 3840, 1040);
    ASSERT_EQ(Platform::windowManagerWorkArea(), std::optional<QRect>(workArea)) << "the runner published no work area";

    QTemporaryDir dir;
    UserSettings settings(std::make_unique<QSettings>(dir.filePath(QStringLiteral("s.conf")), QSettings::IniFormat));
    Dunmorra::Test::ManualClock clock;
    MenuBarPopover popover([] { return PopoverReadings{}; }, false, settings, clock);
    const PopoverAnchor anchors[] = {
        {QRect(), QPoint(3840 - 24, 1060), false, QPoint()},             // a host's click on the right monitor
        {QRect(3840 - 40, 1044, 32, 32), std::nullopt, false, QPoint()}, // an XEmbed icon there
        {QRect(1920 - 40, 1044, 32, 32), std::nullopt, false, QPoint()}, // the left monitor's end
    };
    for (int desktop = 0; desktop < kDesktops; ++desktop) {
        SCOPED_TRACE("workspace " + std::to_string(desktop + 1));
        ASSERT_TRUE(setRootCardinals("_NET_CURRENT_DESKTOP", {desktop}));
        EXPECT_EQ(Platform::windowManagerWorkArea(), std::optional<QRect>(workArea));
        for (const PopoverAnchor& anchor : anchors) {
            SCOPED_TRACE(anchor.point ? "a host's click" : "an icon's place");
            clock.advance(1.0);
            popover.toggle(anchor);
            ASSERT_TRUE(popover.isVisible());
            std::optional<QRect> frame;
            ASSERT_TRUE(Dunmorra::Test::settle([&] {
                frame = mappedGeometry(popover.winId());
                return frame && frame->size() == popover.size();
            })) << "the popup was not mapped at its size";
            EXPECT_EQ(frame->bottom(), workArea.bottom()) << "the popup stands at " << frame->y() << "+"
                                                          << frame->height();
            popover.hide();
            ASSERT_TRUE(Dunmorra::Test::settle([&] { return !mappedGeometry(popover.winId()); }))
                << "the popup stayed mapped";
        }
    }

    // Last, as Qt takes a changed work area for its own from then on.
    const QRect areas[] = {QRect(0, 0, 3840, 1040), QRect(0, 32, 3840, 1048), QRect(48, 0, 3792, 1080),
                           QRect(0, 24, 3840, 1016)};
    QList<int> values;
    for (const QRect& a : areas)
        values << a.x() << a.y() << a.width() << a.height();
    ASSERT_TRUE(setRootCardinals("_NET_WORKAREA", values));
    for (int desktop = 0; desktop < kDesktops; ++desktop) {
        ASSERT_TRUE(setRootCardinals("_NET_CURRENT_DESKTOP", {desktop}));
        EXPECT_EQ(Platform::windowManagerWorkArea(), std::optional<QRect>(areas[desktop]))
            << "workspace " << desktop + 1;
    }
}
