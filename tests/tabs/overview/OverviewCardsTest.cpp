/*
 * Exercises the overview cards through an OverviewRig, which stands in for the data providers and
 * the day store. Recorded days are written with writeDay, then picked with
 * days.shiftSelectedDate(-1) and awaited with settled() before any label is read. Live cards are
 * driven by setting rig fields and then calling the matching provider's sample or refresh. Labels
 * are found by object name through textOf, shown and symbolOf. The last test counts layout
 * requests across the whole application during one sample whose values do not change.
 */
#include "tabs/overview/OverviewTab.h"

#include "OverviewTestRig.h"
#include "components/DonutRing.h"
#include "components/DualSparklineView.h"
#include "components/FittingPair.h"
#include "components/Palette.h"
#include "components/SparklineView.h"
#include "components/Symbols.h"
#include "components/ThinBar.h"
#include "tabs/overview/OverviewAudioCard.h"
#include "tabs/overview/OverviewMemoryCard.h"
#include "tabs/overview/OverviewNetworkCard.h"
#include "tabs/overview/OverviewTopProcesses.h"

#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Dunmorra;
using Dunmorra::Test::kGiB;
using Dunmorra::Test::OverviewRig;
using Dunmorra::Test::shown;
using Dunmorra::Test::textOf;

namespace {

// Two recorded hours with the figures the card texts are checked against.
DailySummary recordedDay(QDate day)
{
    // The expected figures treat the first value of each hour's aggregate as a sum over the second
    // value as a count: cpu 90/3 = 30 and 137.4/3 = 45.8 average to 227.4/6 = 37.9, and memory
    // (24+30)/6 = 9.0.
    DailySummary s = DailySummary::emptyFor(day);
    HourBucket nine = HourBucket::forHour(9);
    nine.cpu = {90, 3, 40, 0};
    nine.memoryGB = {24, 3, 9, 0};
    // The battery sums 285/3 = 95 and 238.8/3 = 79.6 become "Started 95%" and "Ended 79%", so the
    // caption takes the first and last hour's averages, truncated.
    nine.batteryPercent = {285, 3, 96, 0};
    nine.diskReadBytes = 1536.7;
    nine.diskWriteBytes = 3 * 1048576.0;
    HourBucket ten = HourBucket::forHour(10);
    ten.cpu = {137.4, 3, 62.9, 0};
    ten.memoryGB = {30, 3, 11.44, 0};
    ten.batteryPercent = {238.8, 3, 80, 0};
    ten.networkUpBytes = 3145728;
    ten.networkDownBytes = 4194304;
    s.hours = {nine, ten};
    s.networkSSIDs[QStringLiteral("Ethernet")] = {1048576, 2097152};
    // P gives 150/3 = 50.0% CPU and 3 GiB/3 = 1.0 GB. Z has a count of 0, and the test expects
    // 0.0% and 0 KB for it rather than a division by zero.
    s.processes[QStringLiteral("P")] = {QStringLiteral("P"), 150, 3, 3221225472};
    s.processes[QStringLiteral("Z")] = {QStringLiteral("Z"), 12, 0, 999};
    // Whole GiB values make the storage texts exact: 100 GB total and 70/100 = 70% used.
    s.diskTotalBytes = 100 * kGiB;
    s.diskUsedBytes = 70 * kGiB;
    s.diskFreeBytes = 30 * kGiB;
    s.uptimeDays = 1;
    return s;
}

QString symbolOf(const QWidget& root, const char* name)
{
    auto* symbol = root.findChild<SymbolView*>(QLatin1String(name));
    // A missing symbol gives a marker text that names it, so the EXPECT_EQ fails with a readable
    // message instead of dereferencing null.
    return symbol ? symbol->symbol() : QStringLiteral("<missing %1>").arg(QLatin1String(name));
}

} // namespace

