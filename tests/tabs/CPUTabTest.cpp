/*
 * Tests a CPU tab widget against a scripted CPU provider. A rig feeds fixed tick counts on a
 * manual clock, the tab is built on that provider and on fresh user settings, and each test steps
 * sampling passes and then checks child widgets found by object name. The pure rules (core labels
 * and kinds, time-range parsing, history series) are checked through static functions of the tab.
 * The widget tests cover the chip summary, core bars, the history chart's range, process rows fed
 * by a scripted process scan cache, the sandbox banner, and that refreshes cause no relayout, no
 * stray repaints and no fill-pool work. Scan results only reach the tab after background jobs are
 * finished.
 */
#include "tabs/CPUTab.h"

#include "components/FrameClock.h"
#include "components/Palette.h"
#include "components/Sandbox.h"
#include "components/SandboxFeatureBanner.h"
#include "components/SegmentedPicker.h"
#include "components/SparklineView.h"
#include "components/ThinBar.h"
#include "components/Typography.h"
#include "model/CPUProvider.h"
#include "model/UserSettings.h"
#include "model/WorkerPool.h"
#include "support/EventLoop.h"
#include "support/FillPoolWatch.h"
#include "support/LayoutRequestCount.h"
#include "support/ManualClock.h"
#include "support/PaintLog.h"
#include "tabs/CoreBar.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLocale>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace Dunmorra;
using Platform::CoreTicks;

namespace {

// A provider whose every core adds `busyPerPass` busy ticks out of 1000 a
// pass (which a test may change between passes), on a chip with the given kinds of core ("PPEE"; empty: one kind).
struct CpuRig {
    // Used only when no shared clock is given. It is declared before `clock`, so it already exists
    // when the reference binds to it.
    Dunmorra::Test::ManualClock ownClock;
    Dunmorra::Test::ManualClock& clock;
    // Cumulative counts shared by every core. Each pass adds busyPerPass busy and the rest of 1000
    // idle, so one pass's delta is busyPerPass/1000; for example, 500 gives 50 %.
    std::uint64_t busyTicks = 0;
    std::uint64_t idleTicks = 0;
    // Read on every sample, so a test can change it between passes to take cores away or add them.
    int cores;
    // percent*10 truncated to an integer: 10 % becomes 100 and 50 % becomes 500.
    std::uint64_t busyPerPass;
    std::unique_ptr<CPUProvider> provider;
    // Declared before `settings`, so the directory exists when the ini path is built, and every
    // rig starts from empty settings.
    QTemporaryDir settingsDir;
    UserSettings settings{std::make_unique<QSettings>(settingsDir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat)};

    // The cache defaults to one that yields no processes. A shared clock lets the provider and a
    // test's scan cache see the same time.
    CpuRig(int coreCount, std::string kinds, double percent, ProcessScanCache& cache = Dunmorra::Test::emptyScanCache(),
           Dunmorra::Test::ManualClock* sharedClock = nullptr)
        : clock(sharedClock ? *sharedClock : ownClock)
        , cores(coreCount)
        , busyPerPass(static_cast<std::uint64_t>(percent * 10))
    {
        // The first callback is the tick reader, called once per sample; the second describes the
        // chip.
        provider = std::make_unique<CPUProvider>(
            [this] {
                busyTicks += busyPerPass;
                idleTicks += 1000 - busyPerPass;
                std::vector<CoreTicks> out;
                for (int i = 0; i < cores; ++i)
                    out.push_back({i, busyTicks, idleTicks});
                // Always returns a reading, so no sample in these tests fails to read.
                return std::optional<std::vector<CoreTicks>>(out);
            },
            [kinds, coreCount] {
                // One kind per character: 'E' is efficiency and every other character is
                // performance. An empty string leaves coreKinds empty and both counts at 0, which
                // is the one-kind chip.
                Platform::ChipFacts facts;
                facts.brand = "Test Chip 9000";
                facts.physicalCores = coreCount;
                for (char k : kinds)
                    facts.coreKinds.push_back(k == 'E' ? Platform::CoreKind::efficiency : Platform::CoreKind::performance);
                facts.effCores = static_cast<int>(std::count(kinds.begin(), kinds.end(), 'E'));
                facts.perfCores = static_cast<int>(std::count(kinds.begin(), kinds.end(), 'P'));
                return facts;
            },
            &cache, clock);
    }
    // The destructor body runs before the members are destroyed, so background jobs are finished
    // while the provider and cache still exist.
    ~CpuRig() { Dunmorra::Test::finishBackgroundJobs(); }
    // Each pass moves the clock one second before sampling, so consecutive samples are one second
    // apart.
    void passes(int n)
    {
        for (int i = 0; i < n; ++i) {
            clock.advance(1.0);
            provider->sample();
        }
    }
};

// What the tooltip shows, whether Qt takes it for rich text or not.
QString rendered(const QString& toolTip)
{
    // Rich text is parsed as HTML so its tags drop out; plain text is kept exactly. A name escaped
    // into HTML therefore comes back exactly as written.
    QTextDocument doc;
    if (Qt::mightBeRichText(toolTip))
        doc.setHtml(toolTip);
    else
        doc.setPlainText(toolTip);
    return doc.toPlainText();
}

// A missing label yields a marker text that names it, so the comparison fails with a readable
// message instead of crashing.
QString textOf(const QWidget& root, const char* name)
{
    auto* label = root.findChild<QLabel*>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<missing %1>").arg(QLatin1String(name));
}

class CPUTabTest : public ::testing::Test {
protected:
    // Fixes number formatting, such as "33.3%" and "3.8 GB", to English US whatever the host
    // locale is.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    // Clears any sandbox override, so a test that forces it cannot affect the next test.
    void TearDown() override { overrideSandboxedForTesting(std::nullopt); }
};

} // namespace

