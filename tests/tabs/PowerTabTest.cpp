/*
 * Tests the power page and the PowerFigures helpers it formats with. PowerRig wires a
 * BatteryProvider to readings the rig holds, or to canned sysfs trees through fixtureBattery. A
 * test then changes those readings or the manual clock, calls refresh, and checks the open
 * PowerTab through the object names of its labels and widgets. Day files written to a temporary
 * folder before open() feed the health trend section, which reads them in the background. For that
 * reason each step that may start work drains background jobs before asserting.
 */
#include "tabs/power/PowerTab.h"

#include "components/Divider.h"
#include "components/Palette.h"
#include "components/SparklineView.h"
#include "components/StatusDot.h"
#include "components/Symbols.h"
#include "components/SystemColors.h"
#include "components/ThinBar.h"
#include "components/Typography.h"
#include "history/DayFile.h"
#include "history/ReferenceTime.h"
#include "model/BatteryProvider.h"
#include "support/BothLanguages.h"
#include "support/EventLoop.h"
#include "support/ManualClock.h"
#include "support/TestEnvironment.h"
#include "tabs/overview/OverviewBatteryCard.h"
#include "tabs/power/HealthTrendSection.h"
#include "tabs/power/PowerFigures.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>

using namespace Dunmorra;

namespace {

// Sets only the percent and the charging and full flags; every other snapshot field keeps its
// default, so figures that depend on voltage, current or plug state read as absent.
BatterySnapshot battery(std::int64_t percent, bool charging, bool full = false)
{
    BatterySnapshot b;
    b.percent = percent;
    b.isCharging = charging;
    b.isFullyCharged = full;
    return b;
}

// Takes the snapshot by value and returns the changed copy, so it wraps a call to battery() inside
// a case table.
BatterySnapshot pluggedIn(BatterySnapshot b)
{
    b.isPluggedIn = true;
    return b;
}

// A missing label yields "<missing name>" instead of a null dereference, so a renamed or removed
// object name shows up as a readable mismatch in the failed expectation.
QString textOf(const QWidget& root, const char* name)
{
    auto* label = root.findChild<QLabel*>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<missing %1>").arg(QLatin1String(name));
}

// Shown in its layout: a widget the page has hidden, or one inside a hidden parent, is not.
bool shows(const QWidget& root, const char* name)
{
    // A widget that cannot be found counts as not shown, and isVisibleTo judges visibility
    // relative to root, so this works on pages that are never put on screen.
    auto* w = root.findChild<QWidget*>(QLatin1String(name));
    return w && w->isVisibleTo(&root);
}

// A page on a battery the test describes, and a folder of day files.
struct PowerRig {
    // Time only moves when a test calls advance, so refresh timing and the trend's notion of today
    // are under the test's control.
    Dunmorra::Test::ManualClock clock;
    // The provider's reader lambda reads these two members on each refresh, so a test edits them
    // in place and then refreshes.
    std::vector<Platform::BatteryReading> readings;
    std::optional<bool> mainsOnline;
    // The lambda captures this, so a rig must stay where it was built. Members initialise in
    // declaration order, which puts the clock, readings and mainsOnline ahead of the provider that
    // uses them.
    BatteryProvider provider{[this] { return Platform::PowerState(readings, mainsOnline); }, clock};
    QTemporaryDir history;
    // Null until open() runs; trend() and the tests dereference it only after that.
    std::unique_ptr<PowerTab> tab;

    // An empty reading list is a machine with no battery.
    explicit PowerRig(std::vector<Platform::BatteryReading> r = {})
        : readings(std::move(r))
    {
    }
    // Keeps the mains flag as well as the batteries, so plug-state fixtures read as they do on
    // disk.
    explicit PowerRig(Platform::PowerState state)
        : readings(std::move(state.batteries))
        , mainsOnline(state.mainsOnline)
    {
    }
    explicit PowerRig(Platform::BatteryReading r)
        : PowerRig(std::vector{std::move(r)})
    {
    }
    // The body runs before any member is destroyed, so the remaining background jobs are drained
    // while the provider and the history folder still exist.
    ~PowerRig()
    {
        tab.reset();
        Dunmorra::Test::finishBackgroundJobs();
    }

