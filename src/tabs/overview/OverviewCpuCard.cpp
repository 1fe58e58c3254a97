/*
 * Shows CPU load on the overview, either live from a CPUProvider or from a recorded day. showDay
 * stores the day and refresh picks the source: a recorded summary gives the day's average, hourly
 * series and peak, otherwise the provider's current usage, history series and sample count.
 * Provider signals refresh the card only while no recorded day is shown, so live readings never
 * overwrite a past day.
 */
#include "tabs/overview/OverviewCpuCard.h"

#include "components/Card.h"
#include "components/Conversions.h"
#include "components/ElidedLabel.h"
#include "components/Palette.h"
#include "components/SparklineView.h"
#include "components/Symbols.h"
#include "model/CPUProvider.h"
#include "tabs/CPUTab.h"
#include "tabs/PagePieces.h"
#include "tabs/overview/OverviewPieces.h"

#include <QVBoxLayout>

namespace Dunmorra {

OverviewCpuCard::OverviewCpuCard(CPUProvider& cpu, QWidget* parent)
    : QWidget(parent)
    , m_cpu(cpu)
{
    setObjectName(QStringLiteral("cpuCard"));
    QVBoxLayout* stack = nullptr;
    Card* card = OverviewPieces::metricCard("cpuCardFrame", stack, 8);
    stack->addWidget(OverviewPieces::cardHeader(QStringLiteral("cpu"), tr("CPU")));
    m_value = OverviewPieces::figure(32, "cpuValue");
    // As wide as the widest percent from the start: a load of 5 % after one
    // of 12 % would otherwise lay the whole page out again.
    m_value->holdSizeFor(PagePieces::widestWholePercents());
    stack->addWidget(OverviewPieces::atLeast(m_value, 80));
    m_trend = new SparklineView(accentColor(), false, SparklineView::trendName());
    m_trend->setObjectName(QStringLiteral("cpuTrend"));
    m_trend->setFixedHeight(28);
    stack->addWidget(m_trend);
    m_caption = OverviewPieces::caption("cpuCaption", Tone::Tertiary);
    stack->addWidget(m_caption);
    PagePieces::stack(this, 0)->addWidget(card);

    const auto live = [this] {
        if (!m_day.isRecorded())
            refresh();
    };
    connect(&m_cpu, &CPUProvider::currentChanged, this, live);
    connect(&m_cpu, &CPUProvider::historyChanged, this, live);
    refresh();
}

void OverviewCpuCard::showDay(const OverviewDay& day)
{
    m_day = day;
    refresh();
}

QString OverviewCpuCard::liveCaption(int samples)
{
    // Nine samples read Collecting…; from ten on the caption counts them, as Last 10 s, Last 42 s.
    if (samples < 10)
        return tr("Collecting…");
    return tr("Last %1 s").arg(samples);
}

QString OverviewCpuCard::recordedCaption(double peakPercent)
{
    // The peak is truncated like the main figure, so a 73.6 peak reads 73 in the locale's percent
    // form.
    return tr("Peak %1  ·  Hourly avg, 24 h").arg(PagePieces::wholePercent(peakPercent));
}

void OverviewCpuCard::refresh()
{
    if (const DailySummary* day = m_day.recorded()) {
        m_value->setTextIfChanged(PagePieces::wholePercent(day->avgCPU()));
        m_trend->setValues(day->cpuHourlySeries());
        m_caption->setTextIfChanged(recordedCaption(day->peakCPU()));
        // Returns so none of the live values below mix into a recorded day.
        return;
    }
    m_value->setTextIfChanged(PagePieces::wholePercent(m_cpu.current().usagePercent));
    m_trend->setValues(CPUTab::usageCardSeries(m_cpu.history()));
    // The caption's count is the number of samples in the provider's history.
    m_caption->setTextIfChanged(liveCaption(m_cpu.history().size()));
}

} // namespace Dunmorra
