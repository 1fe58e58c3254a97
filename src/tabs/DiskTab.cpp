/*
 * Builds the Disk page from a DiskProvider and keeps it in step with the provider's two signals.
 * The constructor lays out two RateTiles for read and write, a history card with an
 * OverlaidSparklineView, and a volume card, keeping pointers to the labels, lines and bar it
 * updates later. refreshCurrent rewrites the rate and volume figures from the provider's current
 * snapshot, calling holdVolumeFigures first so label sizes are set again only when the volume
 * total changes. refreshHistory turns the provider's history ring into read and write series for
 * both tile trends and the overlaid chart. Both refreshes also run once at the end of
 * construction.
 */
#include "tabs/DiskTab.h"

#include "components/Card.h"
#include "components/Formatters.h"
#include "components/OverlaidSparklineView.h"
#include "components/Palette.h"
#include "components/PlainText.h"
#include "components/SparklineView.h"
#include "components/Symbols.h"
#include "components/ThinBar.h"
#include "model/DiskProvider.h"
#include "tabs/LegendItem.h"
#include "tabs/PagePieces.h"
#include "tabs/RateTile.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace Dunmorra {

namespace {
// The write curve's colour, orange at 0.8 alpha, shared by the chart and its legend item so the
// two always match.
QColor writeCurveColor()
{
    return withAlpha(paletteOrange(), 0.8);
}
} // namespace

DiskTab::DiskTab(DiskProvider& disk, QWidget* parent)
    : TabPage(parent)
    , m_disk(disk)
{
    setObjectName(QStringLiteral("tab.disk"));
    // With the bar always shown, the viewport keeps the same width whether or not the content
    // overflows.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto* tiles = cardRow();
    auto* read = new RateTile(QStringLiteral("arrow.down.circle"), tr("Read"), "readRate", accentColor());
    auto* write = new RateTile(QStringLiteral("arrow.up.circle"), tr("Write"), "writeRate", accentColor());
    // The tiles' own widgets, kept here so the refresh slots can write into them without going
    // through the tiles.
    m_readRate = read->rate();
    m_readTileLine = read->trend();
    m_writeRate = write->rate();
    m_writeTileLine = write->trend();
    shareRowWidth(read);
    shareRowWidth(write);
    // Stretch 1 on both tiles splits the row's width evenly between read and write.
    tiles->addWidget(read, 1, Qt::AlignVCenter);
    tiles->addWidget(write, 1, Qt::AlignVCenter);
    stack()->addLayout(tiles);
    stack()->addWidget(buildHistoryCard());
    stack()->addWidget(buildVolumeSection());

    // The slots write into every stored widget pointer, so the connections and first refreshes
    // come only after all three sections are built.
    connect(&m_disk, &DiskProvider::currentChanged, this, &DiskTab::refreshCurrent);
    connect(&m_disk, &DiskProvider::historyChanged, this, &DiskTab::refreshHistory);
    // First fill from whatever the provider holds now, so the page shows figures before the first
    // signal arrives.
    refreshCurrent();
    refreshHistory();
}

QWidget* DiskTab::buildHistoryCard()
{
    auto* content = new QWidget;
    auto* stack = PagePieces::stack(content, 8);
    stack->addWidget(PagePieces::cardTitle(QStringLiteral("chart.xyaxis.line"), tr("I/O history  (last 60 s)")));

    // Both curves in one view, the write curve over the read one, each on
    // its own scale.
    m_ioChart = new OverlaidSparklineView(accentColor(), writeCurveColor(), SparklineView::trendName());
    m_ioChart->setObjectName(QStringLiteral("ioChart"));
    // Fixed at 60 high, against 32 for the trend lines inside the rate tiles.
    m_ioChart->setFixedHeight(60);
    stack->addWidget(m_ioChart);

    auto* legend = PagePieces::row(12);
    legend->addWidget(new LegendItem(accentColor(), tr("Read")));
    legend->addWidget(new LegendItem(writeCurveColor(), tr("Write")));
    legend->addStretch(1);
    stack->addLayout(legend);
    auto* card = new Card(content, nullptr);
    card->setObjectName(QStringLiteral("ioCard"));
    return card;
}

