/*
 * Builds the Power page and keeps it in step with a battery provider. The constructor connects
 * three provider signals and then calls followBattery. followBattery swaps between a no-battery
 * card and a full page made by buildBatteryPage and its section builders, which store every label,
 * row and tile they create in members. refreshCurrent writes the current reading into those
 * widgets, and refreshHistory writes the kept history. Both return at once while no page exists,
 * so their signals do nothing while the card is shown. The health trend section is created with
 * each page and goes away with it.
 */
#include "tabs/power/PowerTab.h"

#include "components/Card.h"
#include "components/Divider.h"
#include "components/PageStackLayout.h"
#include "components/Palette.h"
#include "components/SparklineView.h"
#include "components/StatusDot.h"
#include "components/Symbols.h"
#include "components/ThinBar.h"
#include "model/BatteryProvider.h"
#include "tabs/InfoRow.h"
#include "tabs/PagePieces.h"
#include "tabs/power/HealthTrendSection.h"
#include "tabs/power/PowerFigures.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace Dunmorra {

namespace {
// Height shared by every vertical divider in the electrical row, so they all line up at the same
// size.
constexpr int kTileDividerHeight = 44;

// A figure over its label, centred in an equal share of the row.
QWidget* metricTile(const QString& label, const QString& valueName, TextLabel*& value)
{
    // The value label goes back through the reference so the caller can keep it in a member and
    // update it later, while the returned tile is what goes into the row.
    auto* tile = new QWidget;
    // Gives the tile a name apart from its value label, e.g. "tile:voltageTile" next to
    // "voltageTile", so each can be looked up on its own.
    tile->setObjectName(QStringLiteral("tile:") + valueName);
    auto* stack = PagePieces::stack(tile, 4);
    stack->setContentsMargins(0, 8, 0, 8);
    value = new TextLabel(QString(), Fonts::value());
    value->setObjectName(valueName);
    value->setAlignment(Qt::AlignCenter);
    auto* caption = new TextLabel(label, Fonts::caption(), Tone::Secondary);
    caption->setAlignment(Qt::AlignCenter);
    stack->addWidget(value);
    stack->addWidget(caption);
    // An Ignored width with stretch 1 gives every tile an equal share of the row whatever its
    // text, so a longer figure does not widen its tile and squeeze its neighbours.
    QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    policy.setHorizontalStretch(1);
    tile->setSizePolicy(policy);
    return tile;
}

// Puts a section title over a card, 10 pixels apart, in a wrapper with the given object name.
QWidget* titledSection(const QString& title, QWidget* card, const QString& name)
{
    auto* section = new QWidget;
    section->setObjectName(name);
    auto* stack = PagePieces::stack(section, 10);
    stack->addWidget(PagePieces::sectionTitle(title));
    stack->addWidget(card);
    return section;
}
} // namespace

// The history directory and clock are only kept here, to be handed to the health trend section
// each time followBattery builds a new page.
PowerTab::PowerTab(BatteryProvider& battery, QString historyDirectory, const Clock& clock, QWidget* parent)
    : TabPage(parent)
    , m_battery(battery)
    , m_historyDirectory(std::move(historyDirectory))
    , m_clock(clock)
{
    setObjectName(QStringLiteral("tab.power"));
    // With the scroll bar always shown, the content width stays the same whether or not the page
    // overflows.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    connect(&m_battery, &BatteryProvider::currentChanged, this, &PowerTab::refreshCurrent);
    connect(&m_battery, &BatteryProvider::historyChanged, this, &PowerTab::refreshHistory);
    // Gaining or losing a battery runs followBattery again, which swaps the page and the card.
    connect(&m_battery, &BatteryProvider::hasBatteryChanged, this, &PowerTab::followBattery);
    // Run once after connecting, so the page or the card is in place before any signal arrives.
    followBattery();
}

QWidget* PowerTab::buildNoBatteryCard()
{
    auto* content = new QWidget;
    auto* stack = PagePieces::stack(content, 0);
    auto* text = new IconLabel(QStringLiteral("battery.slash"), tr("No battery found"), Fonts::value(), secondaryText());
    text->label()->setObjectName(QStringLiteral("noBatteryText"));
    stack->addWidget(text);
    auto* card = new Card(content, nullptr);
    card->setObjectName(QStringLiteral("noBatteryCard"));
    return card;
}