// Labels are numbered within each kind. An index past the described kinds gets "C" plus its
// 1-based overall index, and its kind is nullopt.
TEST(CPUTabRules, EachCoreIsLabelledByItsOwnKind)
{
    using K = CoreKind;
    struct Case {
        std::vector<CoreKind> kinds;
        int cores;
        std::vector<const char*> labels;
    };
    // Traced: kinds P,E,P with 4 cores gives P1, then E1, then P2, and index 3 has no kind, so it
    // becomes C4.
    const Case cases[] = {
        // one kind of core: no core is called an efficiency core
        {{}, 4, {"C1", "C2", "C3", "C4"}},
        {{K::efficiency, K::efficiency, K::performance, K::performance, K::performance}, 5,
         {"E1", "E2", "P1", "P2", "P3"}},
        // Intel's numbering: performance threads first
        {{K::performance, K::performance, K::efficiency, K::efficiency, K::efficiency}, 5,
         {"P1", "P2", "E1", "E2", "E3"}},
        // interleaved, and a core beyond what the kernel described
        {{K::performance, K::efficiency, K::performance}, 4, {"P1", "E1", "P2", "C4"}},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < c.cores; ++i) {
            EXPECT_EQ(CPUTab::coreLabel(i, c.kinds), QLatin1String(c.labels[static_cast<std::size_t>(i)])) << i;
            // The expected kind is the listed one, or nullopt past the end of the list.
            const std::optional<CoreKind> expected =
                static_cast<std::size_t>(i) < c.kinds.size() ? std::optional(c.kinds[static_cast<std::size_t>(i)]) : std::nullopt;
            EXPECT_EQ(CPUTab::coreKind(i, c.kinds), expected) << i;
        }
    }
}

// Each range has a raw string and a sample count equal to its length in seconds, and parsing is
// the exact inverse.
TEST(CPUTabRules, TimeRangesByRawValueOnly)
{
    const std::pair<const char*, int> ranges[] = {{"60s", 60}, {"5m", 300}, {"10m", 600},
                                                  {"1h", 3600}, {"12h", 43200}, {"24h", 86400}};
    ASSERT_EQ(allCPUTimeRanges.size(), std::size(ranges));
    for (std::size_t i = 0; i < allCPUTimeRanges.size(); ++i) {
        EXPECT_EQ(rawValue(allCPUTimeRanges[i]), QLatin1String(ranges[i].first));
        EXPECT_EQ(sampleCount(allCPUTimeRanges[i]), ranges[i].second);
        EXPECT_EQ(cpuTimeRangeFromRawValue(QLatin1String(ranges[i].first)), allCPUTimeRanges[i]);
    }
    // Parsing is exact. Wrong case, a missing unit, leading space, an unknown unit and the empty
    // string all give no range.
    for (const char* other : {"", "60S", "60", " 5m", "1d"})
        EXPECT_FALSE(cpuTimeRangeFromRawValue(QLatin1String(other))) << other;
}

// coreHistory takes core i's figure divided by 100 from each snapshot that has it and skips the
// rest. Core 1 is present only in snapshots 1 and 4, so it gives {0.2, 0.6}. The card series takes
// each snapshot's overall figure the same way.
TEST(CPUTabRules, CoreSeriesSkipsSnapshotsWithoutThatCore)
{
    HistoryRing<CPUSnapshot> history(60);
    history.append(1, CPUSnapshot{50, {10, 20}, {}});
    history.append(2, CPUSnapshot{50, {30}, {}});
    history.append(3, CPUSnapshot{50, {}, {}});
    history.append(4, CPUSnapshot{50, {40, 60}, {}});
    EXPECT_EQ(CPUTab::coreHistory(history, 0), (std::vector<double>{0.1, 0.3, 0.4}));
    EXPECT_EQ(CPUTab::coreHistory(history, 1), (std::vector<double>{0.2, 0.6}));
    EXPECT_TRUE(CPUTab::coreHistory(history, 2).empty());
    EXPECT_EQ(CPUTab::usageCardSeries(history), (std::vector<double>{0.5, 0.5, 0.5, 0.5}));
}

