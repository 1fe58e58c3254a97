// The popup as Qt's KDE theme draws it from kdeglobals (Breeze Dark and
// Light), measured in the X server's pixels, and driven with the keys.
// Started by scheme.sh, once in each scheme: HALVORIN_TEST_SCHEME names the
// one kdeglobals holds at start.
#include "app/DesktopPalette.h"
#include "app/HalvorinsApp.h"
#include "app/MainTab.h"
#include "app/MainWindowController.h"
#include "app/MainWindowView.h"
#include "app/MenuBarPopover.h"
#include "components/Palette.h"
#include "model/SettingKeys.h"
#include "model/UserSettings.h"
#include "support/EventLoop.h"
#include "support/ManualClock.h"
#include "support/PopoverRowSteps.h"
#include "support/TestEnvironment.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Dunmorra;
using Dunmorra::Test::process;

namespace {

const QString kDark = QStringLiteral("BreezeDark");
const QString kLight = QStringLiteral("BreezeLight");

// kdeglobals as Plasma writes it when the scheme is chosen: the scheme's
// colours, and its name only where it is not Plasma's default (Breeze Light).
bool writeKdeGlobals(const QString& scheme)
{
    QFile colours(QStringLiteral("/usr/share/color-schemes/%1.colors").arg(scheme));
    if (!colours.open(QIODevice::ReadOnly))
        return false;
    QSaveFile out(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/kdeglobals"));
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(colours.readAll());
    if (scheme != kLight)
        out.write(QStringLiteral("\n[General]\nColorScheme=%1\n").arg(scheme).toUtf8());
    return out.commit();
}

bool run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!Dunmorra::Test::settle([&] { return p.state() == QProcess::NotRunning; }, 60'000))
        return false;
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The scheme switched as a user of Plasma does, with Plasma's own tool: it
// writes kdeglobals (no scheme name for Breeze Light) and tells the session
// bus, where the settings portal and its KDE back end pass it on.
bool applyScheme(const QString& scheme)
{
    return run(QStringLiteral("plasma-apply-colorscheme"), {scheme});
}

// A scheme's window colour, as its file gives it.
QColor windowColourOf(const QString& scheme)
{
    const QSettings colours(QStringLiteral("/usr/share/color-schemes/%1.colors").arg(scheme), QSettings::IniFormat);
    const QStringList rgb = colours.value(QStringLiteral("Colors:Window/BackgroundNormal")).toStringList();
    return rgb.size() == 3 ? QColor(rgb[0].toInt(), rgb[1].toInt(), rgb[2].toInt()) : QColor();
}

// Until the application's palette has the scheme's window colour.
bool paletteIs(const QString& scheme)
{
    return Dunmorra::Test::settle(
        [&] { return QGuiApplication::palette().color(QPalette::Window) == windowColourOf(scheme); });
}

bool isDark(const QColor& c)
{
    return c.lightnessF() < 0.5;
}

bool xdotool(const QStringList& args)
{
    return run(QStringLiteral("xdotool"), args);
}

// A window as the X server shows it.
QImage onScreen(const QWidget& w)
{
    const QRect at(w.mapToGlobal(QPoint(0, 0)), w.size());
    return QGuiApplication::primaryScreen()->grabWindow(0, at.x(), at.y(), at.width(), at.height()).toImage();
}

// A text's ink against the ground it is drawn on: the commonest colour of
// its area is the ground, the pixel that differs most from it the ink.
struct Ink {
    QColor ground;
    QColor ink;
    qreal ratio = 1;
};

Ink inkIn(const QImage& image, const QRect& area)
{
    QHash<QRgb, int> counts;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y) | 0xff000000u];
    Ink ink;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            ink.ground = QColor::fromRgb(it.key());
        }
    }
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const qreal r = contrastRatio(QColor::fromRgb(it.key()), ink.ground);
        if (r > ink.ratio) {
            ink.ratio = r;
            ink.ink = QColor::fromRgb(it.key());
        }
    }
    return ink;
}