    // Derived from the manual clock rather than the real date, so day files and the trend window
    // move only when the test advances the clock.
    QDate today() const { return localDateTimeFromUnix(clock.wallSeconds()).date(); }
    // Writes a summary for the day daysAgo before today that carries only the health figure.
    void writeDay(int daysAgo, std::int64_t health)
    {
        DailySummary day;
        day.date = dayStartReference(today().addDays(-daysAgo));
        day.batteryHealthPercent = health;
        // A false result from DayFile::write is treated as success. ASSERT here only leaves
        // writeDay, not the calling test.
        ASSERT_FALSE(DayFile::write(DayFile::path(today().addDays(-daysAgo), history.path()), day));
    }
    // Refreshes first so the page is built on a current reading, then drains the background jobs
    // the constructor starts, such as the trend's day-file read. Calling open again replaces the
    // previous tab.
    PowerTab& open()
    {
        provider.refresh();
        tab = std::make_unique<PowerTab>(provider, history.path(), clock);
        Dunmorra::Test::finishBackgroundJobs();
        return *tab;
    }
    // Valid only once open() has run on a battery; with no battery healthTrend() is null.
    HealthTrendSection& trend() { return *tab->healthTrend(); }
};

// A charge-reporting battery with the given health (full over design).
Platform::BatteryReading withHealth(std::int64_t health)
{
    // Discharging at half charge, so the charge sparkline starts at 0.5 and the page shows a draw
    // rather than a charge.
    Platform::BatteryReading r;
    r.status = "Discharging";
    r.capacity = 50;
    r.chargeFullDesign = 5'000'000;
    // Full charge is health × 50,000 against a 5,000,000 design, so health 90 gives 4,500,000 /
    // 5,000,000 = 90 %.
    r.chargeFull = std::max<std::int64_t>(1, health * 50'000);   // 0 full reads as no health at all
    r.chargeNow = 2'500'000;
    r.voltageNow = 12'000'000;
    r.currentNow = 1'000'000;
    return r;
}

// sysfsReader returns a reader; the trailing call reads the fixture tree once into a PowerState.
Platform::PowerState fixtureBattery(const char* name)
{
    return BatteryProvider::sysfsReader(Dunmorra::Test::fixturePath(QStringLiteral("power/") + QLatin1String(name))
                                            .toStdString())();
}

} // namespace

TEST(PowerFigures, SymbolsAndColoursAtTheirThresholds)
{
    struct Case {
        BatterySnapshot b;
        const char* symbol;
        QColor bar, dot;
        const char* status;
    };
    // Pairs straddle each threshold: 19 against 20 turns the bar from red to green and the dot
    // from red to primary, while 24/25 and 74/75 step the icon. Charging at 10 % still gives the
    // bolt icon and green.
    const Case cases[] = {
        {battery(10, true), "battery.100percent.bolt", paletteGreen(), paletteGreen(), "Charging"},
        {battery(19, false), "battery.25percent", paletteRed(), paletteRed(), "On Battery"},
        {battery(20, false), "battery.25percent", paletteGreen(), palettePrimary(), "On Battery"},
        {battery(24, false), "battery.25percent", paletteGreen(), palettePrimary(), "On Battery"},
        {battery(25, false), "battery.50percent", paletteGreen(), palettePrimary(), "On Battery"},
        {battery(74, false), "battery.75percent", paletteGreen(), palettePrimary(), "On Battery"},
        {battery(75, false), "battery.100percent", paletteGreen(), palettePrimary(), "On Battery"},
        {battery(100, false, true), "battery.100percent", paletteGreen(), paletteGreen(), "Fully Charged"},
        // on mains below full: the source is green whatever the charge, the bar follows the charge
        {pluggedIn(battery(15, false)), "battery.25percent", paletteRed(), paletteGreen(), "Plugged In"},
        {pluggedIn(battery(80, false)), "battery.100percent", paletteGreen(), paletteGreen(), "Plugged In"},
        {pluggedIn(battery(100, false, true)), "battery.100percent", paletteGreen(), paletteGreen(), "Fully Charged"},
    };
    // Streaming the percent names the failing row, since every case shares one loop.
    for (const Case& c : cases) {
        EXPECT_EQ(PowerFigures::batteryIconName(c.b), QLatin1String(c.symbol)) << c.b.percent;
        EXPECT_EQ(PowerFigures::percentColor(c.b), c.bar) << c.b.percent;
        EXPECT_EQ(PowerFigures::statusColor(c.b), c.dot) << c.b.percent;
        EXPECT_EQ(PowerFigures::powerStatusText(c.b), QLatin1String(c.status)) << c.b.percent;
    }
    // The detail line's own small c; charging above 99 % without the flag is the time text's capital C.
    EXPECT_EQ(PowerFigures::statusDetail(battery(100, false, true)), QStringLiteral("Fully charged"));
    EXPECT_EQ(PowerFigures::statusDetail(battery(100, true)), QStringLiteral("Fully Charged"));
    BatterySnapshot left = battery(40, false);
    left.timeRemainingMinutes = 135;
    // 135 minutes is 2 hours and 15 minutes.
    EXPECT_EQ(PowerFigures::statusDetail(left), QStringLiteral("2h 15m"));
}

// 12.5 V × 1.5 A = 18.75 W. The negative current still gives positive power, and wattsText rounds
// it to "18.8 W".
TEST(PowerFigures, WattsNeedVoltageAndCurrentAndShowAsMagnitudes)
{
    BatterySnapshot b;
    b.voltageMV = 12'500;
    b.amperageMa = -1'500;
    EXPECT_DOUBLE_EQ(PowerFigures::powerWatts(b), 18.75);
    EXPECT_EQ(PowerFigures::wattsText(PowerFigures::powerWatts(b)), QStringLiteral("18.8 W"));
    EXPECT_EQ(PowerFigures::voltageText(b.voltageMV), QStringLiteral("12.50 V"));
    EXPECT_EQ(PowerFigures::currentText(b.amperageMa), QStringLiteral("1500 mA"));
    // The most negative int64 prints as its full magnitude, which a plain negation in 64 bits
    // could not hold.
    EXPECT_EQ(PowerFigures::currentText(std::numeric_limits<std::int64_t>::min()), QStringLiteral("9223372036854775808 mA"));
    b.voltageMV = 0;
    // A zero voltage or a zero current each give zero watts rather than a partial figure.
    EXPECT_EQ(PowerFigures::powerWatts(b), 0.0);
    EXPECT_EQ(PowerFigures::voltageText(0), QStringLiteral("0.00 V"));
    b.voltageMV = 12'000;
    b.amperageMa = 0;
    EXPECT_EQ(PowerFigures::powerWatts(b), 0.0);
    EXPECT_EQ(PowerFigures::temperatureText(30.5), QStringLiteral("30.5 \u00B0C"));
}

TEST(PowerTab, WithoutABatteryOnlyOneCardAndNoPlaceholderFigure)
{
    // A rig with no readings is a machine with no battery.
    PowerRig rig;
    PowerTab& tab = rig.open();
    EXPECT_EQ(textOf(tab, "noBatteryText"), QStringLiteral("No battery found"));
    EXPECT_FALSE(tab.healthTrend());
    for (QLabel* label : tab.findChildren<QLabel*>()) {
        // Neither a percent sign nor the "4h 12m" placeholder may appear in any label, hidden ones
        // included.
        EXPECT_FALSE(label->text().contains(QLatin1Char('%'))) << label->text().toStdString();
        EXPECT_FALSE(label->text().contains(QStringLiteral("4h 12m")));
    }
    EXPECT_FALSE(tab.findChild<SparklineView*>());

    // A battery that shows up later replaces the card with the page.
    rig.readings = fixtureBattery("charging").batteries;
    // Refreshing the same provider updates the page already open, with no reopen, so the tab must
    // follow provider updates on its own.
    rig.provider.refresh();
    EXPECT_FALSE(tab.findChild<QWidget*>(QStringLiteral("noBatteryCard")));
    EXPECT_EQ(textOf(tab, "batteryPercent"), QStringLiteral("62%"));
    // The health trend section exists only while there is a battery.
    ASSERT_TRUE(tab.healthTrend());
}

// The only battery pulled while the tab is open: its page, figures and
// all, gives way to the one card, and the Overview's card says the same
// (worked by hand in the fixture's README).
TEST(PowerTab, TheOnlyBatteryPulledLeavesNoFigureBehind)
{
    // The body runs once per language; the trace marks which run failed.
    Dunmorra::Test::inEnglishAndSpanish([](bool inSpanish) {
        SCOPED_TRACE(inSpanish ? "es" : "en");
        // A power_supply folder of links to the fixture's supplies, as sysfs has them.
        QTemporaryDir root;
        const QDir supplies(root.filePath(QStringLiteral("sys/class/power_supply")));
        ASSERT_TRUE(QDir().mkpath(supplies.path()));
        // Links rather than copies, so pulling the battery later is just deleting the BAT0 link,
        // and the fixture itself stays untouched.
        for (const char* supply : {"AC", "BAT0"}) {
            ASSERT_TRUE(QFile::link(Dunmorra::Test::fixturePath(QStringLiteral("power/battery-pulled/sys/class/power_supply/")
                                                                + QLatin1String(supply)),
                                    supplies.filePath(QLatin1String(supply))));
        }
        Dunmorra::Test::ManualClock clock;
        BatteryProvider provider(BatteryProvider::sysfsReader(root.path().toStdString()), clock);
        QTemporaryDir history;
        // Refreshed before the tab and card are built, so both start from a reading.
        provider.refresh();
        PowerTab tab(provider, history.path(), clock);
        OverviewBatteryCard card(provider);
        ASSERT_TRUE(provider.hasBattery());
        EXPECT_EQ(textOf(tab, "batteryPercent"), QStringLiteral("64%"));
        EXPECT_EQ(textOf(tab, "batteryDetail"), QStringLiteral("51m"));
        EXPECT_EQ(textOf(tab, "powerStatus"), inSpanish ? QStringLiteral("Cargando") : QStringLiteral("Charging"));
        EXPECT_EQ(textOf(tab, "currentTile"), QStringLiteral("1694 mA"));
        EXPECT_EQ(textOf(tab, "voltageTile"), QStringLiteral("12.10 V"));
        EXPECT_EQ(textOf(tab, "powerTile"), QStringLiteral("20.5 W"));
        EXPECT_EQ(textOf(tab, "healthValue"), QStringLiteral("90%"));
        EXPECT_EQ(textOf(tab, "cycleCountValue"), QStringLiteral("87"));
        EXPECT_EQ(textOf(card, "batteryValue"), QStringLiteral("64%"));
        EXPECT_EQ(textOf(card, "batteryCaption"), QStringLiteral("51m"));
        EXPECT_TRUE(shows(card, "chargingMark"));

        // Removing the link and advancing the clock by 30 seconds makes the next refresh see the
        // pack gone.
        ASSERT_TRUE(QFile::remove(supplies.filePath(QStringLiteral("BAT0"))));
        clock.advance(30.0);
        provider.refresh();
        Dunmorra::Test::finishBackgroundJobs();
        const QString none = inSpanish ? QStringLiteral("No se encontr\u00f3 ninguna bater\u00eda")
                                       : QStringLiteral("No battery found");
        EXPECT_FALSE(provider.hasBattery());
        // The charge history is dropped along with the battery.
        EXPECT_TRUE(provider.history().isEmpty());
        EXPECT_EQ(textOf(tab, "noBatteryText"), none);
        EXPECT_FALSE(tab.healthTrend());
        EXPECT_FALSE(tab.findChild<SparklineView*>());
        EXPECT_TRUE(shows(card, "batteryNote"));
        EXPECT_EQ(textOf(card, "batteryNote"), none);
        EXPECT_FALSE(shows(card, "batteryValue"));
        EXPECT_FALSE(shows(card, "chargingMark"));
        // No figure of before, nor the placeholder's, on either.
        for (const QWidget* view : {static_cast<const QWidget*>(&tab), static_cast<const QWidget*>(&card)}) {
            for (const QLabel* label : view->findChildren<QLabel*>()) {
                // Hidden labels may keep their old text; only what is visible has to be free of
                // old figures.
                if (!label->isVisibleTo(view))
                    continue;
                for (const char* figure : {"%", "51m", "mA", "4h 12m"})
                    EXPECT_FALSE(label->text().contains(QLatin1String(figure))) << label->text().toStdString();
            }
        }

        // Put back, it reads afresh.
        ASSERT_TRUE(QFile::link(Dunmorra::Test::fixturePath(QStringLiteral("power/battery-pulled/sys/class/power_supply/BAT0")),
                                supplies.filePath(QStringLiteral("BAT0"))));
        provider.refresh();
        Dunmorra::Test::finishBackgroundJobs();
        EXPECT_FALSE(tab.findChild<QWidget*>(QStringLiteral("noBatteryCard")));
        EXPECT_EQ(textOf(tab, "batteryPercent"), QStringLiteral("64%"));
        // The history starts over from the single reading taken after the pack came back.
        EXPECT_EQ(provider.history().size(), 1);
        EXPECT_EQ(textOf(card, "batteryValue"), QStringLiteral("64%"));
    });
}

TEST(PowerTab, ChargingLaptopShowsEveryCard)
{
    PowerRig rig(fixtureBattery("charging"));
    PowerTab& tab = rig.open();
    EXPECT_EQ(tab.findChild<SymbolView*>(QStringLiteral("batterySymbol"))->symbol(), QStringLiteral("battery.100percent.bolt"));
    EXPECT_EQ(textOf(tab, "batteryPercent"), QStringLiteral("62%"));
    auto* bar = tab.findChild<ThinBar*>(QStringLiteral("batteryBar"));
    // 62 % fills the bar to 0.62.
    EXPECT_DOUBLE_EQ(bar->fraction(), 0.62);
    EXPECT_EQ(bar->color(), paletteGreen());
    EXPECT_EQ(textOf(tab, "batteryDetail"), QStringLiteral("1h 35m"));
    EXPECT_EQ(tab.findChild<StatusDot*>(QStringLiteral("statusDot"))->color(), paletteGreen());
    EXPECT_EQ(textOf(tab, "powerStatus"), QStringLiteral("Charging"));
    EXPECT_TRUE(shows(tab, "powerRow"));
    EXPECT_EQ(textOf(tab, "powerLabel"), QStringLiteral("Charging"));
    EXPECT_EQ(textOf(tab, "powerValue"), QStringLiteral("18.0 W"));
    EXPECT_TRUE(shows(tab, "temperatureRow"));
    EXPECT_EQ(textOf(tab, "temperatureValue"), QStringLiteral("30.5 \u00B0C"));

    EXPECT_EQ(textOf(tab, "voltageTile"), QStringLiteral("12.00 V"));
    EXPECT_EQ(textOf(tab, "currentTile"), QStringLiteral("1500 mA"));
    EXPECT_EQ(textOf(tab, "powerTile"), QStringLiteral("18.0 W"));
    EXPECT_TRUE(shows(tab, "tile:temperatureTile"));
    auto* electrical = tab.findChild<QWidget*>(QStringLiteral("electricalCard"));
    int shownDividers = 0;
    for (auto* d : electrical->findChildren<Divider*>())
        shownDividers += d->isVisibleTo(&tab) ? 1 : 0;
    // Three dividers show here, against two in the discharging fixture that has no temperature.
    EXPECT_EQ(shownDividers, 3);

    EXPECT_EQ(textOf(tab, "conditionValue"), QStringLiteral("Good"));
    EXPECT_EQ(textOf(tab, "healthValue"), QStringLiteral("90%"));
    EXPECT_EQ(textOf(tab, "cycleCountValue"), QStringLiteral("120"));
    EXPECT_EQ(textOf(tab, "currentCapacityValue"), QStringLiteral("3100 mAh"));
    EXPECT_EQ(textOf(tab, "designCapacityValue"), QStringLiteral("5000 mAh"));

    QStringList titles;
    for (auto* title : tab.findChildren<QLabel*>(QStringLiteral("sectionTitle")))
        titles << title->text();
    // Titles are collected in child order, so this also checks the order of the sections.
    EXPECT_EQ(titles, (QStringList{"Electrical", "Battery Health", "Health trend (7 days)"}));
}

TEST(PowerTab, DischargingWithoutTemperatureAndFullAtRest)
{
    PowerRig rig(fixtureBattery("discharging"));
    PowerTab& tab = rig.open();
    EXPECT_EQ(textOf(tab, "powerStatus"), QStringLiteral("On Battery"));
    EXPECT_EQ(textOf(tab, "powerLabel"), QStringLiteral("Draw"));
    EXPECT_FALSE(shows(tab, "temperatureRow"));
    EXPECT_FALSE(shows(tab, "tile:temperatureTile"));
    int shownDividers = 0;
    for (auto* d : tab.findChild<QWidget*>(QStringLiteral("electricalCard"))->findChildren<Divider*>())
        shownDividers += d->isVisibleTo(&tab) ? 1 : 0;
    EXPECT_EQ(shownDividers, 2);

    PowerRig full(fixtureBattery("full"));
    // A second rig with its own provider and folder, so the two pages share no state.
    PowerTab& rest = full.open();
    EXPECT_EQ(textOf(rest, "powerStatus"), QStringLiteral("Fully Charged"));
    EXPECT_EQ(textOf(rest, "batteryDetail"), QStringLiteral("Fully charged"));
    EXPECT_EQ(rest.findChild<StatusDot*>(QStringLiteral("statusDot"))->color(), paletteGreen());
    EXPECT_FALSE(shows(rest, "powerRow"));   // no current at rest
    // The tile still shows the zero figure while the row above is hidden.
    EXPECT_EQ(textOf(rest, "powerTile"), QStringLiteral("0.0 W"));
}

// Fixture machines as the page shows them in English and in Spanish, the
// figures worked out by hand from the fixture's files (µWh, µAh, µW, µA, µV;
// the newer fixtures carry the working in a README).
TEST(PowerTab, FixtureMachinesShowTheirFiguresAsWorkedOutByHand)
{
    struct Texts { const char* detail, *status; };
    struct Case {
        const char* machine;
        const char* percent;
        Texts english, spanish;
        QColor dot;
        const char* voltage, *current, *power;
        bool powerRow;
    };
    const Texts pluggedIn{"Not Charging", "Plugged In"};
    const Texts enchufado{"Sin cargar", "Enchufado"};
    // Each row gives the texts in both languages, because status and detail are translated while
    // the numbers are not.
    const Case cases[] = {
        // On mains, held at 80 % (40 of 50 Wh) with no rate: plugged in, not charging.
        {"plugged-not-charging", "80%", pluggedIn, enchufado, paletteGreen(), "12.60 V", "0 mA", "0.0 W", false},
        // The same battery on a USB-C power-delivery adapter, the only one there is.
        {"usb-c-adapter", "80%", pluggedIn, enchufado, paletteGreen(), "12.60 V", "0 mA", "0.0 W", false},
        // Its supply in programmable mode (online 2) is as much the adapter.
        {"usb-c-pps", "80%", pluggedIn, enchufado, paletteGreen(), "12.60 V", "0 mA", "0.0 W", false},
        // A plain USB port and a peripheral's charger are no adapter: on battery.
        {"usb-not-adapter", "80%", {"Calculating\u2026", "On Battery"}, {"Calculando\u2026", "Con bater\u00eda"},
         palettePrimary(), "12.60 V", "0 mA", "0.0 W", false},
        // 0.8 A × 12.0 V + 0.4 A × 11.0 V = 9.6 + 4.4 = 14.0 W, at BAT0's 12.0 V
        // 1166 mA (12.000 V × 1.166 A = 13.99 W); 42.0 Wh of 70.0: 60 %, 3 h left.
        {"pack-charge-voltages", "60%", {"3h 0m", "On Battery"}, {"3h 0m", "Con bater\u00eda"}, palettePrimary(),
         "12.00 V", "1166 mA", "14.0 W", true},
        // 2.0 Ah at 1.0 A through 12.0 V (24 Wh at 12 W) beside 22 Wh at 11 W:
        // 46 Wh at 23 W, 2h 0m; 23 W at 12.0 V is 1916 mA (22.99 W).
        {"pack-charge-and-energy", "50%", {"2h 0m", "On Battery"}, {"2h 0m", "Con bater\u00eda"}, palettePrimary(),
         "12.00 V", "1916 mA", "23.0 W", true},
        // The working battery has no present voltage: its design 11.0 V carries
        // amount, rate and the pack's figures. 11 + 11 = 22 W; 22 W / 11.0 V =
        // 2000 mA; 11.00 V × 2000 mA = 22.0 W; 44 of 88 Wh, 2h 0m.
        {"pack-no-present-voltage", "50%", {"2h 0m", "On Battery"}, {"2h 0m", "Con bater\u00eda"}, palettePrimary(),
         "11.00 V", "2000 mA", "22.0 W", true},
    };
    // The loop runs inside the language switch, so each machine is checked twice.
    Dunmorra::Test::inEnglishAndSpanish([&](bool inSpanish) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.machine) + (inSpanish ? " (es)" : " (en)"));
            const Texts& texts = inSpanish ? c.spanish : c.english;
            // A fresh rig per machine keeps one fixture's provider and history out of the next.
            PowerRig rig(fixtureBattery(c.machine));
            PowerTab& tab = rig.open();
            EXPECT_EQ(textOf(tab, "batteryPercent"), QLatin1String(c.percent));
            EXPECT_EQ(textOf(tab, "batteryDetail"), QString::fromUtf8(texts.detail));
            EXPECT_EQ(textOf(tab, "powerStatus"), QString::fromUtf8(texts.status));
            EXPECT_EQ(tab.findChild<StatusDot*>(QStringLiteral("statusDot"))->color(), c.dot);
            EXPECT_EQ(textOf(tab, "voltageTile"), QLatin1String(c.voltage));
            EXPECT_EQ(textOf(tab, "currentTile"), QLatin1String(c.current));
            EXPECT_EQ(textOf(tab, "powerTile"), QLatin1String(c.power));
            EXPECT_EQ(shows(tab, "powerRow"), c.powerRow);
            // The label and value are checked only where the row is shown, because a hidden row's
            // text is not asserted.
            if (c.powerRow) {
                EXPECT_EQ(textOf(tab, "powerLabel"), inSpanish ? QStringLiteral("Consumo") : QStringLiteral("Draw"));
                EXPECT_EQ(textOf(tab, "powerValue"), QLatin1String(c.power));
            }
        }
    });
}

