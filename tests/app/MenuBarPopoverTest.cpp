#include "app/MenuBarPopover.h"
#include "app/PopoverTexts.h"
#include "components/Palette.h"
#include "components/SparklineView.h"
#include "model/SettingKeys.h"
#include "model/UserSettings.h"
#include "support/ManualClock.h"
#include "support/PopoverRowSteps.h"
#include "support/TextInk.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <QScreen>
#include <QGuiApplication>
#include "support/EventLoop.h"
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>
#include <cmath>
#include <cstring>

using namespace Dunmorra;
using Row = MenuBarPopover::Row;
using Dunmorra::Test::process;

namespace {

struct Fixture {
    QTemporaryDir dir;
    UserSettings settings{std::make_unique<QSettings>(dir.filePath(QStringLiteral("s.conf")), QSettings::IniFormat)};
    PopoverReadings readings;
    int reads = 0;
    PopoverFeed feed = [this] {
        ++reads;
        return readings;
    };
    void set(const char* key, bool value) { settings.setValue(QLatin1String(key), value); }
};

bool shown(const QWidget* w)
{
    return !w->isHidden();
}

// The primary screen and a click on a panel at each end of it: a host's
// point on a bottom panel, an icon's place on a top one.
struct PanelClicks {
    QRect whole;
    QRect available;
    std::array<PopoverAnchor, 2> anchors;
};

PanelClicks panelClicks()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect whole = screen ? screen->geometry() : QRect(0, 0, 1280, 800);
    return {whole, screen ? screen->availableGeometry() : whole,
            {PopoverAnchor{QRect(), QPoint(whole.center().x(), whole.bottom() - 15)},
             PopoverAnchor{QRect(whole.center().x(), whole.top(), 24, 24), std::nullopt}}};
}

} // namespace

TEST(MenuBarPopover, RowsFollowTheirSettingsLive)
{
    Fixture f;
    MenuBarPopover popover(f.feed, false, f.settings);
    auto* noMetrics = popover.findChild<QLabel*>(QStringLiteral("noMetrics"));
    auto* processes = popover.findChild<QWidget*>(QStringLiteral("topProcesses"));

    // Defaults: CPU and memory rows and the process list.
    EXPECT_TRUE(shown(popover.row(Row::cpu)));
    EXPECT_TRUE(shown(popover.row(Row::memory)));
    for (Row r : {Row::disk, Row::network, Row::ip, Row::audio})
        EXPECT_FALSE(shown(popover.row(r)));
    EXPECT_FALSE(shown(noMetrics));
    EXPECT_TRUE(shown(processes));

    f.set(SettingKeys::diskInMenuBar, true);
    EXPECT_TRUE(shown(popover.row(Row::disk)));

    // All six off: the hint alone, whatever the process setting says.
    for (const char* key : {SettingKeys::cpuInMenuBar, SettingKeys::memoryInMenuBar, SettingKeys::diskInMenuBar,
             SettingKeys::networkInMenuBar, SettingKeys::ipInMenuBar, SettingKeys::audioInMenuBar})
        f.set(key, false);
    EXPECT_TRUE(shown(noMetrics));
    EXPECT_EQ(noMetrics->text(), QString::fromUtf8("No metrics selected \u2014 enable some in Settings."));
    EXPECT_TRUE(shown(processes));

    f.set(SettingKeys::processesInMenuBar, false);
    EXPECT_FALSE(shown(processes));
    EXPECT_FALSE(shown(popover.findChild<QWidget*>(QStringLiteral("processDivider"))));
    EXPECT_TRUE(shown(popover.findChild<QWidget*>(QStringLiteral("footer"))));
}

TEST(MenuBarPopover, SandboxedRunShowsNoProcessSection)
{
    Fixture f;
    MenuBarPopover popover(f.feed, true, f.settings);
    EXPECT_FALSE(shown(popover.findChild<QWidget*>(QStringLiteral("topProcesses"))));
    EXPECT_FALSE(shown(popover.findChild<QWidget*>(QStringLiteral("processDivider"))));
}