// No pass has run yet, so the figures shown come from the provider's initial snapshot, not from
// the rig's 10 % load. That snapshot has no cores, so no bars exist.
TEST_F(CPUTabTest, InitialSnapshotShowsItsFigureAndRowsButNoCores)
{
    CpuRig rig(2, "", 10);
    CPUTab tab(*rig.provider, rig.settings);
    EXPECT_EQ(textOf(tab, "usagePercent"), QStringLiteral("34%"));
    EXPECT_EQ(textOf(tab, "chipModel"), QStringLiteral("Test Chip 9000"));
    EXPECT_EQ(textOf(tab, "chipCores"), QStringLiteral("2"));
    EXPECT_TRUE(tab.findChild<QWidget*>(QStringLiteral("perCoreSection"))->isHidden());
    EXPECT_EQ(tab.coreBarCount(), 0);

    // The placeholder rows: no executable path, so the name is the hover help.
    auto* row = tab.findChild<QWidget*>(QStringLiteral("processRow:1"));
    ASSERT_TRUE(row);
    EXPECT_EQ(textOf(*row, "processName"), QStringLiteral("Xcode"));
    EXPECT_EQ(rendered(row->findChild<QLabel*>(QStringLiteral("processName"))->toolTip()), QStringLiteral("Xcode"));
    EXPECT_EQ(textOf(*row, "processCpu"), QStringLiteral("18.2%"));
    EXPECT_EQ(textOf(*row, "processMemory"), QStringLiteral("3.8 GB"));
    EXPECT_TRUE(tab.findChild<QWidget*>(QStringLiteral("processRow:3")));
    // Without a sandbox override, no banner is built.
    EXPECT_FALSE(tab.findChild<SandboxFeatureBanner*>());
}

TEST_F(CPUTabTest, HybridChipGridLabelsColoursAndCaptions)
{
    CpuRig rig(10, "EEEEPPPPPP", 37.9);
    CPUTab tab(*rig.provider, rig.settings);
    // Three passes; the first is the baseline.
    rig.passes(3);

    // 37.9 % shows as "37%": the shown percentage drops the fraction instead of rounding up.
    EXPECT_EQ(textOf(tab, "usagePercent"), QStringLiteral("37%"));
    EXPECT_EQ(textOf(tab, "chipCores"), QStringLiteral("4E + 6P"));
    EXPECT_FALSE(tab.findChild<QWidget*>(QStringLiteral("perCoreSection"))->isHidden());
    ASSERT_EQ(tab.coreBarCount(), 10);
    for (int i = 0; i < 10; ++i) {
        CoreBar* bar = tab.coreBar(i);
        const bool perf = i >= 4;
        // Indices 0–3 are efficiency cores, E1–E4. Indices 4–9 are performance cores, so index 4
        // is P1 (4 − 3) and index 9 is P6.
        const QString label = perf ? QStringLiteral("P%1").arg(i - 3) : QStringLiteral("E%1").arg(i + 1);
        EXPECT_EQ(textOf(*bar, "coreLabel"), label);
        EXPECT_EQ(textOf(*bar, "coreUsage"), QStringLiteral("37%"));
        EXPECT_EQ(textOf(*bar, "coreKind"), perf ? QStringLiteral("Performance") : QStringLiteral("Efficiency"));
        // Performance bars take the accent colour and efficiency bars the secondary text colour.
        EXPECT_EQ(bar->bar()->color(), perf ? accentColor() : secondaryText()) << i;
        // The fill is one pass's delta: 379 of 1000 ticks.
        EXPECT_NEAR(bar->bar()->fraction(), 0.379, 1e-9);
        // The start's baseline pass has no cores, so two of three snapshots count.
        EXPECT_EQ(bar->sparkline()->values().size(), 2u);
        EXPECT_FALSE(bar->sparkline()->isHidden());
    }
    EXPECT_EQ(tab.coreBar(4)->accessibleName(), QStringLiteral("P1 performance core, 37 percent"));
    EXPECT_EQ(tab.coreBar(0)->accessibleName(), QStringLiteral("E1 efficiency core, 37 percent"));
    EXPECT_EQ(tab.coreBar(4)->sparkline()->accessibleName(), QStringLiteral("P1 core usage over last 60 seconds"));

    // Bars are kept per index across refreshes, so their easing can run.
    CoreBar* first = tab.coreBar(0);
    // Another pass must update the existing bar at index 0, not replace it.
    rig.passes(1);
    EXPECT_EQ(tab.coreBar(0), first);
}