TEST(PowerTab, CapacityRowsAndTheirDividerFollowTheReadings)
{
    Platform::BatteryReading r = withHealth(90);
    // With no present charge, the current-capacity row hides while design capacity stays.
    r.chargeNow = 0;
    PowerRig rig(r);
    PowerTab& tab = rig.open();
    EXPECT_FALSE(shows(tab, "currentCapacityRow"));
    EXPECT_TRUE(shows(tab, "designCapacityRow"));
    auto* card = tab.findChild<QWidget*>(QStringLiteral("healthCard"));
    int shownDividers = 0;
    for (auto* d : card->findChildren<Divider*>())
        shownDividers += d->isVisibleTo(&tab) ? 1 : 0;
    EXPECT_EQ(shownDividers, 3);   // Design Capacity sits right under the Cycle Count divider

    // A zero design and an empty full charge leave nothing to show, so both capacity rows hide
    // after the refresh.
    rig.readings.front().chargeFullDesign = 0;
    rig.readings.front().chargeFull.reset();
    rig.provider.refresh();
    EXPECT_FALSE(shows(tab, "designCapacityRow"));
    EXPECT_FALSE(shows(tab, "currentCapacityRow"));
}

TEST(PowerTab, ChargeHistoryKeepsTheLastSixtyReadings)
{
    PowerRig rig(withHealth(90));
    PowerTab& tab = rig.open();
    auto* chart = tab.findChild<SparklineView*>(QStringLiteral("chargeSparkline"));
    ASSERT_TRUE(chart);
    // Capacity 50 shows as the fraction 0.5 on a fixed 0–1 scale.
    EXPECT_EQ(chart->values(), (std::vector<double>{0.5}));   // one reading: nothing drawn
    EXPECT_FALSE(chart->autoScale());
    EXPECT_EQ(chart->accessibleName(), QStringLiteral("Metric trend"));
    EXPECT_TRUE(shows(tab, "chargeHistory"));
    // The first reading plus 70 more make 71 in all. Keeping 60 drops the opening 0.5 and
    // capacities 0–9, leaving 0.10 through 0.69.
    for (int i = 0; i < 70; ++i) {
        rig.readings.front().capacity = i;
        rig.clock.advance(30);
        rig.provider.refresh();
    }
    ASSERT_EQ(chart->values().size(), 60u);
    EXPECT_DOUBLE_EQ(chart->values().front(), 0.10);
    EXPECT_DOUBLE_EQ(chart->values().back(), 0.69);
}

