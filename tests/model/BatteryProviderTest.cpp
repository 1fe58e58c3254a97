#include "model/BatteryProvider.h"

#include "support/ManualClock.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Dunmorra;
namespace support = Dunmorra::Test;

namespace {

BatteryProvider::Reader fixture(const char* name)
{
    return BatteryProvider::sysfsReader(support::fixturePath(QStringLiteral("power/%1").arg(name)).toStdString());
}

} // namespace

TEST(BatteryProvider, ReadsTheSystemBattery)
{
    struct Case { const char* fixture; BatterySnapshot expected; const char* text; };
    const Case cases[] = {
        {"charging", {62, true, false, 95, 120, 90, BatteryCondition::good, 12'000, 1'500, 3'100, 5'000, 30.5, true}, "1h 35m"},
        // energy units converted through the design voltage; power over voltage gives the current;
        // the absent BAT0 slot is passed over
        {"discharging", {61, false, false, 120, 0, 78, BatteryCondition::fair, 12'500, -960, 2'162, 4'504, std::nullopt}, "2h 0m"},
        {"full", {100, false, true, std::nullopt, 0, 82, BatteryCondition::good, 12'600, 0, 4'100, 5'000, std::nullopt, true}, "Fully Charged"},
        // Held at a charge limit on mains: 40 of 50 Wh is 80 %, no rate, so
        // no estimate; plugged in, "Not Charging". mAh through the design
        // 11.4 V: 40/11.4 = 3508, 52/11.4 = 4561; health 50/52 = 96 %.
        {"plugged-not-charging", {80, false, false, std::nullopt, 210, 96, BatteryCondition::good, 12'600, 0, 3'508, 4'561, 30.1, true}, "Not Charging"},
        // Two batteries read as one: BAT0 idle at 100 %, BAT1 discharging at 40 %. Energy and
        // rates summed; wear, warmth and voltage from the one at work; mAh each through its own
        // design voltage.
        {"two-batteries", {54, false, false, 322, 85, 96, BatteryCondition::good, 11'000, -863, 4'610, 8'771, 29.6}, "5h 22m"},
        // One charging, one idle, both counting charge: charging, and the time to fill both.
        {"two-charging", {71, true, false, 75, 12, 83, BatteryCondition::good, 12'400, 1'600, 5'000, 8'400, std::nullopt, true}, "1h 15m"},
        // Both count charge at their own voltages: BAT0 0.8 A × 12.0 V = 9.6 W,
        // BAT1 0.4 A × 11.0 V = 4.4 W, 14.0 W together; at BAT0's 12.0 V that
        // is 1166 mA (not the summed 1200 mA, which reads 14.4 W). 2.4 Ah ×
        // 12 + 1.2 Ah × 11 = 42.0 Wh of 48 + 22 = 70.0 Wh: 60 %, 42/14 = 3 h;
        // health 70 / (4.4 × 12 + 2.2 × 11 = 77.0) = 90 %.
        {"pack-charge-voltages", {60, false, false, 180, 40, 90, BatteryCondition::good, 12'000, -1'166, 3'600, 6'600, std::nullopt}, "3h 0m"},
        // One counts charge, one energy, each with 2 h left: 2.0 Ah and 1.0 A
        // both through BAT0's present 12.0 V (24 Wh at 12 W), beside 22 Wh at
        // 11 W: 46 Wh at 23 W is 2h 0m (the design 11.0 V for the amount alone
        // gave 1h 54m). 23 W at 12.0 V = 1916 mA. 46 of 48 + 44 Wh = 50 %;
        // health 92 / (48 + 48) = 95 %; mAh 2000 + 22/11.5 = 3913, 4000 + 48/11.5 = 8173.
        {"pack-charge-and-energy", {50, false, false, 120, 150, 95, BatteryCondition::good, 12'000, -1'916, 3'913, 8'173, std::nullopt}, "2h 0m"},
        // The only adapter is a USB-C port with power delivery: plugged in,
        // as on mains (see the fixture's README).
        {"usb-c-adapter", {80, false, false, std::nullopt, 210, 96, BatteryCondition::good, 12'600, 0, 3'508, 4'561, 30.1, true}, "Not Charging"},
        // BAT0 has no present voltage: its design 11.0 V carries its amount,
        // its rate and the pack's voltage, so 11.00 V × 2000 mA = the 22 W
        // summed (see the fixture's README).
        {"pack-no-present-voltage", {50, false, false, 120, 88, 100, BatteryCondition::good, 11'000, -2'000, 4'000, 8'000, std::nullopt}, "2h 0m"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        support::ManualClock clock;
        BatteryProvider provider(fixture(c.fixture), clock);
        QSignalSpy found(&provider, &BatteryProvider::hasBatteryChanged);
        provider.start(std::chrono::hours(1));
        EXPECT_TRUE(provider.hasBattery());
        EXPECT_EQ(found.count(), 1);
        EXPECT_EQ(provider.current(), c.expected);
        EXPECT_EQ(provider.current().timeRemainingText(), QString::fromUtf8(c.text));
        EXPECT_EQ(provider.history().size(), 1);
        provider.refresh();
        EXPECT_EQ(found.count(), 1);
    }
}

TEST(BatteryProvider, WithoutASystemBatteryNothingIsPublished)
{
    for (const char* name : {"device-only", "none"}) {
        SCOPED_TRACE(name);
        BatteryProvider provider(fixture(name));
        provider.start(std::chrono::hours(1));
        provider.refresh();
        EXPECT_FALSE(provider.hasBattery());
        EXPECT_EQ(provider.current(), BatterySnapshot::initial());
        EXPECT_TRUE(provider.history().isEmpty());
    }
}

// A power_supply folder of links to a fixture's supplies, as sysfs has them,
// from which a test pulls batteries.
namespace {
class SupplyLinks {
public:
    SupplyLinks(const char* machine, std::initializer_list<const char*> supplies)
        : m_machine(machine)
    {
        QDir().mkpath(folder());
        for (const char* supply : supplies)
            plug(supply);
    }
    std::string root() const { return m_root.path().toStdString(); }
    QString folder() const { return m_root.filePath(QStringLiteral("sys/class/power_supply")); }
    void plug(const char* supply)
    {
        EXPECT_TRUE(QFile::link(support::fixturePath(QStringLiteral("power/%1/sys/class/power_supply/%2").arg(m_machine, supply)),
                                folder() + QLatin1Char('/') + QLatin1String(supply)));
    }
    void pull(const char* supply) { EXPECT_TRUE(QFile::remove(folder() + QLatin1Char('/') + QLatin1String(supply))); }

private:
    QTemporaryDir m_root;
    QString m_machine;
};
} // namespace

TEST(BatteryProvider, APulledBatteryReadsAsGone)
{
    // The only one: no battery, and nothing of its readings kept.
    SupplyLinks only("battery-pulled", {"AC", "BAT0"});
    support::ManualClock clock;
    BatteryProvider provider(BatteryProvider::sysfsReader(only.root()), clock);
    provider.refresh();
    ASSERT_TRUE(provider.hasBattery());
    EXPECT_EQ(provider.current().percent, 64);
    EXPECT_EQ(provider.current().timeRemainingMinutes, 51);
    EXPECT_EQ(provider.current().amperageMa, 1694);
    QSignalSpy gone(&provider, &BatteryProvider::hasBatteryChanged);
    only.pull("BAT0");
    clock.advance(30.0);
    provider.refresh();
    EXPECT_FALSE(provider.hasBattery());
    EXPECT_EQ(gone.count(), 1);
    EXPECT_EQ(provider.current(), BatterySnapshot::initial());
    EXPECT_TRUE(provider.history().isEmpty());
    provider.refresh();
    EXPECT_EQ(gone.count(), 1);

    // One of two: the other reads alone (BAT0 of the pair: 23 of 23 Wh, at rest).
    SupplyLinks pair("two-batteries", {"AC", "BAT0", "BAT1"});
    BatteryProvider both(BatteryProvider::sysfsReader(pair.root()), clock);
    both.refresh();
    EXPECT_EQ(both.current().percent, 54);
    pair.pull("BAT1");
    both.refresh();
    EXPECT_TRUE(both.hasBattery());
    EXPECT_EQ(both.current().percent, 100);
    EXPECT_EQ(both.current().cycleCount, 310);
    EXPECT_EQ(both.history().size(), 2);
}

TEST(BatteryProvider, HealthAndConditionFromFullOverDesignCapacity)
{
    struct Case { std::optional<std::int64_t> full, design; std::int64_t health; BatteryCondition condition; };
    const Case cases[] = {
        {41'000'000, 50'000'000, 82, BatteryCondition::good},
        {39'000'000, 50'000'000, 78, BatteryCondition::fair},
        {24'000'000, 50'000'000, 48, BatteryCondition::poor},
        {52'000'000, 50'000'000, 100, BatteryCondition::good},
        {40'000'000, 50'000'000, 80, BatteryCondition::good},
        {25'000'000, 50'000'000, 50, BatteryCondition::fair},
        {41'000'000, 0, 100, BatteryCondition::good},
        {std::nullopt, 50'000'000, 100, BatteryCondition::good},
    };
    for (const auto& c : cases) {
        Platform::BatteryReading r;
        r.energyFull = c.full;
        r.energyFullDesign = c.design;
        const auto s = BatteryProvider::snapshotFrom(r);
        EXPECT_EQ(s.healthPercent, c.health) << c.full.value_or(-1);
        EXPECT_EQ(s.condition, c.condition) << c.full.value_or(-1);
    }
}

TEST(BatteryProvider, TimeRemainingFromTheDriverOrEstimated)
{
    struct Case {
        const char* status;
        std::optional<std::int64_t> timeToEmpty, energyNow, powerNow, chargeNow, currentNow;
        std::optional<std::int64_t> minutes;
    };
    const Case cases[] = {
        {"Discharging", 0, 30'000'000, 0, {}, {}, std::nullopt},     // no rate: "Calculating…"
        {"Discharging", 2'700, 30'000'000, 10'000'000, {}, {}, 45},  // the driver's estimate wins
        {"Discharging", {}, {}, {}, 2'000'000, -1'000'000, 120},     // charge over a negative-signed current
        {"Not charging", 2'700, 30'000'000, 10'000'000, {}, {}, std::nullopt},
        {"Discharging", {}, 10'000, 12'000'000, {}, {}, std::nullopt}, // below a minute
        // a rate too small to measure gives no estimate, not "1500000h 0m"
        {"Discharging", {}, 30'000'000, 1, {}, {}, std::nullopt},
        {"Discharging", {}, 24'000'000, 1'000'000, {}, {}, 24 * 60},
        {"Discharging", {}, 24'020'000, 1'000'000, {}, {}, std::nullopt},
        {"Discharging", 90'000, 30'000'000, 10'000'000, {}, {}, std::nullopt}, // the driver's, above a day
    };
    for (const auto& c : cases) {
        Platform::BatteryReading r;
        r.status = c.status;
        r.timeToEmptyNow = c.timeToEmpty;
        r.energyNow = c.energyNow;
        r.powerNow = c.powerNow;
        r.chargeNow = c.chargeNow;
        r.currentNow = c.currentNow;
        EXPECT_EQ(BatteryProvider::snapshotFrom(r).timeRemainingMinutes, c.minutes) << c.status;
    }
}

TEST(BatteryProvider, EnergyCapacitiesConvertThroughThePresentVoltageWithoutADesignOne)
{
    Platform::BatteryReading r;
    r.status = "Discharging";
    r.energyNow = 44'400'000;
    r.energyFullDesign = 55'500'000;
    r.voltageNow = 11'100'000;
    auto s = BatteryProvider::snapshotFrom(r);
    EXPECT_EQ(s.currentCapacityMah, 4'000);
    EXPECT_EQ(s.designCapacityMah, 5'000);
    r.voltageMinDesign = 11'400'000;
    s = BatteryProvider::snapshotFrom(r);
    EXPECT_EQ(s.currentCapacityMah, 3'894);
    EXPECT_EQ(s.designCapacityMah, 4'868);
}

TEST(BatteryProvider, SeveralBatteriesCombine)
{
    const auto battery = [](const char* status, std::int64_t capacity) {
        Platform::BatteryReading r;
        r.status = status;
        r.capacity = capacity;
        return r;
    };
    struct Case { std::vector<Platform::BatteryReading> readings; bool charging, full; std::int64_t percent; };
    const Case cases[] = {
        {{battery("Discharging", 30), battery("Charging", 90)}, true, false, 60},
        {{battery("Full", 100), battery("Not charging", 96)}, false, false, 98},
        {{battery("Full", 100), battery("Full", 100)}, false, true, 100},
    };
    for (const auto& c : cases) {
        const auto s = BatteryProvider::snapshotFrom(c.readings);
        EXPECT_EQ(s.isCharging, c.charging) << c.percent;
        EXPECT_EQ(s.isFullyCharged, c.full) << c.percent;
        EXPECT_EQ(s.percent, c.percent); // without amounts, the mean of their percents
    }

    // One counts charge, the other energy: summed in energy, the charge
    // through its battery's own voltage, here the design one for want of a
    // present one (20 Wh of 40, and 10 of 20).
    Platform::BatteryReading charge = battery("Discharging", 50);
    charge.chargeNow = 2'000'000;
    charge.chargeFull = 4'000'000;
    charge.voltageMinDesign = 10'000'000;
    Platform::BatteryReading energy = battery("Not charging", 50);
    energy.energyNow = 10'000'000;
    energy.energyFull = 20'000'000;
    energy.capacity = 40; // the driver's own percent rounds differently
    EXPECT_EQ(BatteryProvider::snapshotFrom({charge, energy}).percent, 50);
    charge.voltageMinDesign.reset();
    EXPECT_EQ(BatteryProvider::snapshotFrom({charge, energy}).percent, 45);
}

// A battery that lacks a figure leaves it out of the pack's, never adds it
// as 0: a missing percent, an idle battery's missing rate.
TEST(BatteryProvider, APackLeavesOutWhatABatteryDoesNotReport)
{
    Platform::BatteryReading unread;
    unread.status = "Unknown";
    Platform::BatteryReading read;
    read.status = "Discharging";
    read.capacity = 60;
    EXPECT_EQ(BatteryProvider::snapshotFrom({unread, read}).percent, 60) << "not (0 + 60) / 2";

    // BAT0 full and idle with no power_now at all; BAT1 at work: 28 Wh at
    // 9.5 W. 23 + 28 = 51 Wh at 9.5 W is 5h 22m; 9.5 W at 11.0 V is 863 mA.
    Platform::BatteryReading idle;
    idle.status = "Not charging";
    idle.energyNow = idle.energyFull = 23'000'000;
    idle.voltageNow = 12'900'000;
    Platform::BatteryReading working;
    working.status = "Discharging";
    working.energyNow = 28'000'000;
    working.energyFull = 70'000'000;
    working.powerNow = 9'500'000;
    working.voltageNow = 11'000'000;
    const auto pack = BatteryProvider::snapshotFrom({idle, working});
    EXPECT_EQ(pack.timeRemainingMinutes, 322);
    EXPECT_EQ(pack.amperageMa, -863);
    EXPECT_EQ(pack.voltageMV, 11'000);
}

// Plugged in while the battery rests below full: the time text says so in
// place of an estimate that will never come; on battery or while charging
// the usual texts stand.
TEST(BatteryProvider, MainsAdapterMarksTheBatteryPluggedIn)
{
    Platform::BatteryReading held;
    held.status = "Not charging";
    held.capacity = 80;
    struct Case { std::optional<bool> mains; bool pluggedIn; const char* text; };
    const Case cases[] = {
        {true, true, "Not Charging"},
        {false, false, "Calculating\u2026"},
        {std::nullopt, false, "Calculating\u2026"},   // a machine without a mains adapter
    };
    for (const auto& c : cases) {
        const auto s = BatteryProvider::snapshotFrom(Platform::PowerState({held}, c.mains));
        EXPECT_EQ(s.isPluggedIn, c.pluggedIn) << c.text;
        EXPECT_EQ(s.timeRemainingText(), QString::fromUtf8(c.text));
    }
}

TEST(BatteryProvider, TimeRemainingText)
{
    struct Case { bool full, charging; std::int64_t percent; std::optional<std::int64_t> minutes; const char* text; bool pluggedIn = false; };
    const Case cases[] = {
        {true, false, 80, 30, "Fully Charged"},
        {false, true, 100, 30, "Fully Charged"},
        {false, true, 99, 45, "45m"},
        {false, false, 50, 252, "4h 12m"},
        {false, false, 50, 120, "2h 0m"},
        {false, false, 50, std::nullopt, "Calculating\u2026"},
        {false, false, 80, std::nullopt, "Not Charging", true},
        {false, false, 80, 150, "2h 30m", true},     // drawing from the battery on mains: the estimate stands
        {false, true, 60, std::nullopt, "Calculating\u2026", true},
        {true, false, 100, std::nullopt, "Fully Charged", true},
    };
    for (const auto& c : cases) {
        BatterySnapshot s;
        s.isFullyCharged = c.full;
        s.isCharging = c.charging;
        s.isPluggedIn = c.pluggedIn;
        s.percent = c.percent;
        s.timeRemainingMinutes = c.minutes;
        EXPECT_EQ(s.timeRemainingText(), QString::fromUtf8(c.text));
    }
    EXPECT_EQ(conditionLabel(BatteryCondition::fair), QStringLiteral("Fair"));
}

TEST(BatteryProvider, SmokeOnThisMachine)
{
    BatteryProvider provider(BatteryProvider::sysfsReader("/"));
    provider.refresh();
    if (!provider.hasBattery()) {
        EXPECT_TRUE(provider.history().isEmpty());
        return;
    }
    EXPECT_GE(provider.current().percent, 0);
    EXPECT_LE(provider.current().percent, 100);
    EXPECT_LE(provider.current().healthPercent, 100);
}