// With HALVORIN_SHOTS set to a folder, a picture of the popup is kept there.
void keep(const QImage& shot, const QString& name)
{
    const QString folder = qEnvironmentVariable("HALVORIN_SHOTS");
    if (!folder.isEmpty())
        shot.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Every text the open popup shows, by a name for the failure message, with
// its area in the popup.
QList<std::pair<QString, QRect>> textsOf(const MenuBarPopover& popover)
{
    QList<std::pair<QString, QRect>> texts;
    for (const QLabel* label : popover.findChildren<QLabel*>()) {
        if (label->isVisibleTo(&popover) && !label->text().isEmpty())
            texts.append({label->text(), QRect(label->mapTo(&popover, QPoint(0, 0)), label->size())});
    }
    for (const QPushButton* button : popover.findChildren<QPushButton*>())
        texts.append({button->text(), QRect(button->mapTo(&popover, QPoint(0, 0)), button->size())});
    return texts;
}

class PopupInScheme : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings = std::make_unique<UserSettings>(
            std::make_unique<QSettings>(dir.filePath(QStringLiteral("s.conf")), QSettings::IniFormat));
        // A warning's orange and a full disk's red beside the plain figures.
        settings->setValue(QLatin1String(SettingKeys::diskInMenuBar), true);
        readings.cpu.usagePercent = 37;
        readings.cpu.topProcesses = {process(1, "firefox-esr", 42.5), process(2, "Xorg", 12.0),
                                     process(3, "pipewire", 3.1)};
        readings.memory.usedBytes = 6ull << 30;
        readings.memory.totalBytes = 8ull << 30;
        readings.memory.pressure = MemorySnapshot::MemoryPressure::warning;
        readings.disk.volumeTotalBytes = 1000;
        readings.disk.volumeUsedBytes = 950;
        popover = std::make_unique<MenuBarPopover>([this] { return readings; }, false, *settings, clock);
        const QRect whole = QGuiApplication::primaryScreen()->geometry();
        anchor = PopoverAnchor{QRect(whole.right() - 31, whole.bottom() - 31, 32, 32), std::nullopt};
    }

    // Opens the popup and waits until the X server shows it, drawn.
    ::testing::AssertionResult open()
    {
        clock.advance(1.0);
        popover->toggle(anchor);
        if (!Dunmorra::Test::settle([&] { return popover->isVisible() && popover->isActiveWindow(); }))
            return ::testing::AssertionFailure() << "the popup did not open with the focus";
        return drawnIn(QGuiApplication::palette().color(QPalette::Window));
    }

    // Waits until the popup's ground on screen is `window`: it has been
    // drawn in the palette that has that colour.
    ::testing::AssertionResult drawnIn(const QColor& window)
    {
        if (Dunmorra::Test::settle([&] { return onScreen(*popover).pixelColor(4, 2) == window; }))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the popup is not drawn on " << window.name().toStdString() << " but "
                                             << onScreen(*popover).pixelColor(4, 2).name().toStdString();
    }

    void expectEveryTextReads(const char* when)
    {
        const QImage shot = onScreen(*popover);
        const auto texts = textsOf(*popover);
        ASSERT_GE(texts.size(), 12) << when;
        for (const auto& [text, area] : texts) {
            const Ink ink = inkIn(shot, area);
            EXPECT_GE(ink.ratio, 3.0) << when << ": \"" << text.toStdString() << "\" is " << ink.ink.name().toStdString()
                                      << " on " << ink.ground.name().toStdString();
        }
    }

    // As the application has it: the palette follows the desktop's scheme.
    DesktopPalette desktopPalette;
    QTemporaryDir dir;
    std::unique_ptr<UserSettings> settings;
    PopoverReadings readings;
    Dunmorra::Test::ManualClock clock;
    std::unique_ptr<MenuBarPopover> popover;
    PopoverAnchor anchor;
};

} // namespace