TEST_F(CPUTabTest, CaptionsFollowEachCoresOwnKind)
{
    struct Case {
        std::string kinds;
        std::vector<const char*> labels;
        std::vector<const char*> captions; // "" : no caption shown
        const char* summary;
        const char* firstAccessible;
    };
    const Case cases[] = {
        // One kind of core (AMD, a non-hybrid Intel): nothing reads "Efficiency".
        {"", {"C1", "C2", "C3"}, {"", "", ""}, "3", "C1 core, 37 percent"},
        // Intel hybrid whose performance threads come first.
        {"PPE", {"P1", "P2", "E1"}, {"Performance", "Performance", "Efficiency"}, "1E + 2P",
         "P1 performance core, 37 percent"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kinds);
        CpuRig rig(3, c.kinds, 37.9);
        CPUTab tab(*rig.provider, rig.settings);
        // Shown, because the caption check uses isVisible, which is false for any widget whose
        // window is hidden.
        tab.show();
        rig.passes(2);
        EXPECT_EQ(textOf(tab, "chipCores"), QLatin1String(c.summary));
        ASSERT_EQ(tab.coreBarCount(), 3);
        for (int i = 0; i < 3; ++i) {
            CoreBar* bar = tab.coreBar(i);
            const auto index = static_cast<std::size_t>(i);
            EXPECT_EQ(textOf(*bar, "coreLabel"), QLatin1String(c.labels[index])) << i;
            auto* caption = bar->findChild<QLabel*>(QStringLiteral("coreKind"));
            ASSERT_TRUE(caption);
            const QString expected = QLatin1String(c.captions[index]);
            EXPECT_EQ(caption->isVisible(), !expected.isEmpty()) << i;
            if (!expected.isEmpty())
                EXPECT_EQ(caption->text(), expected) << i;
            // Only performance cores use the accent colour. One-kind cores, which have no caption,
            // use the secondary text colour like efficiency cores.
            const bool performance = expected == QLatin1String("Performance");
            EXPECT_EQ(bar->bar()->color(), performance ? accentColor() : secondaryText()) << i;
        }
        EXPECT_EQ(tab.coreBar(0)->accessibleName(), QLatin1String(c.firstAccessible));
    }
}

TEST_F(CPUTabTest, UsageHistoryFollowsTheChosenRangeAndTheProvider)
{
    CpuRig rig(1, "", 50);
    CPUTab tab(*rig.provider, rig.settings);
    auto* chart = tab.findChild<SparklineView*>(QStringLiteral("historySparkline"));
    ASSERT_TRUE(chart);
    // The accessible name here is the generic one set before any sample.
    EXPECT_TRUE(chart->values().empty());   // not a single sample yet
    EXPECT_EQ(chart->accessibleName(), QStringLiteral("Metric trend"));

    // After 200 passes, the default 60-second range shows only the last 60 samples, each 0.5 from
    // the 50 % load.
    rig.passes(200);
    EXPECT_EQ(tab.timeRange(), CPUTimeRange::s60);
    EXPECT_EQ(chart->values().size(), 60u);
    EXPECT_DOUBLE_EQ(chart->values().back(), 0.5);

    auto* picker = tab.findChild<SegmentedPicker*>(QStringLiteral("timeRangePicker"));
    ASSERT_TRUE(picker);
    // Clicking segment 1 switches to 5m. All 200 samples then fit in the range, and the chart
    // shows them thinned to 120 points.
    picker->segment(1)->click();   // "5m": all 200 samples, thinned
    EXPECT_EQ(tab.timeRange(), CPUTimeRange::m5);
    EXPECT_EQ(chart->values().size(), 120u);
    EXPECT_EQ(chart->values().size(), tab.historySeries().size());

    auto* card = tab.findChild<SparklineView*>(QStringLiteral("usageSparkline"));
    // The usage card keeps showing the 60-snapshot ring whatever range the history chart uses.
    EXPECT_EQ(card->values().size(), 60u);   // the 60-snapshot ring, not the long one
}