TEST(OverviewCards, ARecordedDayShowsItsAggregatesInEveryCard)
{
    OverviewRig rig;
    // The day is stored before the tab opens, so it is read from the store once the date is moved
    // back one day.
    rig.writeDay(rig.daysAgo(1), recordedDay(rig.daysAgo(1)));
    // Charging now, with memory pressure at its worst: neither belongs to the day,
    // but the memory bar takes the pressure of now.
    rig.batteryReading = OverviewRig::batteryAt(50, "Charging");
    rig.battery.refresh();
    // Zero available and free memory sets the live pressure that the memory bar colour is checked
    // against at the end of the memory checks.
    rig.vm.memAvailable = rig.vm.memFree = 0;
    rig.memory.sample();
    OverviewTab& tab = rig.open();
    rig.days.shiftSelectedDate(-1);
    ASSERT_TRUE(rig.settled());

    EXPECT_EQ(textOf(tab, "cpuValue"), QStringLiteral("37%"));   // 37.9, truncated
    EXPECT_EQ(textOf(tab, "cpuCaption"), QString::fromUtf8("Peak 62%  ·  Hourly avg, 24 h"));
    EXPECT_EQ(tab.findChild<SparklineView*>(QStringLiteral("cpuTrend"))->values().size(), 2u);

    EXPECT_EQ(textOf(tab, "memoryValue"), QStringLiteral("9.0"));
    EXPECT_EQ(textOf(tab, "memoryCaption"), QString::fromUtf8("Avg · Peak 11.4 GB"));
    auto* memoryBar = tab.findChild<ThinBar*>(QStringLiteral("memoryBar"));
    // The bar is the day's 9.0 GB average over the rig's 16 GB total, the same total the live
    // caption shows as "of 16 GB".
    EXPECT_DOUBLE_EQ(memoryBar->fraction(), 9.0 / 16.0);
    EXPECT_EQ(memoryBar->color(), OverviewMemoryCard::pressureColor(rig.memory.current().pressure));

    EXPECT_EQ(textOf(tab, "batteryValue"), QStringLiteral("79%"));
    EXPECT_EQ(textOf(tab, "batteryCaption"), QString::fromUtf8("Started 95%  ·  Ended 79%"));
    // The day ended at 79%, so the bar is green, and the live charging state sets no charging mark
    // on a past day.
    EXPECT_EQ(tab.findChild<ThinBar*>(QStringLiteral("batteryBar"))->color(), paletteGreen());
    EXPECT_FALSE(shown(tab.findChild<QWidget*>(QStringLiteral("chargingMark"))));

    EXPECT_EQ(textOf(tab, "storagePercent"), QStringLiteral("70%"));
    EXPECT_EQ(tab.findChild<DonutRing*>(QStringLiteral("storageRing"))->fraction(), 0.7);
    EXPECT_EQ(textOf(tab, "storageTotal"), QStringLiteral("100 GB"));
    EXPECT_EQ(textOf(tab, "storageUsed"), QStringLiteral("70.0 GB"));
    EXPECT_EQ(textOf(tab, "storageFree"), QStringLiteral("30.0 GB"));
    EXPECT_EQ(textOf(tab, "ioTitle"), QStringLiteral("I/O (total)"));
    EXPECT_EQ(textOf(tab, "diskRead"), QStringLiteral("2 KB"));   // 1536.7 -> 1536 bytes
    EXPECT_EQ(textOf(tab, "diskWrite"), QStringLiteral("3 MB"));
    EXPECT_EQ(textOf(tab, "uptimeValue"), QStringLiteral("1d"));
    EXPECT_EQ(textOf(tab, "uptimeDetail"), QStringLiteral("0h 0m"));

    OverviewNetworkCard& network = *tab.networkCard();
    EXPECT_EQ(textOf(network, "connectionTitle"), QStringLiteral("Ethernet"));
    EXPECT_EQ(symbolOf(network, "connectionSymbol"), QStringLiteral("cable.connector"));
    EXPECT_EQ(network.filterMenu()->actions().size(), 2);   // All Networks and Ethernet, no separator
    EXPECT_EQ(textOf(network, "uploadValue"), QStringLiteral("3 MB"));
    EXPECT_EQ(textOf(network, "downloadValue"), QStringLiteral("4 MB"));
    // Choosing a network swaps the day totals (3 MB and 4 MB) for that SSID's own pair of 1 MiB
    // and 2 MiB.
    network.choose(QStringLiteral("Ethernet"));
    EXPECT_EQ(textOf(network, "uploadValue"), QStringLiteral("1 MB"));
    EXPECT_EQ(textOf(network, "downloadValue"), QStringLiteral("2 MB"));

    EXPECT_TRUE(shown(tab.findChild<QWidget*>(QStringLiteral("audioHistoryNote"))));
    EXPECT_FALSE(shown(tab.findChild<QWidget*>(QStringLiteral("liveAudioRow"))));

    auto* processes = tab.findChild<OverviewTopProcesses*>();
    EXPECT_EQ(processes->rowCount(), 2);
    QWidget* p = tab.findChild<QWidget*>(QStringLiteral("processRow:name:P"));
    ASSERT_TRUE(p);
    EXPECT_EQ(textOf(*p, "processCpu"), QStringLiteral("50.0%"));
    EXPECT_EQ(textOf(*p, "processMemory"), QStringLiteral("1.0 GB"));
    QWidget* z = tab.findChild<QWidget*>(QStringLiteral("processRow:name:Z"));
    ASSERT_TRUE(z);
    EXPECT_EQ(textOf(*z, "processCpu"), QStringLiteral("0.0%"));
    EXPECT_EQ(textOf(*z, "processMemory"), QStringLiteral("0 KB"));
}