// Every text of the popup, the titles, the figures, the busiest processes
// and the actions, reads at 3:1 or better against the ground it is drawn
// on: in the scheme Halvorin started in, after the desktop switched to the
// other one while the popup was open, and after it switched back while the
// popup was closed.
TEST_F(PopupInScheme, EveryTextReadsInTheSchemeAndAfterASwitch)
{
    const QString first = qEnvironmentVariable("HALVORIN_TEST_SCHEME", kDark);
    const QString second = first == kDark ? kLight : kDark;
    ASSERT_EQ(isDark(QGuiApplication::palette().color(QPalette::Window)), first == kDark)
        << "Qt's KDE theme did not read kdeglobals";

    ASSERT_TRUE(open());
    expectEveryTextReads(qPrintable(first));

    ASSERT_TRUE(applyScheme(second)) << "plasma-apply-colorscheme " << second.toStdString() << " failed";
    ASSERT_TRUE(paletteIs(second)) << "the application's palette did not follow the switch to "
                                   << second.toStdString() << ": its window is still "
                                   << QGuiApplication::palette().color(QPalette::Window).name().toStdString();
    ASSERT_TRUE(drawnIn(windowColourOf(second)));
    keep(onScreen(*popover), QStringLiteral("x11-popup-switched-to-") + second);
    expectEveryTextReads(qPrintable(QStringLiteral("switched to %1 while open").arg(second)));

    popover->hide();
    ASSERT_TRUE(applyScheme(first)) << "plasma-apply-colorscheme " << first.toStdString() << " failed";
    ASSERT_TRUE(paletteIs(first)) << "the application's palette did not follow the switch back to "
                                  << first.toStdString() << ": its window is still "
                                  << QGuiApplication::palette().color(QPalette::Window).name().toStdString();
    ASSERT_TRUE(open());
    ASSERT_TRUE(drawnIn(windowColourOf(first)));
    keep(onScreen(*popover), QStringLiteral("x11-popup-switched-back-to-") + first);
    expectEveryTextReads(qPrintable(QStringLiteral("switched back to %1 while closed").arg(first)));
}