TEST_F(CPUTabTest, ProcessRowsAreKeptByPidAndFollowTheScans)
{
    Dunmorra::Test::ManualClock scanClock;
    auto walks = std::make_shared<int>(0);
    // The first walk reads the "first" fixture and every later walk reads "second", so the scan
    // after the baseline has two readings to compare.
    ProcessScanCache cache(
        [walks, first = ProcessScanCache::procfsWalk(HALVORIN_FIXTURES "/processes/first", 100, 4096),
         second = ProcessScanCache::procfsWalk(HALVORIN_FIXTURES "/processes/second", 100, 4096)] {
            return (*walks)++ == 0 ? first() : second();
        },
        scanClock);
    // The rig and the cache share scanClock, so the passes' one-second steps also move the scan
    // cache's time.
    CpuRig rig(1, "", 50, cache, &scanClock);
    CPUTab tab(*rig.provider, rig.settings);
    QWidget* placeholderRow = tab.findChild<QWidget*>(QStringLiteral("processRow:1"));
    ASSERT_TRUE(placeholderRow);
    // A pass without a scan republishes the rows: the same widgets stay.
    rig.passes(2);
    EXPECT_EQ(tab.findChild<QWidget*>(QStringLiteral("processRow:1")), placeholderRow);

    rig.passes(1);
    Dunmorra::Test::finishBackgroundJobs();   // the first scan only takes the baseline: no rows
    EXPECT_FALSE(tab.findChild<QWidget*>(QStringLiteral("processRow:1")));
    rig.passes(3);
    Dunmorra::Test::finishBackgroundJobs();
    // The row checks use the provider's own list, so the second row is found by the pid it
    // reports.
    const auto& rows = rig.provider->current().topProcesses;
    ASSERT_EQ(rows.size(), 2);
    QWidget* systemd = tab.findChild<QWidget*>(QStringLiteral("processRow:1"));
    ASSERT_TRUE(systemd);
    EXPECT_EQ(textOf(*systemd, "processName"), QStringLiteral("systemd"));
    EXPECT_EQ(rendered(systemd->findChild<QLabel*>(QStringLiteral("processName"))->toolTip()),
              QStringLiteral("/usr/lib/systemd/systemd"));
    EXPECT_EQ(textOf(*systemd, "processCpu"), QStringLiteral("33.3%"));
    EXPECT_TRUE(tab.findChild<QWidget*>(QStringLiteral("processRow:%1").arg(rows[1].id)));
}

// Names are data: never markup, and one line in a one-line row. Another
// user's process has no readable executable, so its tooltip is its name.
TEST_F(CPUTabTest, ProcessNamesShowAsWrittenOnOneLine)
{
    Dunmorra::Test::ManualClock scanClock;
    auto walks = std::make_shared<int>(0);
    ProcessScanCache cache(
        [walks] {
            // Every process's tick figure grows by 1,000,000,000 a walk, and process 301 grows at
            // half that rate, so both show a load once two walks exist.
            const std::uint64_t t = static_cast<std::uint64_t>((*walks)++) * 1'000'000'000ULL;
            return QList<ProcessEntry>{
                {300, QStringLiteral("<b>bold</b><img src=x>"), QString(), 1000, t, 0, 1},
                {301, QStringLiteral("two\nlines"), QStringLiteral("/opt/<i>odd</i>/tool"), 1000, t / 2, 0, 1},
            };
        },
        scanClock);
    CpuRig rig(1, "", 50, cache, &scanClock);
    CPUTab tab(*rig.provider, rig.settings);
    tab.resize(900, 700);
    tab.show();
    // Two rounds of passes and finished jobs: the first scan gives the baseline and the second
    // gives rows.
    rig.passes(3);
    Dunmorra::Test::finishBackgroundJobs();
    rig.passes(3);
    Dunmorra::Test::finishBackgroundJobs();
    ASSERT_EQ(rig.provider->current().topProcesses.size(), 2);

    QWidget* bold = tab.findChild<QWidget*>(QStringLiteral("processRow:300"));
    QWidget* twoLines = tab.findChild<QWidget*>(QStringLiteral("processRow:301"));
    ASSERT_TRUE(bold && twoLines);
    auto* boldName = bold->findChild<QLabel*>(QStringLiteral("processName"));
    // Plain text format shows the markup as characters instead of rendering it.
    EXPECT_EQ(boldName->textFormat(), Qt::PlainText);
    EXPECT_EQ(rendered(boldName->toolTip()), QStringLiteral("<b>bold</b><img src=x>"));
    auto* twoName = twoLines->findChild<QLabel*>(QStringLiteral("processName"));
    EXPECT_EQ(rendered(twoName->toolTip()), QStringLiteral("/opt/<i>odd</i>/tool"));
    // One line: as tall as the row of a plain name.
    EXPECT_EQ(twoName->sizeHint().height(), boldName->sizeHint().height());
}