TEST(MenuBarPopover, ShowsReadingsOnlyWhileOpen)
{
    Fixture f;
    f.readings.cpu.usagePercent = 7.4;
    f.readings.cpu.topProcesses = {process(1, "make", 180.25), process(2, "<b>Web</b>\nContent", 3.0)};
    f.readings.memory.usedBytes = 13312000000;
    f.set(SettingKeys::ipInMenuBar, true);
    MenuBarPopover popover(f.feed, false, f.settings);
    popover.refresh();
    EXPECT_EQ(f.reads, 0);

    popover.show();
    EXPECT_GT(f.reads, 0);
    EXPECT_EQ(popover.valueLabel(Row::cpu)->text(), QStringLiteral("7%"));
    EXPECT_EQ(popover.valueLabel(Row::memory)->text(), QStringLiteral("12.4 GB"));
    EXPECT_EQ(popover.valueLabel(Row::ip)->text(), QString::fromUtf8("\u2014"));
    EXPECT_TRUE(shown(popover.findChild<QWidget*>(QStringLiteral("process.0"))));
    EXPECT_TRUE(shown(popover.findChild<QWidget*>(QStringLiteral("process.1"))));
    EXPECT_FALSE(shown(popover.findChild<QWidget*>(QStringLiteral("process.2"))));
    auto labels = popover.findChild<QWidget*>(QStringLiteral("process.0"))->findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 2);
    EXPECT_EQ(labels[0]->text(), QStringLiteral("make"));
    EXPECT_EQ(labels[1]->text(), QStringLiteral("180.2%"));  // half to even
    // A name is plain text on one line.
    auto* second = popover.findChild<QWidget*>(QStringLiteral("process.1"))->findChildren<QLabel*>().at(0);
    EXPECT_EQ(second->textFormat(), Qt::PlainText);
    EXPECT_EQ(second->text(), QString::fromUtf8("<b>Web</b>\ufffdContent"));

    // A setting turned on while open fills its row at once.
    f.readings.network.uploadBytesPerSec = 1536;
    f.set(SettingKeys::networkInMenuBar, true);
    EXPECT_EQ(popover.valueLabel(Row::network)->text(), QString::fromUtf8("\u25B2 1.5 KB/s  \u25BC 0 B/s"));
}

TEST(MenuBarPopover, CpuAndMemoryRowsCarryAutoScaledAccentTrends)
{
    Fixture f;
    f.readings.cpuTrend = {20, 20, 20};
    f.readings.memoryTrend = {40};
    MenuBarPopover popover(f.feed, false, f.settings);
    popover.show();
    for (Row r : {Row::cpu, Row::memory}) {
        auto* trend = popover.row(r)->findChild<SparklineView*>();
        ASSERT_NE(trend, nullptr);
        EXPECT_TRUE(trend->autoScale());
        EXPECT_EQ(trend->color(), accentColor());
        EXPECT_EQ(trend->accessibleName(), QStringLiteral("Metric trend"));
        EXPECT_EQ(trend->size(), QSize(60, 12));
    }
    EXPECT_EQ(popover.row(Row::cpu)->findChild<SparklineView*>()->values(), f.readings.cpuTrend);
    EXPECT_EQ(popover.row(Row::memory)->findChild<SparklineView*>()->values(), f.readings.memoryTrend);
    EXPECT_EQ(popover.row(Row::disk)->findChild<SparklineView*>(), nullptr);
}