TEST(PowerTab, HealthTrendReadsThePastSixDaysAndTodaysLiveValue)
{
    struct Case {
        std::vector<std::pair<int, std::int64_t>> days;   // days ago, recorded health
        std::int64_t live;
        bool shown, stable;
        const char* text;      // stable: "Stable at …"; changing: first and last value
        const char* last;
    };
    // Recorded 90 against a live 91 reads as stable at the recorded value, while 92 reads as a
    // change from 90 to 92. A today file is ignored, and all-zero health on every day hides the
    // section.
    const Case cases[] = {
        {{}, 92, true, true, "Stable at 92%", ""},
        {{{2, 90}}, 91, true, true, "Stable at 90%", ""},
        {{{2, 90}}, 92, true, false, "90%", "92%"},
        {{{2, 90}, {1, 92}}, 92, true, false, "90%", "92%"},
        {{{3, 85}}, 79, true, false, "85%", "79%"},
        {{{3, 85}}, 80, true, false, "85%", "80%"},
        {{{0, 50}}, 92, true, true, "Stable at 92%", ""},   // today's file never counts
        {{{2, 0}, {1, 0}}, 0, false, false, "", ""},
    };
    for (const Case& c : cases) {
        // Day files are written before open(), so the trend's first read finds them.
        PowerRig rig(withHealth(c.live));
        for (const auto& [ago, health] : c.days)
            rig.writeDay(ago, health);
        PowerTab& tab = rig.open();
        const std::string what = std::string(c.text) + " live " + std::to_string(c.live);
        EXPECT_EQ(shows(tab, "healthTrend"), c.shown) << what;
        EXPECT_TRUE(shows(tab, "chargeHistory")) << what;
        if (!c.shown)
            continue;
        EXPECT_EQ(shows(tab, "stableHealth"), c.stable) << what;
        EXPECT_EQ(shows(tab, "changingHealth"), !c.stable) << what;
        if (c.stable) {
            EXPECT_EQ(textOf(tab, "stableText"), QLatin1String(c.text)) << what;
            continue;
        }
        EXPECT_EQ(textOf(tab, "firstHealth"), QLatin1String(c.text)) << what;
        EXPECT_EQ(textOf(tab, "lastHealth"), QLatin1String(c.last)) << what;
        auto* last = tab.findChild<TextLabel*>(QStringLiteral("lastHealth"));
        const QColor lastColor = last->palette().color(QPalette::WindowText);
        // The last value turns red at 79 or below and keeps the secondary colour at 80; the 85→79
        // and 85→80 rows sit on that boundary.
        EXPECT_EQ(lastColor, c.live <= 79 ? paletteRed() : secondaryText()) << what;
        auto* chart = tab.findChild<SparklineView*>(QStringLiteral("healthSparkline"));
        EXPECT_TRUE(chart->autoScale());
        EXPECT_EQ(chart->color(), SystemColors::green());
        EXPECT_EQ(chart->accessibleName(), QStringLiteral("Battery health over the past 7 days"));
        // The chart's last point is the live health as a fraction, such as 0.92 for 92.
        EXPECT_DOUBLE_EQ(chart->values().back(), static_cast<double>(c.live) / 100.0) << what;
    }
}