// A list that gains or loses rows changes the page's height: the page
// scrolls further or less, but nothing above the list moves or repaints.
TEST_F(CPUTabTest, AProcessListThatGrowsOrShrinksLeavesEverythingAboveItAlone)
{
    Dunmorra::Test::ManualClock scanClock;
    auto walks = std::make_shared<int>(0);
    auto busy = std::make_shared<int>(2);
    ProcessScanCache cache(
        [walks, busy] {
            const std::uint64_t t = static_cast<std::uint64_t>((*walks)++) * 100'000'000ULL;
            QList<ProcessEntry> out;
            for (int i = 0; i < 8; ++i) {
                const std::uint64_t ticks = i < *busy ? t * static_cast<std::uint64_t>(i + 1) : 0;
                out.push_back({400 + i, QStringLiteral("worker %1").arg(i), QString(), 1 << 20, ticks, 0, 1});
            }
            return out;
        },
        scanClock);
    CpuRig rig(8, "", 20, cache, &scanClock);
    CPUTab tab(*rig.provider, rig.settings);
    tab.resize(900, 600); // shorter than the page: it scrolls
    tab.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tab));
    // Runs up to four rounds of three passes until the provider reports the wanted row count. It
    // then processes events so layout and paints settle, and returns the count so the caller's
    // assert shows any shortfall.
    const auto rowsAfterScans = [&](qsizetype wanted) {
        for (int scan = 0; scan < 4 && rig.provider->current().topProcesses.size() != wanted; ++scan) {
            rig.passes(3);
            Dunmorra::Test::finishBackgroundJobs();
        }
        QCoreApplication::processEvents();
        return rig.provider->current().topProcesses.size();
    };
    ASSERT_EQ(rowsAfterScans(2), 2);
    ASSERT_EQ(tab.coreBarCount(), 8);

    // The three cards and the eight bars all sit above the process list. Their rectangles are
    // taken in tab coordinates before the list changes.
    std::vector<QWidget*> above{tab.findChild<QWidget*>(QStringLiteral("usageCard")),
                                tab.findChild<QWidget*>(QStringLiteral("chipCard")),
                                tab.findChild<QWidget*>(QStringLiteral("historyCard"))};
    for (int i = 0; i < 8; ++i)
        above.push_back(tab.coreBar(i));
    std::vector<QRect> placed;
    for (QWidget* w : above) {
        ASSERT_TRUE(w);
        placed.push_back(QRect(w->mapTo(&tab, QPoint()), w->size()));
    }
    // The list grows, shrinks, grows to all eight and shrinks to two. A fresh PaintLog each round
    // counts only that round's paints.
    for (int rows : {6, 3, 8, 2}) {
        *busy = rows;
        Dunmorra::Test::PaintLog log(&tab);
        ASSERT_EQ(rowsAfterScans(rows), rows);
        for (std::size_t i = 0; i < above.size(); ++i) {
            const QString name = above[i]->objectName();
            EXPECT_EQ(log.paints(above[i]), 0) << name.toStdString() << " repainted, at " << rows << " rows";
            EXPECT_EQ(QRect(above[i]->mapTo(&tab, QPoint()), above[i]->size()), placed[i]) << name.toStdString();
        }
    }
}

// Every second brings new figures (the load, each core's, each process's
// share), in the same rows: the figures hold their size, so none of them
// asks for the page to be laid out again.
TEST_F(CPUTabTest, NewFiguresEverySecondLayNothingOutAgain)
{
    Dunmorra::Test::ManualClock scanClock;
    auto walks = std::make_shared<int>(0);
    ProcessScanCache cache(
        [walks] {
            // Each walk alternates the processes between two rates of work.
            const int walk = (*walks)++;
            // Walk n gives n*100,000,000, plus 60,000,000 when n is odd. The step to an odd walk
            // is therefore 160,000,000 and to an even one 40,000,000, times i+1 for worker i, so
            // each process's share changes every scan.
            const std::uint64_t t = static_cast<std::uint64_t>(walk) * 100'000'000ULL + (walk % 2) * 60'000'000ULL;
            QList<ProcessEntry> out;
            for (int i = 0; i < 3; ++i)
                out.push_back({400 + i, QStringLiteral("worker %1").arg(i), QString(), 1 << 20,
                               t * static_cast<std::uint64_t>(i + 1), 0, 1});
            return out;
        },
        scanClock);
    CpuRig rig(8, "", 20, cache, &scanClock);
    CPUTab tab(*rig.provider, rig.settings);
    tab.resize(900, 600);
    tab.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tab));
    // One simulated second: set the load, run one pass, finish jobs three times so any chained
    // background work completes, then let Qt handle the resulting events.
    const auto second = [&](std::uint64_t busy) {
        rig.busyPerPass = busy;
        rig.passes(1);
        for (int i = 0; i < 3; ++i)
            Dunmorra::Test::finishBackgroundJobs();
        QCoreApplication::processEvents();
    };
    // Six seconds at 20 % let the scans produce all three rows before counting begins.
    for (int i = 0; i < 6; ++i)
        second(200);
    ASSERT_EQ(rig.provider->current().topProcesses.size(), 3);
    ASSERT_EQ(tab.coreBarCount(), 8);

    // Counts layout requests from here on only, so setup layout is excluded.
    const Dunmorra::Test::LayoutRequestCount layouts(&tab);
    QStringList shown;
    // Loads of 70, 30, 100, 5 and 88 %, all different, so every figure changes each second.
    for (std::uint64_t busy : {700, 300, 1000, 50, 880}) {
        second(busy);
        shown << textOf(tab, "usagePercent") + QLatin1Char(' ') + textOf(*tab.coreBar(7), "coreUsage") + QLatin1Char(' ')
                + textOf(*tab.findChild<QWidget*>(QStringLiteral("processRow:402")), "processCpu");
    }
    // removeDuplicates returns how many it removed. Zero means every second showed new text, so
    // the zero layout count below is not due to unchanged figures.
    EXPECT_EQ(shown.removeDuplicates(), 0) << shown.join(QStringLiteral(", ")).toStdString();
    EXPECT_EQ(layouts.count, 0) << shown.join(QStringLiteral(", ")).toStdString();
}