void PowerTab::followBattery()
{
    // Returns when what is shown already matches the provider: a page while there is a battery, a
    // card while there is none. A repeated hasBatteryChanged with no real change therefore leaves
    // the widgets and the trend section's state alone.
    if (m_battery.hasBattery() ? m_page != nullptr : m_noBattery != nullptr)
        return;
    // Either way round the old content goes: a battery found replaces the
    // card, and the last one pulled takes its page, figures and all, with it.
    delete m_noBattery;
    m_noBattery = nullptr;
    delete m_page;
    m_page = nullptr;
    // The trend section was a child of the deleted page, so the pointer is only cleared, not
    // deleted. healthTrend() returns null until a new page is built.
    m_trend = nullptr;
    if (!m_battery.hasBattery()) {
        stack()->addWidget(m_noBattery = buildNoBatteryCard());
        return;
    }
    // m_page is set before the refreshes below, because both return early while it is null.
    stack()->addWidget(m_page = buildBatteryPage());
    // Both refreshes run at once so the new page shows the current reading and history, not empty
    // labels until the next provider signal.
    refreshCurrent();
    refreshHistory();
}

QWidget* PowerTab::buildBatteryPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("batteryPage"));
    // Laid out as the tab's own stack, which it stands in for.
    auto* stack = new PageStackLayout(page);
    stack->setContentsMargins(0, 0, 0, 0);
    // Takes the tab stack's spacing, so sections inside the page sit as far apart as they would
    // directly in the tab.
    stack->setSpacing(TabPage::stack()->spacing());
    auto* top = cardRow();
    QWidget* status = buildStatusCard();
    QWidget* source = buildSourceCard();
    shareRowWidth(status);
    shareRowWidth(source);
    // Both top cards get stretch 1 so they split the row evenly.
    top->addWidget(status, 1, Qt::AlignVCenter);
    top->addWidget(source, 1, Qt::AlignVCenter);
    stack->addLayout(top);
    stack->addWidget(buildElectricalSection());
    stack->addWidget(buildHealthSection());
    // Created here so m_trend points at the live section. It is given the history directory and
    // clock kept by the constructor.
    m_trend = new HealthTrendSection(m_historyDirectory, m_clock);
    stack->addWidget(m_trend);
    stack->addWidget(buildChargeHistorySection());
    return page;
}

QWidget* PowerTab::buildStatusCard()
{
    auto* content = new QWidget;
    auto* stack = PagePieces::stack(content, 8);
    // The symbol starts as the full battery and the bar below starts green. refreshCurrent
    // replaces both with values from the first reading.
    m_batteryTitle = PagePieces::cardTitle(QStringLiteral("battery.100percent"), tr("Battery"));
    m_batteryTitle->symbolView()->setObjectName(QStringLiteral("batterySymbol"));
    stack->addWidget(m_batteryTitle);
    m_percent = new TextLabel(QString(), Fonts::bigFigure());
    m_percent->setObjectName(QStringLiteral("batteryPercent"));
    stack->addWidget(m_percent);
    m_percentBar = new ThinBar(paletteGreen());
    m_percentBar->setObjectName(QStringLiteral("batteryBar"));
    stack->addWidget(m_percentBar);
    m_detail = new TextLabel(QString(), Fonts::caption(), Tone::Secondary);
    m_detail->setObjectName(QStringLiteral("batteryDetail"));
    stack->addWidget(m_detail);
    auto* card = new Card(content, nullptr);
    card->setObjectName(QStringLiteral("statusCard"));
    return card;
}