QWidget* DiskTab::buildVolumeSection()
{
    auto* section = new QWidget;
    section->setObjectName(QStringLiteral("volumes"));
    auto* outer = PagePieces::stack(section, 10);
    outer->addWidget(PagePieces::sectionTitle(tr("Volumes")));

    auto* content = new QWidget;
    auto* stack = PagePieces::stack(content, 10);
    // All four volume texts start empty; refreshCurrent fills them.
    m_volumeName = new IconLabel(QStringLiteral("internaldrive"), QString(), Fonts::sectionTitle(), palettePrimary());
    m_volumeName->label()->setObjectName(QStringLiteral("volumeName"));
    m_free = new TextLabel(QString(), Fonts::value());
    m_free->setObjectName(QStringLiteral("volumeFree"));
    // Right-aligned so the free figure ends at the card's trailing edge even while its label is
    // held wider than its text.
    m_free->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    stack->addLayout(PagePieces::edgeRow(m_volumeName, m_free));
    m_volumeBar = new ThinBar(accentColor());
    m_volumeBar->setObjectName(QStringLiteral("volumeBar"));
    stack->addWidget(m_volumeBar);
    m_used = new TextLabel(QString(), Fonts::caption(), Tone::Secondary);
    m_used->setObjectName(QStringLiteral("volumeUsed"));
    m_total = new TextLabel(QString(), Fonts::caption(), Tone::Secondary);
    m_total->setObjectName(QStringLiteral("volumeTotal"));
    stack->addLayout(PagePieces::edgeRow(m_used, m_total));
    outer->addWidget(new Card(content, nullptr));
    return section;
}

// For 250 GB used of 500 GB the result is 0.5; the zero check avoids a division by zero for a
// volume reporting no size.
double DiskTab::volumeFraction(const DiskSnapshot& snapshot)
{
    if (snapshot.volumeTotalBytes == 0)
        return 0;
    // Both sides become double before dividing, since integer division would give 0 for every
    // partly filled volume.
    return static_cast<double>(snapshot.volumeUsedBytes) / static_cast<double>(snapshot.volumeTotalBytes);
}

// One value per sample, in the order forEachOrdered visits them; an empty ring gives an empty
// vector.
std::vector<double> DiskTab::readSeries(const HistoryRing<DiskSnapshot>& history)
{
    std::vector<double> out;
    // Reserved once for the ring's size so the pushes below do not reallocate.
    out.reserve(static_cast<std::size_t>(history.size()));
    history.forEachOrdered([&](const Sample<DiskSnapshot>& s) { out.push_back(s.value.readBytesPerSec); });
    return out;
}

// Same as readSeries, taking each sample's write rate instead.
std::vector<double> DiskTab::writeSeries(const HistoryRing<DiskSnapshot>& history)
{
    std::vector<double> out;
    out.reserve(static_cast<std::size_t>(history.size()));
    history.forEachOrdered([&](const Sample<DiskSnapshot>& s) { out.push_back(s.value.writeBytesPerSec); });
    return out;
}

void DiskTab::refreshCurrent()
{
    const DiskSnapshot& now = m_disk.current();
    m_readRate->setTextIfChanged(QString::fromStdString(formatBytesPerSecond(now.readBytesPerSec)));
    m_writeRate->setTextIfChanged(QString::fromStdString(formatBytesPerSecond(now.writeBytesPerSec)));
    m_volumeName->label()->setTextIfChanged(oneLine(now.volumeName));
    // Runs before the free and used texts are set, so their labels already hold the size for this
    // total when the new text arrives.
    holdVolumeFigures(now.volumeTotalBytes);
    m_free->setTextIfChanged(tr("%1 free").arg(QString::fromStdString(formatBytes(now.volumeFreeBytes))));
    m_volumeBar->setFraction(volumeFraction(now));
    m_used->setTextIfChanged(tr("%1 used").arg(QString::fromStdString(formatBytes(now.volumeUsedBytes))));
    m_total->setTextIfChanged(tr("%1 total").arg(QString::fromStdString(formatBytes(now.volumeTotalBytes))));
}

// m_heldTotal starts empty, so the first call always holds sizes, even for a total of 0; later
// calls with the same total return at once.
void DiskTab::holdVolumeFigures(std::uint64_t total)
{
    // Free and used space move with every file written: held at the widest
    // figure the volume's size allows, a new one repaints its label alone.
    if (m_heldTotal == total)
        return;
    m_heldTotal = total;
    QStringList free, used;
    // Each candidate figure is wrapped in the same translated phrases refreshCurrent uses, so the
    // measured texts have the shown texts' form.
    for (const std::string& figure : widestBytes(total)) {
        free << tr("%1 free").arg(QString::fromStdString(figure));
        used << tr("%1 used").arg(QString::fromStdString(figure));
    }
    m_free->holdSizeFor(free);
    m_used->holdSizeFor(used);
}

void DiskTab::refreshHistory()
{
    // The tile trends get the vectors before the chart does, because the chart's call moves both
    // out.
    std::vector<double> reads = readSeries(m_disk.history());
    std::vector<double> writes = writeSeries(m_disk.history());
    m_readTileLine->setValues(reads);
    m_writeTileLine->setValues(writes);
    m_ioChart->setValues(std::move(reads), std::move(writes));
}

} // namespace Dunmorra