TEST_F(CPUTabTest, SandboxedRunShowsOnlyTheBanner)
{
    // Set before the tab is built, so construction sees the sandboxed state.
    overrideSandboxedForTesting(true);
    CpuRig rig(2, "", 10);
    CPUTab tab(*rig.provider, rig.settings);
    auto* banner = tab.findChild<SandboxFeatureBanner*>();
    ASSERT_TRUE(banner);
    EXPECT_EQ(textOf(*banner, "bannerTitle"), QStringLiteral("Top processes unavailable"));
    EXPECT_EQ(textOf(*banner, "bannerDescription"), QStringLiteral("The sandbox does not allow access to per-process CPU data."));
    // The banner takes the place of the whole top-process section, placeholder rows included.
    EXPECT_FALSE(tab.findChild<QWidget*>(QStringLiteral("topProcesses")));
    EXPECT_FALSE(tab.findChild<QWidget*>(QStringLiteral("processRow:1")));
}

// A core taken offline (or a new kernel reading with fewer CPUs) removes its
// bar; the bars that stay keep their widgets, and a core that comes back
// gets a bar again.
TEST_F(CPUTabTest, CoreBarsFollowTheCoreCountDownAndUp)
{
    CpuRig rig(4, "", 50);
    CPUTab tab(*rig.provider, rig.settings);
    rig.passes(2);
    ASSERT_EQ(tab.coreBarCount(), 4);
    CoreBar* first = tab.coreBar(0);
    // QPointer becomes null when the bar is deleted, which tells removal apart from hiding.
    QPointer<CoreBar> dropped = tab.coreBar(3);

    rig.cores = 2;
    rig.passes(2);
    ASSERT_EQ(rig.provider->current().coreUsages.size(), 2u);
    EXPECT_EQ(tab.coreBarCount(), 2);
    // findChildren also finds hidden widgets, so a count of 2 means the extra bars were deleted.
    EXPECT_EQ(tab.findChildren<CoreBar*>().size(), 2);
    EXPECT_TRUE(dropped.isNull());
    EXPECT_EQ(tab.coreBar(0), first);
    // An index past the remaining bars gives nullptr.
    EXPECT_EQ(tab.coreBar(2), nullptr);

    rig.cores = 3;
    rig.passes(2);
    EXPECT_EQ(tab.coreBarCount(), 3);
    EXPECT_EQ(tab.findChildren<CoreBar*>().size(), 3);
    // On a one-kind chip the returning third core is labelled C3.
    EXPECT_EQ(textOf(*tab.coreBar(2), "coreLabel"), QStringLiteral("C3"));
}