QWidget* PowerTab::buildSourceCard()
{
    auto* content = new QWidget;
    auto* stack = PagePieces::stack(content, 12);
    stack->addWidget(PagePieces::cardTitle(QStringLiteral("powerplug"), tr("Power Source")));
    auto* status = PagePieces::row(8);
    m_statusDot = new StatusDot(palettePrimary(), 10);
    m_statusDot->setObjectName(QStringLiteral("statusDot"));
    m_statusText = new TextLabel(QString(), Fonts::value());
    m_statusText->setObjectName(QStringLiteral("powerStatus"));
    status->addWidget(m_statusDot, 0, Qt::AlignVCenter);
    status->addWidget(m_statusText, 0, Qt::AlignVCenter);
    status->addStretch(1);
    stack->addLayout(status);
    // Created with an empty label, because refreshCurrent sets it to "Charging" or "Draw" on each
    // reading.
    m_powerRow = new InfoRow(QString(), QStringLiteral("powerValue"));
    m_powerRow->setObjectName(QStringLiteral("powerRow"));
    m_powerRow->label()->setObjectName(QStringLiteral("powerLabel"));
    m_temperatureRow = new InfoRow(tr("Temperature"), QStringLiteral("temperatureValue"));
    m_temperatureRow->setObjectName(QStringLiteral("temperatureRow"));
    stack->addWidget(m_powerRow);
    stack->addWidget(m_temperatureRow);
    auto* card = new Card(content, nullptr);
    card->setObjectName(QStringLiteral("sourceCard"));
    return card;
}

QWidget* PowerTab::buildElectricalSection()
{
    auto* content = new QWidget;
    auto* row = PagePieces::row(0);
    content->setLayout(row);
    row->addWidget(metricTile(tr("Voltage"), QStringLiteral("voltageTile"), m_voltageTile));
    row->addWidget(Divider::vertical(kTileDividerHeight), 0, Qt::AlignVCenter);
    row->addWidget(metricTile(tr("Current"), QStringLiteral("currentTile"), m_currentTile));
    row->addWidget(Divider::vertical(kTileDividerHeight), 0, Qt::AlignVCenter);
    row->addWidget(metricTile(tr("Power"), QStringLiteral("powerTile"), m_powerTile));
    // This divider and the temperature tile are kept in members, unlike the other two dividers, so
    // refreshCurrent can hide both together when there is no temperature. That way no divider is
    // left hanging at the row's end.
    m_temperatureDivider = Divider::vertical(kTileDividerHeight);
    row->addWidget(m_temperatureDivider, 0, Qt::AlignVCenter);
    m_temperatureTile = metricTile(tr("Temp"), QStringLiteral("temperatureTile"), m_temperatureValue);
    row->addWidget(m_temperatureTile);
    auto* card = new Card(content, nullptr);
    card->setObjectName(QStringLiteral("electricalCard"));
    return titledSection(tr("Electrical"), card, QStringLiteral("electrical"));
}

QWidget* PowerTab::buildHealthSection()
{
    auto* content = new QWidget;
    auto* stack = PagePieces::stack(content, 8);
    m_condition = new InfoRow(tr("Condition"), QStringLiteral("conditionValue"));
    m_health = new InfoRow(tr("Health"), QStringLiteral("healthValue"));
    m_cycles = new InfoRow(tr("Cycle Count"), QStringLiteral("cycleCountValue"));
    m_currentCapacity = new InfoRow(tr("Current Capacity"), QStringLiteral("currentCapacityValue"));
    m_currentCapacity->setObjectName(QStringLiteral("currentCapacityRow"));
    // Kept so it can hide along with the current capacity row. The other dividers always show,
    // because the condition, health and cycle rows above them are never hidden.
    m_currentCapacityDivider = new Divider(0.4);
    m_designCapacity = new InfoRow(tr("Design Capacity"), QStringLiteral("designCapacityValue"));
    m_designCapacity->setObjectName(QStringLiteral("designCapacityRow"));
    stack->addWidget(m_condition);
    stack->addWidget(new Divider(0.4));
    stack->addWidget(m_health);
    stack->addWidget(new Divider(0.4));
    stack->addWidget(m_cycles);
    stack->addWidget(new Divider(0.4));
    stack->addWidget(m_currentCapacity);
    stack->addWidget(m_currentCapacityDivider);
    stack->addWidget(m_designCapacity);
    auto* card = new Card(content, nullptr);
    card->setObjectName(QStringLiteral("healthCard"));
    return titledSection(tr("Battery Health"), card, QStringLiteral("batteryHealth"));
}