TEST(OverviewCards, ADayWithoutHoursOrBatteryFigures)
{
    OverviewRig rig;
    // An empty summary has no hours, no processes and zeroed disk and uptime fields, so every card
    // must fall back to zeros or notes.
    rig.writeDay(rig.daysAgo(1), DailySummary::emptyFor(rig.daysAgo(1)));
    OverviewTab& tab = rig.open();
    rig.days.shiftSelectedDate(-1);
    ASSERT_TRUE(rig.settled());
    EXPECT_EQ(textOf(tab, "cpuValue"), QStringLiteral("0%"));
    EXPECT_TRUE(tab.findChild<SparklineView*>(QStringLiteral("cpuTrend"))->values().empty());
    EXPECT_EQ(textOf(tab, "cpuCaption"), QString::fromUtf8("Peak 0%  ·  Hourly avg, 24 h"));
    EXPECT_EQ(textOf(tab, "memoryValue"), QStringLiteral("0.0"));
    EXPECT_EQ(tab.findChild<ThinBar*>(QStringLiteral("memoryBar"))->fraction(), 0.0);
    EXPECT_EQ(textOf(tab, "memoryCaption"), QString::fromUtf8("Avg · Peak 0.0 GB"));
    // Not recorded is not 0 %.
    EXPECT_FALSE(shown(tab.findChild<QWidget*>(QStringLiteral("batteryValue"))));
    EXPECT_EQ(textOf(tab, "batteryNote"), QStringLiteral("Not recorded on this day"));
    EXPECT_EQ(textOf(tab, "storagePercent"), QStringLiteral("0%"));
    EXPECT_EQ(textOf(tab, "storageTotal"), QStringLiteral("0 GB"));
    EXPECT_EQ(textOf(tab, "storageUsed"), QStringLiteral("0.0 GB"));
    EXPECT_EQ(textOf(tab, "diskRead"), QStringLiteral("0 KB"));
    // Zero uptime reads "0m" with the detail line hidden, whereas a whole day above reads "1d"
    // with a "0h 0m" detail.
    EXPECT_EQ(textOf(tab, "uptimeValue"), QStringLiteral("0m"));
    EXPECT_FALSE(shown(tab.findChild<QWidget*>(QStringLiteral("uptimeDetail"))));
    EXPECT_EQ(textOf(*tab.networkCard(), "connectionTitle"), QStringLiteral("No networks recorded"));
    EXPECT_FALSE(shown(tab.networkCard()->filterButton()));
    EXPECT_EQ(textOf(*tab.networkCard(), "uploadValue"), QStringLiteral("0 KB"));
    EXPECT_EQ(tab.findChild<OverviewTopProcesses*>()->rowCount(), 0);
}