TEST(MenuBarPopover, FooterActionsCloseAndAsk)
{
    Fixture f;
    MenuBarPopover popover(f.feed, false, f.settings);
    QSignalSpy open(&popover, &MenuBarPopover::openMainWindowRequested);
    QSignalSpy settings(&popover, &MenuBarPopover::openSettingsRequested);
    QSignalSpy quit(&popover, &MenuBarPopover::quitRequested);
    for (const char* name : {"openMainWindow", "openSettings", "quit"}) {
        popover.show();
        popover.findChild<QPushButton*>(QString::fromLatin1(name))->click();
        EXPECT_FALSE(popover.isVisible()) << name;
    }
    EXPECT_EQ(open.size(), 1);
    EXPECT_EQ(settings.size(), 1);
    EXPECT_EQ(quit.size(), 1);
    EXPECT_EQ(popover.findChild<QPushButton*>(QStringLiteral("openSettings"))->text(), QString::fromUtf8("Settings\u2026"));
}

// A second click on the icon closes the popup, and every click after it
// acts, however soon it comes.
TEST(MenuBarPopover, SecondClickClosesWithoutReopening)
{
    Fixture f;
    Dunmorra::Test::ManualClock clock;
    MenuBarPopover popover(f.feed, false, f.settings, clock);
    const QRect icon(600, 0, 24, 24);
    popover.toggle(icon);
    EXPECT_TRUE(popover.isVisible());
    // The press on the icon takes the focus and hides the popup; the click's
    // activation follows, up to 300 ms later: it is the closing one.
    popover.hide();
    clock.advance(0.299);
    popover.toggle(icon);
    EXPECT_FALSE(popover.isVisible());
    // The next click opens it at once, and the one after closes it.
    popover.toggle(icon);
    EXPECT_TRUE(popover.isVisible());
    popover.toggle(icon);
    EXPECT_FALSE(popover.isVisible());
    // Closed by the host's click itself: the very next click opens it.
    popover.toggle(icon);
    EXPECT_TRUE(popover.isVisible());
    // Closed by the focus going elsewhere, with no click on the icon: one
    // 300 ms later is a click of its own.
    popover.hide();
    clock.advance(0.3);
    popover.toggle(icon);
    EXPECT_TRUE(popover.isVisible());
}

// waybar tells of a press on its icon, and of the double click two quick
// presses make, each with the same point: the echo of the closing click
// does not open the popup again, a click elsewhere on the icon or a later
// one does.
TEST(MenuBarPopover, TheHostsEchoOfTheClosingClickOpensNothing)
{
    Fixture f;
    Dunmorra::Test::ManualClock clock;
    MenuBarPopover popover(f.feed, false, f.settings, clock);
    const auto click = [](QPoint hostPoint) { return PopoverAnchor{QRect(), QPoint(1590, 15), false, hostPoint}; };
    popover.toggle(click(QPoint(11, 14)));
    ASSERT_TRUE(popover.isVisible());
    popover.toggle(click(QPoint(11, 14)));
    EXPECT_FALSE(popover.isVisible());
    popover.toggle(click(QPoint(11, 14)));
    EXPECT_FALSE(popover.isVisible()) << "the echo of the closing click opened the popup";
    popover.toggle(click(QPoint(11, 14)));
    EXPECT_TRUE(popover.isVisible());
    // Another point, at once: a click of its own.
    popover.toggle(click(QPoint(11, 14)));
    popover.toggle(click(QPoint(12, 14)));
    EXPECT_TRUE(popover.isVisible());
    // The same point, later: a click of its own too.
    popover.toggle(click(QPoint(12, 14)));
    clock.advance(0.3);
    popover.toggle(click(QPoint(12, 14)));
    EXPECT_TRUE(popover.isVisible());
}

TEST(MenuBarPopover, FaintDividersInsideAOnePixelFrame)
{
    Fixture f;
    MenuBarPopover popover(f.feed, false, f.settings);
    popover.show();
    const QImage image = popover.grab().toImage();
    ASSERT_EQ(image.width(), 320);
    const QColor background = popover.palette().color(QPalette::Window);
    const int middle = image.height() / 2;

    // The frame: a line of its own at the very edge, the background inside it.
    const QColor edge = image.pixelColor(0, middle);
    EXPECT_GT(std::abs(edge.lightness() - background.lightness()), 30);
    EXPECT_LT(std::abs(image.pixelColor(1, middle).lightness() - background.lightness()), 8);

    // A divider is the separator tone over the background, nowhere near black.
    QWidget* divider = popover.findChild<QWidget*>(QStringLiteral("processDivider"));
    ASSERT_TRUE(divider);
    const int y = divider->mapTo(&popover, QPoint(0, 0)).y();
    const QColor line = image.pixelColor(160, y);
    EXPECT_NE(line, background);
    EXPECT_LT(std::abs(line.lightness() - background.lightness()), 40) << line.name().toStdString();
}