QWidget* PowerTab::buildChargeHistorySection()
{
    auto* section = new QWidget;
    section->setObjectName(QStringLiteral("chargeHistory"));
    auto* stack = PagePieces::stack(section, 8);
    // This section has no card around it. The sparkline is fixed at 40 pixels high, with "0%" and
    // "100%" captions in a row beneath it.
    stack->addWidget(PagePieces::cardTitle(QStringLiteral("chart.xyaxis.line"), tr("Charge history  (last 30 min)")));
    // The accessible name of this line is a fixed text, not one of the catalogue.
    m_chargeSparkline = new SparklineView(accentColor(), false, SparklineView::trendName());
    m_chargeSparkline->setObjectName(QStringLiteral("chargeSparkline"));
    m_chargeSparkline->setFixedHeight(40);
    stack->addWidget(m_chargeSparkline);
    stack->addLayout(PagePieces::edgeRow(new TextLabel(tr("0%"), Fonts::caption(), Tone::Secondary),
                                         new TextLabel(tr("100%"), Fonts::caption(), Tone::Secondary)));
    return section;
}

void PowerTab::refreshCurrent()
{
    // Every pointer used below belongs to the page, so nothing is done while the no-battery card
    // is shown.
    if (!m_page)
        return;
    const BatterySnapshot& b = m_battery.current();

    m_batteryTitle->symbolView()->setSymbol(PowerFigures::batteryIconName(b));
    m_percent->setTextIfChanged(PagePieces::wholePercent(static_cast<double>(b.percent)));
    m_percentBar->setColor(PowerFigures::percentColor(b));
    // The bar takes the charge as a fraction: 42 % fills 0.42 of it.
    m_percentBar->setFraction(static_cast<double>(b.percent) / 100.0);
    m_detail->setTextIfChanged(PowerFigures::statusDetail(b));

    m_statusDot->setColor(PowerFigures::statusColor(b));
    m_statusText->setTextIfChanged(PowerFigures::powerStatusText(b));
    const double watts = PowerFigures::powerWatts(b);
    // The power row hides whenever powerWatts gives 0: a missing voltage or current, or a zero
    // reading. The power tile below still shows that 0. For example, 12500 mV and 1500 mA give
    // 18750000 / 10^6 = 18.75 W, and the row shows.
    m_powerRow->setVisible(watts > 0);
    // The same wattage is labelled by direction: "Charging" while the battery charges, "Draw"
    // otherwise.
    m_powerRow->setLabel(b.isCharging ? tr("Charging") : tr("Draw"));
    m_powerRow->setValue(PowerFigures::wattsText(watts));
    // Without a temperature the row hides and keeps its last text; the value is only written when
    // a reading is present.
    m_temperatureRow->setVisible(b.temperatureCelsius.has_value());
    if (b.temperatureCelsius)
        m_temperatureRow->setValue(PowerFigures::temperatureText(*b.temperatureCelsius));

    m_voltageTile->setTextIfChanged(PowerFigures::voltageText(b.voltageMV));
    m_currentTile->setTextIfChanged(PowerFigures::currentText(b.amperageMa));
    m_powerTile->setTextIfChanged(PowerFigures::wattsText(watts));
    // The temperature tile and its divider follow the same presence test as the temperature row
    // above.
    m_temperatureDivider->setVisible(b.temperatureCelsius.has_value());
    m_temperatureTile->setVisible(b.temperatureCelsius.has_value());
    if (b.temperatureCelsius)
        m_temperatureValue->setTextIfChanged(PowerFigures::temperatureText(*b.temperatureCelsius));

    m_condition->setValue(conditionLabel(b.condition));
    m_health->setValue(PagePieces::wholePercent(static_cast<double>(b.healthPercent)));
    m_cycles->setValue(QString::number(b.cycleCount));
    // The capacity rows show only at 1 mAh or more, so a zero or negative reading hides them,
    // along with the current capacity row's divider. The value text is still written while a row
    // is hidden.
    m_currentCapacity->setVisible(b.currentCapacityMah >= 1);
    m_currentCapacityDivider->setVisible(b.currentCapacityMah >= 1);
    m_currentCapacity->setValue(PowerFigures::capacityText(b.currentCapacityMah));
    m_designCapacity->setVisible(b.designCapacityMah >= 1);
    m_designCapacity->setValue(PowerFigures::capacityText(b.designCapacityMah));

    // Passes the live health on to the trend section with every reading.
    m_trend->setLiveHealth(b.healthPercent);
}

void PowerTab::refreshHistory()
{
    if (!m_page)
        return;
    // Rebuilds the whole sparkline on each history change, from the charge fractions in
    // oldest-first order.
    m_chargeSparkline->setValues(PowerFigures::chargeSeries(m_battery.history()));
}

} // namespace Dunmorra