TEST(PowerTab, HealthTrendSkipsUnusableDaysAndReadsOnlyWhenTheDayChanges)
{
    PowerRig rig(withHealth(88));
    for (int ago = 6; ago >= 1; --ago)
        rig.writeDay(ago, 96 - ago);   // 90 … 95
    // Day 4 (92) is removed, day 3 (93) is overwritten with truncated JSON, and day 2 (94) becomes
    // zero. That leaves 90, 91 and 95 from the files plus the live 88.
    QFile::remove(DayFile::path(rig.today().addDays(-4), rig.history.path()));
    QFile corrupt(DayFile::path(rig.today().addDays(-3), rig.history.path()));
    ASSERT_TRUE(corrupt.open(QIODevice::WriteOnly | QIODevice::Truncate));
    corrupt.write("{\"date\": 1");
    corrupt.close();
    rig.writeDay(2, 0);

    rig.open();
    EXPECT_EQ(rig.trend().series(), (std::vector<std::int64_t>{90, 91, 95, 88}));
    // One read so far, the one the tab started when it opened.
    EXPECT_EQ(rig.trend().readsStarted(), 1);

    // Refreshes of the same day take the live value without touching the files.
    for (int i = 0; i < 5; ++i) {
        rig.clock.advance(30);
        rig.provider.refresh();
    }
    Dunmorra::Test::finishBackgroundJobs();
    // Five same-day refreshes start no new read.
    EXPECT_EQ(rig.trend().readsStarted(), 1);

    // A new day: the window moves one day on, and yesterday's file joins it.
    rig.writeDay(0, 87);   // today's file, about to become yesterday's
    // After one day, the 90 file is seven days back and leaves the window. The former today file
    // (87) becomes yesterday, and the unusable days stay skipped.
    rig.clock.advance(86'400);
    rig.provider.refresh();
    Dunmorra::Test::finishBackgroundJobs();
    EXPECT_EQ(rig.trend().readsStarted(), 2);
    // The trend records the day its read covers, which now matches the moved clock.
    EXPECT_EQ(rig.trend().readDay(), rig.today());
    EXPECT_EQ(rig.trend().series(), (std::vector<std::int64_t>{91, 95, 87, 88}));
}