// The first popup after start is placed from the height its rows give it,
// not from the size it had before they were filled: on a bottom panel it
// ends where the panel begins, not a few rows inside it.
TEST(MenuBarPopover, IsPlacedWithItsRowsFilled)
{
    Fixture f;
    f.readings.cpu.topProcesses = {process(1, "alpha", 50), process(2, "beta", 20), process(3, "gamma", 10)};
    MenuBarPopover popover(f.feed, false, f.settings);
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QRect whole = screen->geometry();
    const PopoverAnchor anchor{QRect(), QPoint(whole.center().x(), whole.bottom() - 15)};
    popover.showAt(anchor);
    ASSERT_TRUE(Dunmorra::Test::settle([&] { return popover.isVisible(); }));
    Dunmorra::Test::settle(); // pending layout passes
    const QPoint expected = popoverPosition(anchor, QPoint(), popover.size(), whole, screen->availableGeometry());
    EXPECT_EQ(popover.pos(), expected);
    EXPECT_FALSE(popover.geometry().contains(*anchor.point));
}

TEST(PopoverTexts, DiskTintByFullness)
{
    struct Case {
        std::uint64_t used, total;
        PopoverTexts::Tint tint;
    };
    using T = PopoverTexts::Tint;
    for (const Case& c : {Case{900, 1000, T::orange}, Case{901, 1000, T::red}, Case{800, 1000, T::primary},
             Case{801, 1000, T::orange}, Case{0, 0, T::primary}}) {
        DiskSnapshot disk;
        disk.volumeUsedBytes = c.used;
        disk.volumeTotalBytes = c.total;
        EXPECT_EQ(PopoverTexts::diskTint(disk), c.tint) << c.used << "/" << c.total;
    }
}

TEST(PopoverTexts, AudioSummary)
{
    const auto device = [](const char* name, float volume, bool muted) {
        AudioSnapshot::Device d;
        d.name = QString::fromUtf8(name);
        d.volume = volume;
        d.isMuted = muted;
        return d;
    };
    const auto app = [](const char* name) {
        AudioSnapshot::AudioProcess p;
        p.name = QString::fromUtf8(name);
        return p;
    };
    struct Case {
        std::optional<AudioSnapshot::Device> output;
        QList<AudioSnapshot::AudioProcess> apps;
        const char* expected;
    };
    const Case cases[] = {
        {std::nullopt, {app("Music")}, "\u2014"},
        {device("Speakers", 0.5f, false), {app("Music")}, "Music"},
        {device("Speakers", 0.5f, false), {app("Music"), app("Firefox"), app("Zoom")}, "Music \u00B7 Firefox"},
        {device("Speakers", 0.5f, true), {}, "Speakers  Muted"},
        {device("Speakers", 0.755f, false), {}, "Speakers  75%"},
        // Rounded as the mixer shows it: the server keeps 45 % as 29491/65536.
        {device("Speakers", 0.29f, false), {}, "Speakers  29%"},
        {device("Speakers", 29491.0f / 65536, false), {}, "Speakers  45%"},
        {device("Speakers", 1.3f, false), {}, "Speakers  130%"},
        {device("Speakers", -1.0f, false), {}, "Speakers"},
        {device("Speakers", std::nanf(""), false), {}, "Speakers"},
        {device("Speakers", INFINITY, false), {}, "Speakers"},
    };
    for (const Case& c : cases) {
        AudioSnapshot audio;
        audio.defaultOutput = c.output;
        audio.activeProcesses = c.apps;
        EXPECT_EQ(PopoverTexts::audioSummary(audio), QString::fromUtf8(c.expected));
    }
}

