// One second of the CPU tab and of the Overview as they are watched on a
// quiet desktop: a pass of every provider whose figures the tab shows (the
// loads of eight cores a few percent each, wandering; a process table of 140
// whose busiest few trade places), the hand-back of the process pass, then
// the frames of the bars' easing, each painted as the window's repaint pass
// would. What the tab costs beyond the sampling is this second's CPU time
// less that of BareSamplerBench's pass. Offscreen unless QT_QPA_PLATFORM
// names a platform; `perf record -g build/bench/LiveTabsBench` shows where
// a second goes.
// Run by hand: build/bench/LiveTabsBench
#include "components/FrameClock.h"
#include "history/HistoricalDataStore.h"
#include "model/AudioProvider.h"
#include "model/BatteryProvider.h"
#include "model/CPUProvider.h"
#include "model/DaySelection.h"
#include "model/DiskProvider.h"
#include "model/MemoryProvider.h"
#include "model/NetworkProvider.h"
#include "model/ProcessScanCache.h"
#include "model/UserSettings.h"
#include "model/WorkerPool.h"
#include "support/SteppingClock.h"
#include "tabs/CPUTab.h"
#include "tabs/overview/OverviewTab.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

using namespace Dunmorra;

namespace {

constexpr int kCores = 8;
constexpr int kProcesses = 140;

// A quiet desktop: each core 2-14 % busy, a little different every second,
// and a few processes that use a little CPU in turns.
struct QuietDesktop {
    Bench::SteppingClock clock;
    std::uint64_t second = 0;
    std::vector<Platform::CoreTicks> ticks;
    QList<ProcessEntry> processes;
    ProcessScanCache scans{[this] { return processes; }, clock};
    CPUProvider cpu{[this] { return std::optional(ticks); }, {}, &scans, clock};

    QuietDesktop()
    {
        for (int i = 0; i < kCores; ++i)
            ticks.push_back({i, 1000, 100'000});
        for (int i = 0; i < kProcesses; ++i) {
            ProcessEntry p;
            p.pid = 1000 + i;
            p.name = QStringLiteral("process-%1").arg(i);
            p.executablePath = QStringLiteral("/usr/bin/process-%1").arg(i);
            p.memoryBytes = (20ULL + static_cast<std::uint64_t>(i * 37 % 400)) << 20;
            p.startTime = 1;
            processes.push_back(p);
        }
    }

    std::uint64_t wander(std::uint64_t salt, std::uint64_t range) const
    {
        return (second * 2'654'435'761ULL + salt * 40'503ULL) % range;
    }

    void step()
    {
        ++second;
        clock.step();
        for (std::size_t i = 0; i < ticks.size(); ++i) {
            const std::uint64_t busy = 2 + wander(i, 13);
            ticks[i].busy += busy;
            ticks[i].idle += 100 - busy;
        }
        for (qsizetype i = 0; i < processes.size(); ++i) {
            const auto salt = static_cast<std::uint64_t>(i);
            // One in ten processes wakes at all; their share moves a little.
            if (salt % 10 == 0)
                processes[i].tickUser += 1'000'000 * (1 + wander(salt, 30));
        }
    }
};

void settle()
{
    for (int i = 0; i < 3; ++i) {
        samplingPool().waitForDone();
        QCoreApplication::processEvents();
    }
}

// The frames of the moves this second started, each then painted.
void stepFrames(FrameClock& frames)
{
    for (int frame = 0; frame < 100 && frames.runningCount() > 0; ++frame) {
        frames.tick();
        QCoreApplication::processEvents();
    }
}

// A clock the frames read: each frame one interval on.
class FrameTime final : public Clock {
public:
    double wallSeconds() const override { return 0; }
    std::chrono::nanoseconds monotonic() const override { return m_now += std::chrono::milliseconds(FrameClock::kFrameInterval); }

private:
    mutable std::chrono::nanoseconds m_now{std::chrono::hours(1)};
};

void CpuTabSecond(benchmark::State& state)
{
    QuietDesktop desktop;
    UserSettings& settings = UserSettings::shared();
    CPUTab tab(desktop.cpu, settings);
    FrameTime frameTime;
    FrameClock* frames = FrameClock::installManual(&tab, frameTime);
    tab.resize(916, 731);
    tab.show();
    for (int i = 0; i < 62; ++i) {
        desktop.step();
        desktop.cpu.sample();
        settle();
    }
    for (auto _ : state) {
        desktop.step();
        desktop.cpu.sample();
        settle();
        stepFrames(*frames);
    }
    drainSamplingPool();
}
BENCHMARK(CpuTabSecond)->Unit(benchmark::kMicrosecond);

void OverviewSecond(benchmark::State& state)
{
    QuietDesktop desktop;
    QTemporaryDir dir;
    UserSettings& settings = UserSettings::shared();
    MemoryProvider memory;
    BatteryProvider battery;
    DiskProvider disk;
    NetworkProvider network;
    AudioProvider audio{[] { return std::optional<Platform::AudioServerState>(); }};
    HistoricalDataStore store(dir.path());
    DaySelection days(desktop.clock);
    OverviewTab tab(OverviewSources{days, store, desktop.cpu, memory, battery, disk, network, audio, settings});
    FrameTime frameTime;
    FrameClock* frames = FrameClock::installManual(&tab, frameTime);
    tab.resize(916, 731);
    tab.show();
    const auto second = [&] {
        desktop.step();
        desktop.cpu.sample();
        memory.sample();
        disk.sample();
        network.sample();
        settle();
    };
    for (int i = 0; i < 62; ++i)
        second();
    for (auto _ : state) {
        second();
        stepFrames(*frames);
    }
    drainSamplingPool();
}
BENCHMARK(OverviewSecond)->Unit(benchmark::kMicrosecond);

} // namespace