// The keys through the X server: Down, Up, Tab and Backtab move one visible
// highlight through the rows, round from the last to the first, marked at
// 3:1 or more against the popup; Enter and Space act on the row
// highlighted; Escape closes. A popup opened again has no row highlighted.
TEST_F(PopupInScheme, TheKeysMoveThroughTheRowsAndAct)
{
    int opened = 0;
    int settingsOpened = 0;
    QObject::connect(popover.get(), &MenuBarPopover::openMainWindowRequested, [&] { ++opened; });
    QObject::connect(popover.get(), &MenuBarPopover::openSettingsRequested, [&] { ++settingsOpened; });
    auto* open = popover->findChild<QPushButton*>(QStringLiteral("openMainWindow"));
    auto* settingsRow = popover->findChild<QPushButton*>(QStringLiteral("openSettings"));
    auto* quit = popover->findChild<QPushButton*>(QStringLiteral("quit"));
    ASSERT_TRUE(open && settingsRow && quit);
    const auto key = [&](const char* name) { return xdotool({QStringLiteral("key"), QLatin1String(name)}); };
    // The highlight as drawn: the row's ground differs from the popup's.
    const auto shows = [&](QPushButton* row) {
        const QImage shot = onScreen(*popover);
        const QColor window = shot.pixelColor(4, 2);
        const QPoint inRow = row->mapTo(popover.get(), QPoint(row->width() - 4, 2));
        return shot.pixelColor(inRow) != window;
    };
    // The mark on the row the keys are on: its strongest pixel along the
    // row's top edge (above its text) against the popup's own ground.
    const auto markContrast = [&](QPushButton* row) {
        const QImage shot = onScreen(*popover);
        const QColor ground = shot.pixelColor(4, 2);
        const QPoint at = row->mapTo(popover.get(), QPoint(0, 0));
        qreal most = 1;
        for (int y = at.y(); y < at.y() + 4; ++y)
            for (int x = at.x(); x < at.x() + row->width(); ++x)
                most = std::max(most, contrastRatio(shot.pixelColor(x, y), ground));
        return most;
    };
    const auto highlighted = [&](QPushButton* row) {
        return Dunmorra::Test::settle([&] {
            if (popover->highlightedAction() != row)
                return false;
            for (QPushButton* other : {open, settingsRow, quit}) {
                if (shows(other) != (other == row))
                    return false;
            }
            return true;
        });
    };

    ASSERT_TRUE(this->open());
    EXPECT_TRUE(highlighted(nullptr)) << "a row is highlighted as the popup opens";
    struct Step {
        const char* key;
        QPushButton* row;
    };
    for (const Step& step : {Step{"Down", open}, Step{"Down", settingsRow}, Step{"Down", quit}, Step{"Down", open},
                             Step{"Up", quit}, Step{"Tab", open}, Step{"Tab", settingsRow},
                             Step{"shift+Tab", open}}) {
        SCOPED_TRACE(step.key);
        ASSERT_TRUE(key(step.key));
        EXPECT_TRUE(highlighted(step.row)) << "highlighted: "
                                           << (popover->highlightedAction()
                                                   ? popover->highlightedAction()->objectName().toStdString()
                                                   : "none");
        EXPECT_GE(markContrast(step.row), 3.0) << "the keys' row is marked too faintly to be seen";
        keep(onScreen(*popover), QStringLiteral("x11-popup-keys-row-") + qEnvironmentVariable("HALVORIN_TEST_SCHEME"));
    }
    ASSERT_TRUE(key("Return"));
    ASSERT_TRUE(Dunmorra::Test::settle([&] { return opened == 1 && !popover->isVisible(); }));

    ASSERT_TRUE(this->open());
    EXPECT_TRUE(highlighted(nullptr)) << "the row chosen is still highlighted";
    ASSERT_TRUE(key("Down") && key("Down") && highlighted(settingsRow));
    ASSERT_TRUE(key("space"));
    ASSERT_TRUE(Dunmorra::Test::settle([&] { return settingsOpened == 1 && !popover->isVisible(); }));

    ASSERT_TRUE(this->open());
    ASSERT_TRUE(key("Escape"));
    ASSERT_TRUE(Dunmorra::Test::settle([&] { return !popover->isVisible(); }));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(settingsOpened, 1);
}