TEST(PopoverTexts, MemoryKeepsAPointWhilePercentsFollowTheLocale)
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    MemorySnapshot memory;
    memory.usedBytes = 1610612736;
    CPUSnapshot cpu;
    cpu.usagePercent = 7.4;
    EXPECT_EQ(PopoverTexts::memoryValue(memory), QStringLiteral("1.5 GB"));
    EXPECT_EQ(PopoverTexts::cpuValue(cpu), QString::fromUtf8("7\u00A0%"));
    EXPECT_EQ(PopoverTexts::processPercent(process(1, "x", 12.25)), QString::fromUtf8("12,2\u00A0%"));
    QLocale::setDefault(saved);
}

// Focus taken by another window closes the popup, as a menu would close. The
// deactivation is sent as the window system sends it: in the offscreen
// platform, activating another window closes a popup by itself already.
TEST(MenuBarPopover, LosingTheFocusClosesIt)
{
    Fixture f;
    MenuBarPopover popover(f.feed, false, f.settings);
    popover.showAt(QRect(600, 0, 24, 24));
    ASSERT_TRUE(popover.isVisible());

    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(&popover, &deactivate);
    EXPECT_FALSE(popover.isVisible());
}

// The disk row's value takes the colour of the volume's fullness, and goes
// back to the text colour when space is freed.
TEST(MenuBarPopover, DiskRowTakesItsFullnessTint)
{
    Fixture f;
    f.set(SettingKeys::diskInMenuBar, true);
    f.readings.disk.volumeTotalBytes = 1000;
    MenuBarPopover popover(f.feed, false, f.settings);
    const auto colour = [&] { return popover.valueLabel(Row::disk)->palette().color(QPalette::WindowText); };
    const QColor text = popover.palette().color(QPalette::WindowText);

    struct Case {
        std::uint64_t used;
        QColor colour;
    };
    // Red and orange as the scheme lets them read as text.
    for (const Case& c : {Case{950, legibleText(paletteRed())}, Case{850, legibleText(paletteOrange())}, Case{500, text}}) {
        SCOPED_TRACE(c.used);
        f.readings.disk.volumeUsedBytes = c.used;
        popover.show();
        popover.refresh();
        EXPECT_EQ(colour(), c.colour);
    }
}