TEST(OverviewCards, LiveCardsFollowTheProviders)
{
    OverviewRig rig;
    rig.wifiName = QStringLiteral("Home <b>net</b>");
    rig.network.start(std::chrono::hours(1));   // the start resolves the connection once
    // Waits until the first connection lookup has finished, so the network card opens on a
    // resolved Wi-Fi connection.
    ASSERT_TRUE(Dunmorra::Test::settle([&] { return !rig.network.isRefreshing(); }));
    // Two CPU passes give a two-point trend, which is still short of the ten passes after which
    // the caption reads "Last 10 s".
    rig.cpuPasses(2);
    OverviewTab& tab = rig.open();
    tab.show();

    EXPECT_EQ(textOf(tab, "cpuCaption"), QString::fromUtf8("Collecting…"));
    EXPECT_EQ(tab.findChild<SparklineView*>(QStringLiteral("cpuTrend"))->values().size(), 2u);
    rig.cpuPasses(8);
    EXPECT_EQ(textOf(tab, "cpuCaption"), QStringLiteral("Last 10 s"));
    EXPECT_EQ(textOf(tab, "cpuValue"), QStringLiteral("37%"));

    rig.memory.sample();
    // The live caption pairs the machine total with the raw pressure name of the latest memory
    // sample.
    EXPECT_EQ(textOf(tab, "memoryCaption"), QString::fromUtf8("of 16 GB  ·  ") + pressureRawValue(rig.memory.current().pressure));

    // No battery: said so, no figures (the provider's placeholder is no reading).
    EXPECT_EQ(textOf(tab, "batteryNote"), QStringLiteral("No battery found"));
    EXPECT_FALSE(shown(tab.findChild<QWidget*>(QStringLiteral("batteryValue"))));
    rig.batteryReading = OverviewRig::batteryAt(19, "Charging");
    rig.battery.refresh();
    EXPECT_EQ(textOf(tab, "batteryValue"), QStringLiteral("19%"));
    // At 19% the bar turns red while charging, and the caption is the reading's own time-remaining
    // text.
    EXPECT_EQ(tab.findChild<ThinBar*>(QStringLiteral("batteryBar"))->color(), paletteRed());
    EXPECT_TRUE(shown(tab.findChild<QWidget*>(QStringLiteral("chargingMark"))));
    EXPECT_EQ(textOf(tab, "batteryCaption"), rig.battery.current().timeRemainingText());
    // On mains, held at a charge limit: no estimate will come.
    rig.batteryReading = OverviewRig::batteryAt(80, "Not charging");
    // Mains online together with "Not charging" yields the "Not Charging" caption and hides the
    // charging mark.
    rig.mainsOnline = true;
    rig.battery.refresh();
    EXPECT_EQ(textOf(tab, "batteryCaption"), QStringLiteral("Not Charging"));
    EXPECT_FALSE(shown(tab.findChild<QWidget*>(QStringLiteral("chargingMark"))));

    // A disk sample also refreshes uptime; the rig's default uptime reads "5m", and after the
    // change below the zero day field is dropped so hours lead and minutes go to the detail line.
    rig.disk.sample();
    EXPECT_EQ(textOf(tab, "ioTitle"), QStringLiteral("I/O"));
    EXPECT_EQ(textOf(tab, "diskRead"), QStringLiteral("0 B/s"));
    EXPECT_EQ(textOf(tab, "storageTotal"), QStringLiteral("500 GB"));
    EXPECT_EQ(textOf(tab, "uptimeValue"), QStringLiteral("5m"));
    rig.uptime = {0, 2, 7};
    rig.disk.sample();
    EXPECT_EQ(textOf(tab, "uptimeValue"), QStringLiteral("2h"));
    EXPECT_EQ(textOf(tab, "uptimeDetail"), QStringLiteral("7m"));

    // The Wi-Fi name is plain text; the reload forces a new resolution.
    OverviewNetworkCard& network = *tab.networkCard();
    EXPECT_EQ(textOf(network, "connectionTitle"), QStringLiteral("Wi-Fi"));
    EXPECT_EQ(symbolOf(network, "connectionSymbol"), QStringLiteral("wifi"));
    EXPECT_EQ(textOf(network, "wifiName"), QStringLiteral("Home <b>net</b>"));
    EXPECT_EQ(network.findChild<QLabel*>(QStringLiteral("wifiName"))->textFormat(), Qt::PlainText);
    EXPECT_EQ(textOf(network, "wifiAddress"), QStringLiteral("192.168.1.20"));
    EXPECT_FALSE(shown(network.locationButton()));
    EXPECT_FALSE(shown(network.filterButton()));
    EXPECT_TRUE(shown(tab.findChild<DualSparklineView*>(QStringLiteral("networkTrend"))));
    EXPECT_EQ(textOf(network, "uploadLabel"), QStringLiteral("Upload"));
    EXPECT_EQ(textOf(network, "uploadValue"), QStringLiteral("0 B/s"));
    // A reload click clears the refresh time to kDistantPast at once, and the next lookup raises
    // the rig's resolution count by exactly one.
    const int before = *rig.resolutions;
    network.reloadButton()->click();
    EXPECT_EQ(rig.network.connectionRefreshed(), kDistantPast);
    ASSERT_TRUE(Dunmorra::Test::settle([&] { return !rig.network.isRefreshing(); }));
    EXPECT_EQ(*rig.resolutions, before + 1);

    // A narrow card stacks the address under the name.
    FittingPair* line = network.wifiLine();
    // One pixel under the size hint is the narrowest that must already switch the pair to its
    // stacked form.
    line->resize(line->sizeHint().width() - 1, 40);
    EXPECT_FALSE(line->isWide());

    EXPECT_TRUE(shown(tab.findChild<QWidget*>(QStringLiteral("liveAudioRow"))));
    // With no output device the audio card shows the muted symbol and no app list, and nothing
    // animates.
    EXPECT_EQ(textOf(tab, "outputName"), QStringLiteral("None"));
    EXPECT_EQ(symbolOf(tab, "outputSymbol"), QStringLiteral("speaker.slash.fill"));
    EXPECT_EQ(textOf(tab, "activeAppsNote"), QStringLiteral("No audio at this moment."));
    EXPECT_FALSE(shown(tab.findChild<QWidget*>(QStringLiteral("activeApps"))));
    EXPECT_FALSE(tab.findChild<OverviewAudioCard*>()->isAnimating());
}