// The main window's every tab: each label's and button's text reads at 3:1 or better on
// the ground it is drawn on, in the scheme Halvorin started in and after a
// switch to the other one while the window is open. (A disabled label is
// drawn in the scheme's disabled tone, as a disabled control's.)
TEST(MainWindowInScheme, EveryTabsTextsRead)
{
    const QString first = qEnvironmentVariable("HALVORIN_TEST_SCHEME", kDark);
    const QString second = first == kDark ? kLight : kDark;
    QTemporaryDir dir;
    UserSettings settings(std::make_unique<QSettings>(dir.filePath(QStringLiteral("s.conf")), QSettings::IniFormat));
    HalvorinsApp app(settings);
    app.windows().showMainWindow();
    MainWindowView* window = app.windows().window();
    ASSERT_TRUE(window);
    window->resize(1100, 760);
    ASSERT_TRUE(Dunmorra::Test::settle([&] { return window->isVisible(); }));

    const auto expectTabsRead = [&](const QString& when) {
        for (const MainTab tab : window->visibleTabs()) {
            SCOPED_TRACE(rawValue(tab).toStdString() + ", " + when.toStdString());
            window->selectTab(tab);
            // The X server shows the tab as Qt draws it now, in the palette
            // of the moment, the figures of the first passes come in.
            Dunmorra::Test::settle({}, 3'000);
            struct Text {
                QString text;
                QRect area;
            };
            // The texts shown now: new figures may lay the tab out anew.
            QList<Text> texts;
            const auto findTexts = [&] {
                texts.clear();
                for (const QWidget* w : window->currentTabView()->findChildren<QWidget*>()) {
                    const auto* label = qobject_cast<const QLabel*>(w);
                    const auto* button = qobject_cast<const QAbstractButton*>(w);
                    const QString text = label ? label->text() : button ? button->text() : QString();
                    if (!w->isVisibleTo(window) || !w->isEnabled() || text.trimmed().isEmpty()
                        || (label && label->textFormat() == Qt::RichText))
                        continue;
                    const QRect area(w->mapTo(window, QPoint(0, 0)), w->size());
                    if (window->rect().contains(area)) // else scrolled out of the window
                        texts.push_back({text, area});
                }
            };
            // Each text as the X server shows it once it shows what Qt draws
            // there now: on a busy machine a part of the window may come to
            // the screen some turns after the rest.
            QImage shot;
            ASSERT_TRUE(Dunmorra::Test::settle([&] {
                findTexts();
                shot = onScreen(*window);
                const QImage drawn = window->grab().toImage();
                return std::all_of(texts.cbegin(), texts.cend(), [&](const Text& t) {
                    return shot.copy(t.area) == drawn.copy(t.area).convertToFormat(shot.format());
                });
            })) << "the window on screen is not the tab as drawn";
            for (const Text& t : texts) {
                const Ink ink = inkIn(shot, t.area);
                EXPECT_GE(ink.ratio, 3.0) << "\"" << t.text.toStdString() << "\" is " << ink.ink.name().toStdString()
                                          << " on " << ink.ground.name().toStdString();
            }
            EXPECT_FALSE(texts.isEmpty());
        }
    };
    expectTabsRead(first);
    ASSERT_TRUE(applyScheme(second)) << "plasma-apply-colorscheme " << second.toStdString() << " failed";
    ASSERT_TRUE(paletteIs(second)) << "the main window's palette did not follow the switch to " << second.toStdString();
    expectTabsRead(QStringLiteral("switched to ") + second);
    window->close();
}

// The settings portal and its KDE back end, as a Plasma session runs them,
// on the test's bus and with the test's own folders: each needs the other's
// name on the bus, the back end first.
class Portal {
public:
    ~Portal()
    {
        for (QProcess* p : {&m_portal, &m_backEnd}) {
            p->terminate();
            p->waitForFinished(5000);
        }
    }

    bool start()
    {
        return startOne(m_backEnd, "HALVORIN_PORTAL_KDE", QStringLiteral("org.freedesktop.impl.portal.desktop.kde"))
            && startOne(m_portal, "HALVORIN_PORTAL", QStringLiteral("org.freedesktop.portal.Desktop"));
    }

private:
    static bool startOne(QProcess& p, const char* variable, const QString& name)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.setStandardOutputFile(QProcess::nullDevice());
        p.start(qEnvironmentVariable(variable), {});
        const bool named = Dunmorra::Test::settle([&] {
            return p.state() == QProcess::Running
                && QDBusConnection::sessionBus().interface()->isServiceRegistered(name);
        }, 60'000);
        if (!named)
            fprintf(stderr, "FAIL: %s (%s) took no name %s on the bus\n", variable, qPrintable(p.program()),
                    qPrintable(name));
        return named;
    }

    QProcess m_backEnd;
    QProcess m_portal;
};

int main(int argc, char** argv)
{
    // Qt's own KDE theme, reading the kdeglobals of a folder of the test's
    // own, as on a Plasma desktop.
    Dunmorra::Test::isolateUserFolders();
    qputenv("XDG_CURRENT_DESKTOP", "KDE");
    qputenv("KDE_SESSION_VERSION", "5");
    if (!writeKdeGlobals(qEnvironmentVariable("HALVORIN_TEST_SCHEME", kDark))) {
        fprintf(stderr, "FAIL: no Breeze colour scheme in /usr/share/color-schemes\n");
        return 1;
    }
    QApplication app(argc, argv);
    Portal portal;
    if (!portal.start())
        return 1;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
