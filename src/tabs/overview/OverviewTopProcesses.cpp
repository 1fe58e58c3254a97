/*
 * Lists the processes with the most CPU use for the Overview, either from a recorded day's summary
 * or live from the CPU provider. KeyedRows matches rows to items by a string key, creating rows
 * with the shared style and filling them through showProcess. Recorded rows are keyed by name and
 * show averages over the day, while live rows are keyed by process id. m_shownLive holds the last
 * live list drawn, so an unchanged provider update costs nothing. In a sandbox only a banner is
 * built, m_rows stays null, and refresh and rowCount do nothing.
 */
#include "tabs/overview/OverviewTopProcesses.h"

#include "components/Divider.h"
#include "components/ElidedLabel.h"
#include "components/Formatters.h"
#include "components/KeyedRows.h"
#include "components/Sandbox.h"
#include "components/SandboxFeatureBanner.h"
#include "model/CPUProvider.h"
#include "platform/NumberText.h"
#include "tabs/PagePieces.h"
#include "tabs/ProcessRow.h"
#include "tabs/ProcessTable.h"
#include "tabs/overview/OverviewPieces.h"

#include <QVBoxLayout>

namespace Dunmorra {

namespace {
constexpr int kCpuColumnWidth = 56;
// The table header and the row style share these widths, so values line up under their titles.
constexpr int kMemoryColumnWidth = 80;

ProcessRow::Style processRowStyle()
{
    // The two value columns are CPU then memory, the same order in which showProcess passes its
    // values.
    return {6, uiFont(13),
            {{QStringLiteral("processCpu"), Tone::Primary, kCpuColumnWidth},
             {QStringLiteral("processMemory"), Tone::Secondary, kMemoryColumnWidth}},
            0.35};
}

// The name as the Overview shows it, its CPU share and its memory.
void showProcess(ProcessRow& row, const QString& key, const QString& name, double cpuPercent, std::uint64_t memoryBytes)
{
    // The percent is scaled to a fraction before localePercent, for example 12.5 becomes 0.125,
    // shown with one decimal; the empty string leaves the row's second text blank.
    row.update(key, OverviewPieces::shownName(name), QString(),
               {localePercent(cpuPercent / 100.0, 1), QString::fromStdString(formatBytes(memoryBytes))});
}
} // namespace

OverviewTopProcesses::OverviewTopProcesses(CPUProvider& cpu, UserSettings& settings, QWidget* parent)
    : QWidget(parent)
    , m_cpu(cpu)
{
    setObjectName(QStringLiteral("topProcesses"));
    auto* outer = PagePieces::listStack(this, 0);
    if (isSandboxed()) {
        outer->addWidget(new SandboxFeatureBanner(
            tr("Top processes unavailable"), tr("The sandbox does not allow access to per-process CPU and memory data."),
            settings));
        // Returning here leaves m_rows null, which is what refresh and rowCount test for.
        return;
    }
    auto* table = new ProcessTable(tr("Top processes"), {{tr("CPU"), kCpuColumnWidth}, {tr("Memory"), kMemoryColumnWidth}});
    m_rowsLayout = table->rows();
    m_rows = std::make_unique<KeyedRows<QString, ProcessRow>>(m_rowsLayout, ProcessTable::kFirstRow);
    m_rows->setRecycling(true);
    outer->addWidget(table);

    connect(&m_cpu, &CPUProvider::currentChanged, this, [this] {
        // A recorded day ignores provider updates; only the live view follows them.
        if (!m_day.isRecorded())
            refresh();
    });
    // The first fill uses the default m_day until showDay is called.
    refresh();
}

OverviewTopProcesses::~OverviewTopProcesses() = default;

void OverviewTopProcesses::showDay(const OverviewDay& day)
{
    m_day = day;
    refresh();
}

std::uint64_t OverviewTopProcesses::averageMemory(const HistoricProcess& process)
{
    // memorySum divided by cpuCount, so 600 MB over 3 gives 200 MB; a count below 1 gives 0
    // instead of dividing by zero.
    return process.cpuCount < 1 ? 0 : process.memorySum / static_cast<std::uint64_t>(process.cpuCount);
}

int OverviewTopProcesses::rowCount() const
{
    return m_rows ? m_rows->size() : 0;
}

void OverviewTopProcesses::refresh()
{
    if (!m_rows)
        return;
    if (const DailySummary* day = m_day.recorded()) {
        // Forgetting the last live list makes the next live refresh redraw, even when the snapshot
        // equals the one shown before the recorded day.
        m_shownLive.reset();
        // Recorded rows are keyed "name:" and live rows "pid:", so a recorded row and a live row
        // never match by key.
        m_rows->sync(
            day->topProcesses(), [](const HistoricProcess& p) { return QStringLiteral("name:") + p.name; },
            [](const HistoricProcess&) { return new ProcessRow(processRowStyle()); },
            [](ProcessRow& row, const HistoricProcess& p, int) {
                showProcess(row, QStringLiteral("name:") + p.name, p.name, p.averageCPU(), averageMemory(p));
            });
        return;
    }
    const QList<CPUSnapshot::ProcessInfo>& live = m_cpu.current().topProcesses;
    // An identical list, compared element by element, needs no sync.
    if (m_shownLive == live)
        return;
    m_shownLive = live;
    m_rows->sync(
        live, [](const CPUSnapshot::ProcessInfo& p) { return QStringLiteral("pid:%1").arg(p.id); },
        [](const CPUSnapshot::ProcessInfo&) { return new ProcessRow(processRowStyle()); },
        [](ProcessRow& row, const CPUSnapshot::ProcessInfo& p, int) {
            showProcess(row, QStringLiteral("pid:%1").arg(p.id), p.name, p.cpuPercent, p.memoryBytes);
        });
}

} // namespace Dunmorra