// However long a process or device name, the popup is 320 wide and every
// figure shows inside it: the name gives way, ending in "…".
TEST(MenuBarPopover, LongNamesGiveWayInsideTheWidth)
{
    const QLocale saved;
    struct Case {
        const char* what;
        const char* name;
        QLocale locale;
    };
    const QString sixty = QString(60, QLatin1Char('x'));
    const Case cases[] = {
        {"short", "make", QLocale(QLocale::English)},
        {"30", "evolution-addressbook-factory", QLocale(QLocale::English)},
        {"60", "gnome-shell-calendar-server-and-evolution-addressbook-factory", QLocale(QLocale::English)},
        {"60, Spanish", "Configuración del sistema y preferencias de la sesión de escritorio",
         QLocale(QLocale::Spanish, QLocale::Spain)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QLocale::setDefault(c.locale);
        Fixture f;
        f.set(SettingKeys::audioInMenuBar, true);
        f.set(SettingKeys::diskInMenuBar, true);
        f.set(SettingKeys::networkInMenuBar, true);
        f.readings.cpu.topProcesses = {process(1, c.name, 123.4), process(2, c.name, 99.9), process(3, "z", 1)};
        AudioSnapshot::Device speakers;
        speakers.name = QString::fromUtf8(c.name) + QStringLiteral(" Analog Stereo");
        speakers.volume = 0.45f;
        f.readings.audio.defaultOutput = speakers;
        f.readings.disk.readBytesPerSec = 999.9e6;
        f.readings.disk.writeBytesPerSec = 999.9e6;
        MenuBarPopover popover(f.feed, false, f.settings);
        popover.showAt(QRect(1000, 0, 24, 24));
        ASSERT_TRUE(Dunmorra::Test::settle([&] { return popover.isVisible(); }));
        Dunmorra::Test::settle();
        EXPECT_EQ(popover.width(), 320);
        EXPECT_EQ(popover.windowHandle()->geometry().width(), 320);

        // Every text drawn whole within the popup, but the names' ellipsis.
        const auto inside = [&](QLabel* label, const QString& drawn) {
            const QRect at(label->mapTo(&popover, QPoint(0, 0)), label->size());
            EXPECT_LE(label->fontMetrics().horizontalAdvance(drawn), label->contentsRect().width())
                << drawn.toStdString();
            EXPECT_GE(at.left(), 0);
            EXPECT_LE(at.right(), popover.width() - 1) << drawn.toStdString();
        };
        for (int i = 0; i < 3; ++i) {
            const auto labels = popover.findChild<QWidget*>(QStringLiteral("process.%1").arg(i))->findChildren<QLabel*>();
            ASSERT_EQ(labels.size(), 2);
            inside(labels[1], labels[1]->text());
            EXPECT_LE(labels[0]->mapTo(&popover, QPoint(labels[0]->width(), 0)).x(), labels[1]->mapTo(&popover, QPoint()).x());
        }
        for (Row r : {Row::cpu, Row::memory, Row::disk, Row::network, Row::audio})
            inside(popover.valueLabel(r), popover.valueLabel(r)->text());
        const QString audio = popover.valueLabel(Row::audio)->text();
        EXPECT_TRUE(audio.endsWith(QStringLiteral("  45%"))) << audio.toStdString();
        if (std::strlen(c.name) > 20)
            EXPECT_TRUE(audio.contains(QChar(0x2026))) << audio.toStdString();
    }
    QLocale::setDefault(saved);
}

// The popup opened, closed, given more rows or fewer and opened again is
// placed from the size it now has: its window lies inside the screen's free
// area, at the place its own size gives, off the point clicked.
TEST(MenuBarPopover, IsPlacedFromItsNewSizeAfterItsRowsChange)
{
    Fixture f;
    f.readings.cpu.topProcesses = {process(1, "alpha", 50), process(2, "beta", 20), process(3, "gamma", 10)};
    Dunmorra::Test::ManualClock clock;
    MenuBarPopover popover(f.feed, false, f.settings, clock);
    const auto [whole, available, anchors] = panelClicks();
    for (const PopoverAnchor& anchor : anchors) {
        for (const auto& s : Dunmorra::Test::kPopoverRowSteps) {
            SCOPED_TRACE(s.what);
            s.applyTo(f.settings);
            clock.advance(1.0);
            popover.toggle(anchor);
            ASSERT_TRUE(Dunmorra::Test::settle([&] { return popover.isVisible(); }));
            Dunmorra::Test::settle();
            const QRect frame = popover.windowHandle()->geometry();
            EXPECT_TRUE(available.contains(frame)) << frame.y() << "+" << frame.height();
            EXPECT_EQ(frame.topLeft(), popoverPosition(anchor, QPoint(), frame.size(), whole, available));
            if (anchor.point)
                EXPECT_FALSE(frame.contains(*anchor.point));
            popover.toggle(anchor);
            EXPECT_FALSE(popover.isVisible());
        }
    }
}

// Rows that come while the popup is open (the first busiest processes come
// a moment after start) make it taller: it stays against the panel it was
// opened from and grows away from it, never into it or over the point.
TEST(MenuBarPopover, StaysAgainstThePanelAsItGrowsOpen)
{
    Fixture f;
    MenuBarPopover popover(f.feed, false, f.settings);
    const auto [whole, available, anchors] = panelClicks();
    for (const PopoverAnchor& anchor : anchors) {
        f.readings.cpu.topProcesses.clear();
        popover.showAt(anchor);
        ASSERT_TRUE(Dunmorra::Test::settle([&] { return popover.isVisible(); }));
        Dunmorra::Test::settle();
        const QRect before = popover.geometry();
        f.readings.cpu.topProcesses = {process(1, "alpha", 50), process(2, "beta", 20), process(3, "gamma", 10)};
        popover.refresh();
        ASSERT_TRUE(Dunmorra::Test::settle([&] { return popover.height() > before.height(); }));
        const QRect after = popover.geometry();
        EXPECT_EQ(after.topLeft(), popoverPosition(anchor, QPoint(), after.size(), whole, available));
        if (anchor.point) {
            EXPECT_EQ(after.bottom(), before.bottom());
            EXPECT_FALSE(after.contains(*anchor.point));
        } else {
            EXPECT_EQ(after.top(), before.top());
        }
        popover.hide();
    }
}

// However long the output device's name, a muted output's row says so: the
// name gives way, and "Muted" is drawn whole at the row's end, inside the
// popup.
TEST(MenuBarPopover, AMutedOutputReadsMutedWhateverTheLengthOfItsName)
{
    struct Case {
        const char* what;
        QString name;
        bool cut;
    };
    const Case cases[] = {
        {"short", QStringLiteral("Speakers"), false},
        {"long", QStringLiteral("Family 17h (Models 10h-1fh) HD Audio Controller Speaker + Headphones"), true},
        {"wide letters", QString(40, QLatin1Char('W')), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        f.set(SettingKeys::audioInMenuBar, true);
        AudioSnapshot::Device output;
        output.name = c.name;
        output.volume = 0.45f;
        output.isMuted = true;
        f.readings.audio.defaultOutput = output;
        MenuBarPopover popover(f.feed, false, f.settings);
        popover.showAt(QRect(1000, 0, 24, 24));
        ASSERT_TRUE(Dunmorra::Test::settle([&] { return popover.isVisible(); }));
        Dunmorra::Test::settle();

        QLabel* value = popover.valueLabel(Row::audio);
        const QString text = value->text();
        ASSERT_TRUE(text.endsWith(QStringLiteral("  Muted"))) << text.toStdString();
        EXPECT_EQ(text.contains(QChar(0x2026)), c.cut) << text.toStdString();

        // Where the label's own text puts "Muted", the popup shows all of it.
        const QImage grab = popover.grab().toImage();
        const QRect area(value->mapTo(&popover, QPoint(0, 0)), value->size());
        const QColor background = grab.pixelColor(area.topLeft() * grab.devicePixelRatio());
        const QFontMetrics metrics(value->font());
        const int start = area.left() + value->contentsRect().left() + metrics.horizontalAdvance(text.chopped(5));
        const QRect drawn = Dunmorra::Test::inkBounds(
            grab, QRect(start - 2, area.top(), metrics.horizontalAdvance(QStringLiteral("Muted")) + 4, area.height()),
            background);
        const QRect whole = Dunmorra::Test::wholeTextInk(QStringLiteral("Muted"), value->font(),
                                                         value->palette().color(QPalette::WindowText), background);
        EXPECT_NEAR(drawn.left() - start, whole.left(), 1);
        EXPECT_NEAR(drawn.width(), whole.width(), 1) << "\"Muted\" is cut short";
        EXPECT_LT(drawn.right(), popover.width() - 1) << "inside the frame";
    }
}

// Every close that no click on the icon asked for swallows the host's click
// that follows it, in whichever order the two kinds of close come: a click
// that closed the popup itself leaves the next unasked close guarded too.
// Unguarded, the click 0.1 s after the press took the focus opens the popup
// again at once, and from then on the icon cannot close it.
TEST(MenuBarPopover, EveryUnaskedCloseSwallowsTheClickThatFollowsIt)
{
    enum class Step { clickOpens, clickCloses, focusLost, clickSwallowed };
    struct Order {
        const char* what;
        std::vector<Step> steps;
    };
    const Order orders[] = {
        {"closed by a click, then by the focus",
         {Step::clickOpens, Step::clickCloses, Step::clickOpens, Step::focusLost, Step::clickSwallowed,
          Step::clickOpens, Step::focusLost, Step::clickSwallowed, Step::clickOpens, Step::clickCloses}},
        {"closed by the focus, then by a click, then by the focus",
         {Step::clickOpens, Step::focusLost, Step::clickSwallowed, Step::clickOpens, Step::clickCloses,
          Step::clickOpens, Step::clickCloses, Step::clickOpens, Step::focusLost, Step::clickSwallowed,
          Step::clickOpens}},
    };
    for (const Order& order : orders) {
        SCOPED_TRACE(order.what);
        Fixture f;
        Dunmorra::Test::ManualClock clock;
        MenuBarPopover popover(f.feed, false, f.settings, clock);
        const QRect icon(600, 0, 24, 24);
        int index = 0;
        for (const Step step : order.steps) {
            SCOPED_TRACE(index++);
            switch (step) {
            case Step::clickOpens:
                clock.advance(2.0);
                popover.toggle(icon);
                EXPECT_TRUE(popover.isVisible()) << "a click of its own did not open the popup";
                break;
            case Step::clickCloses:
                clock.advance(2.0);
                popover.toggle(icon);
                EXPECT_FALSE(popover.isVisible()) << "a click on the open popup's icon did not close it";
                break;
            case Step::focusLost: {
                clock.advance(2.0);
                ASSERT_TRUE(popover.isVisible());
                QEvent deactivate(QEvent::WindowDeactivate);
                QApplication::sendEvent(&popover, &deactivate);
                ASSERT_FALSE(popover.isVisible());
                break;
            }
            case Step::clickSwallowed:
                clock.advance(0.1);
                popover.toggle(icon);
                EXPECT_FALSE(popover.isVisible()) << "the click whose press took the focus opened the popup again";
                break;
            }
        }
    }
}

// The highlight stays with the pointer: a row the pointer crossed and left,
// by the popup's bottom edge or up onto the metric rows, is no longer
// highlighted, and Return then acts on nothing (it would quit Halvorin).
TEST(MenuBarPopover, ARowsHighlightGoesWhenThePointerLeavesIt)
{
    Fixture f;
    MenuBarPopover popover(f.feed, false, f.settings);
    QSignalSpy quit(&popover, &MenuBarPopover::quitRequested);
    auto* quitRow = popover.findChild<QPushButton*>(QStringLiteral("quit"));
    ASSERT_TRUE(quitRow);
    struct Exit {
        const char* what;
        std::function<QPoint()> to;   // in the popup's coordinates
    };
    const Exit exits[] = {
        {"out by the bottom edge", [&] { return QPoint(popover.width() / 2, popover.height() + 20); }},
        {"up onto the metric rows",
         [&] { return popover.row(Row::cpu)->mapTo(&popover, popover.row(Row::cpu)->rect().center()); }},
    };
    for (const Exit& exit : exits) {
        SCOPED_TRACE(exit.what);
        popover.showAt(QRect(600, 0, 24, 24));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&popover));
        const QPoint onQuit = quitRow->mapTo(&popover, quitRow->rect().center());
        QTest::mouseMove(&popover, onQuit - QPoint(0, 2));
        QTest::mouseMove(&popover, onQuit);
        ASSERT_EQ(popover.highlightedAction(), quitRow) << "the pointer on the row did not highlight it";
        QTest::mouseMove(&popover, exit.to());
        EXPECT_EQ(popover.highlightedAction(), nullptr) << "the row the pointer left is still highlighted";
        QTest::keyClick(&popover, Qt::Key_Return);
        EXPECT_EQ(quit.size(), 0) << "Return quit Halvorin with the pointer off the row";
        popover.hide();
    }
}
