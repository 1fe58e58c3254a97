#include "app/MainWindowController.h"
#include "app/MenuBarPopover.h"
#include "app/PopupWindow.h"
#include "model/UserSettings.h"

#include <QApplication>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

using namespace Dunmorra;
using Platform::WindowSystem;

// Wayland gives a tray-only application no popups (an xdg_popup needs a
// parent surface that had input), and Xwayland sees no click on a Wayland
// window: there the popup is a top-level that goes with the focus.
TEST(PopupWindow, APopupOnlyWhereTheWindowSystemGivesOne)
{
    EXPECT_EQ(PopupWindow::kindFor(WindowSystem::x11), PopupWindow::Kind::popup);
    EXPECT_EQ(PopupWindow::kindFor(WindowSystem::other), PopupWindow::Kind::popup);
    EXPECT_EQ(PopupWindow::kindFor(WindowSystem::wayland), PopupWindow::Kind::toplevel);
    EXPECT_EQ(PopupWindow::kindFor(WindowSystem::x11OnWayland), PopupWindow::Kind::toplevel);
    const Qt::WindowFlags toplevel = PopupWindow::flagsFor(PopupWindow::Kind::toplevel);
    EXPECT_NE(toplevel & Qt::WindowType_Mask, Qt::Popup);
    EXPECT_TRUE(toplevel & Qt::FramelessWindowHint);
    EXPECT_EQ(PopupWindow::flagsFor(PopupWindow::Kind::popup) & Qt::WindowType_Mask, Qt::Popup);
}

namespace {

struct TopLevelPopup {
    QWidget widget{nullptr, PopupWindow::flagsFor(PopupWindow::Kind::toplevel)};
    QPushButton* button = new QPushButton(QStringLiteral("Open main window"), &widget);
    PopupWindow window{&widget, PopupWindow::Kind::toplevel};
    TopLevelPopup()
    {
        (new QVBoxLayout(&widget))->addWidget(button);
        widget.move(40, 30);
    }
};

} // namespace

TEST(PopupWindow, AsATopLevelItTakesTheFocusWhereItWasMoved)
{
    TopLevelPopup popup;
    popup.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&popup.widget));
    EXPECT_EQ(popup.widget.pos(), QPoint(40, 30));
}

TEST(PopupWindow, AsATopLevelEscapeClosesIt)
{
    TopLevelPopup popup;
    popup.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&popup.widget));
    popup.button->setFocus();
    // The key goes to the focused row first, and reaches the window unused.
    QTest::keyClick(popup.button, Qt::Key_Escape);
    EXPECT_TRUE(popup.widget.isHidden());
    popup.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&popup.widget));
    QTest::keyClick(&popup.widget, Qt::Key_A);
    EXPECT_FALSE(popup.widget.isHidden()) << "only Escape";
}

// The footer's action asks for the window while the popup still has the
// focus, then closes the popup: the window it opened keeps the focus (a
// Wayland compositor lets the popup hand it on; X11's popup gives it back).
TEST(PopupWindow, TheWindowARowOpensKeepsTheFocus)
{
    QTemporaryDir dir;
    UserSettings settings{std::make_unique<QSettings>(dir.filePath(QStringLiteral("s.conf")), QSettings::IniFormat)};
    MenuBarPopover popover({}, false, settings);
    QWidget mainWindow;
    mainWindow.resize(400, 300);
    bool popupOpenWhenAsked = false;
    QObject::connect(&popover, &MenuBarPopover::openMainWindowRequested, &mainWindow, [&] {
        popupOpenWhenAsked = popover.isVisible();
        mainWindow.show();
        mainWindow.raise();
        mainWindow.activateWindow();
    });
    popover.showAt(QRect(600, 0, 24, 24));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&popover));
    QTest::mouseClick(popover.findChild<QPushButton*>(QStringLiteral("openMainWindow")), Qt::LeftButton);
    EXPECT_TRUE(popupOpenWhenAsked);
    EXPECT_FALSE(popover.isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&mainWindow));
}

// Raising and activating a shown window does nothing on a Wayland
// compositor (sway, KWin, GNOME Shell, and under their Xwayland): the host's
// token does, or a new mapping.
TEST(MainWindowController, ComesForwardAsTheWindowSystemAllows)
{
    using Forward = MainWindowController::Forward;
    struct Case {
        const char* what;
        WindowSystem system;
        bool shown;
        bool token;
        Forward expected;
    };
    const Case cases[] = {
        {"X11, shown", WindowSystem::x11, true, false, Forward::raise},
        {"X11 ignores a token", WindowSystem::x11, true, true, Forward::raise},
        {"Wayland with the host's token", WindowSystem::wayland, true, true, Forward::token},
        {"Wayland, closed, with a token", WindowSystem::wayland, false, true, Forward::token},
        {"Wayland, shown, no token", WindowSystem::wayland, true, false, Forward::remap},
        {"Wayland, closed, no token: its first mapping", WindowSystem::wayland, false, false, Forward::raise},
        {"Xwayland, shown: no token reaches an X11 window", WindowSystem::x11OnWayland, true, true, Forward::remap},
        {"Xwayland, closed", WindowSystem::x11OnWayland, false, false, Forward::raise},
        {"offscreen", WindowSystem::other, true, true, Forward::raise},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MainWindowController::forwardFor(c.system, c.shown, c.token), c.expected) << c.what;
}