TEST_F(CPUTabTest, OneSamplesChangeOfEightBarsIsOneRepaintPassAFrame)
{
    CpuRig rig(8, "", 20);
    CPUTab tab(*rig.provider, rig.settings);
    Dunmorra::Test::ManualClock frameTime;
    // A manual frame clock lets the test step animation frames itself instead of waiting on real
    // time.
    FrameClock* frames = FrameClock::installManual(&tab, frameTime);
    // Three passes before showing, so the bars exist and sit at 20 % before the move.
    rig.passes(3);
    tab.resize(900, 1400);
    tab.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tab));
    for (int i = 0; i < 3; ++i)
        Dunmorra::Test::finishBackgroundJobs();
    ASSERT_EQ(tab.coreBarCount(), 8);

    // One sample moves every core from 20 % to 70 %.
    rig.busyPerPass = 700;
    Dunmorra::Test::PaintLog log(&tab);
    rig.passes(1);
    // The sample's own repaint (figures, lines, the process pass it hands back).
    for (int i = 0; i < 3; ++i)
        Dunmorra::Test::finishBackgroundJobs();
    // A 20 % to 70 % change starts one easing on each of the eight bars.
    EXPECT_EQ(frames->runningCount(), 8);

    int frameCount = 0;
    while (frames->runningCount() > 0 && frameCount < 100) {
        log.clear();
        // kFrameInterval is divided by 1000 because the clock advances in seconds.
        frameTime.advance(FrameClock::kFrameInterval / 1000.0);
        frames->tick();
        QCoreApplication::processEvents();
        ++frameCount;
        // Each frame must be one paint pass in which each bar paints at most once, at least one
        // bar paints, and nothing other than bars paints.
        EXPECT_EQ(log.passes(), 1) << "frame " << frameCount;
        int barPaints = 0;
        for (int i = 0; i < 8; ++i) {
            const int paints = log.paints(tab.coreBar(i)->bar());
            EXPECT_LE(paints, 1) << "core " << i << ", frame " << frameCount;
            barPaints += paints;
        }
        EXPECT_GE(barPaints, 1) << "frame " << frameCount;
        EXPECT_EQ(log.allPaints(), barPaints) << "only the bars repaint, frame " << frameCount << ": " << log.painted().join(QLatin1Char(' ')).toStdString();
    }
    EXPECT_EQ(frameCount, 5); // 0.4 s at 15 frames a second, the first drawn with the sample
    for (int i = 0; i < 8; ++i)
        EXPECT_DOUBLE_EQ(tab.coreBar(i)->bar()->displayedFillFraction(), 0.7) << i;

    // A sample with the same loads starts no move and repaints no bar.
    log.clear();
    rig.passes(1);
    for (int i = 0; i < 3; ++i)
        Dunmorra::Test::finishBackgroundJobs();
    // Equal loads start no easing, so nothing is running and no bar repaints.
    EXPECT_EQ(frames->runningCount(), 0);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(log.paints(tab.coreBar(i)->bar()), 0) << i;
}

// One second of the tab as it is watched: new figures, each line's new
// point, eight bars easing to a new load over their frames. None of it goes
// to Qt's fill pool, whose threads would all wake for each such fill.
TEST_F(CPUTabTest, ASecondOfTheTabIsPaintedOnThePaintingThread)
{
    // Skipped where this Qt build never sends fills to a pool, since the check would prove nothing
    // there.
    if (!Dunmorra::Test::FillPoolWatch::fillsGoToAPool())
        GTEST_SKIP() << "this Qt fills on the painting thread alone";
    CpuRig rig(8, "", 20);
    CPUTab tab(*rig.provider, rig.settings);
    Dunmorra::Test::ManualClock frameTime;
    FrameClock* frames = FrameClock::installManual(&tab, frameTime);
    // A full minute of changing loads: every line spans its whole width.
    for (int i = 0; i < 62; ++i) {
        // i*370 mod 1000 changes the load on every pass; for example, i = 3 gives 1110 mod 1000 =
        // 110. The 62 passes fill the 60-sample lines.
        rig.busyPerPass = static_cast<std::uint64_t>(i * 370 % 1000);
        rig.passes(1);
    }
    tab.resize(900, 700);
    tab.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tab));
    // Until the first process scans replace the placeholder rows the page
    // changes height, and its scroll bar repaints: a page-tall fill, which
    // Qt does hand to its pool.
    for (int i = 0; i < 6; ++i) {
        rig.passes(1);
        Dunmorra::Test::finishBackgroundJobs();
    }
    // The default scan cache yields no processes, so after the placeholders go the list stays
    // empty and the page height no longer changes.
    ASSERT_TRUE(rig.provider->current().topProcesses.isEmpty());

    for (int second = 0; second < 3; ++second) {
        // Alternates 80 %, 20 %, 80 %, so each second starts a new easing on all eight bars.
        rig.busyPerPass = second % 2 ? 200 : 800;
        rig.passes(1);
        // The sampling pool is drained and its threads ignored, so only wakeups caused by painting
        // count.
        samplingPool().waitForDone();
        Dunmorra::Test::FillPoolWatch watch;
        watch.ignoreThreadsOf(samplingPool());
        QCoreApplication::processEvents();
        EXPECT_EQ(frames->runningCount(), 8);
        // Frames run until every easing ends, capped at 100 in case one never stops.
        for (int frame = 0; frame < 100 && frames->runningCount() > 0; ++frame) {
            frameTime.advance(FrameClock::kFrameInterval / 1000.0);
            frames->tick();
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(watch.wakeups(), 0) << "second " << second << ":" << watch.woken();
    }
}