// A reading that shows what the cards show already lays nothing out: a
// layout pass of the page touches every widget on it.
TEST(OverviewCards, AReadingThatChangesNothingLaysNothingOut)
{
    OverviewRig rig;
    rig.wifiName = QStringLiteral("Home");
    // Fixed counters make every later sample a zero-rate reading, so the texts stop changing after
    // the first samples.
    rig.counters = {{"wlan0", 1000, 1000}};
    rig.network.start(std::chrono::hours(1));
    ASSERT_TRUE(Dunmorra::Test::settle([&] { return !rig.network.isRefreshing(); }));
    OverviewTab& tab = rig.open();
    tab.show();
    // Each pass moves the clock a second so the sample counts as a new reading, and settling lets
    // every label reach its steady text before counting starts.
    for (int i = 0; i < 3; ++i) {
        rig.clock.advance(1);
        rig.network.sample();
        Dunmorra::Test::settle();
    }
    ASSERT_TRUE(Dunmorra::Test::shown(tab.networkCard()->wifiLine()));

    // An application-wide filter sees the LayoutRequest events posted to every widget, not only
    // those posted to the tab.
    struct LayoutCount : QObject {
        int requests = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            // The bool adds 1 only for layout requests; returning false lets every event reach its
            // target unchanged.
            requests += event->type() == QEvent::LayoutRequest;
            return false;
        }
    } count;
    qApp->installEventFilter(&count);
    rig.clock.advance(1);
    rig.network.sample();
    Dunmorra::Test::settle();
    // Removing the filter here limits the count to the one sample, and it stops the filter from
    // being called after count is destroyed at the end of the test.
    qApp->removeEventFilter(&count);
    EXPECT_EQ(textOf(tab, "wifiName"), QStringLiteral("Home"));
    // Any label that was set again, even to the same text, and then relaid itself out would show
    // up as a request here.
    EXPECT_EQ(count.requests, 0);
}
