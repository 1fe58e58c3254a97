/*
 * Builds the Overview tab as a day header above two bodies, a no-data view and a grid of cards,
 * and keeps them in step with the shared day selection and the history store. Each change of day
 * runs through showSelectedDay. An invalid date means live. A day the store already holds is
 * copied into m_summary and drawn. Any other day is requested from the store and shown as Reading
 * until dayLoaded or dayUnavailable answers. m_body records which body is up, and a timer that
 * runs only while the tab is shown rechecks the header and retries days that had no data.
 */
#include "tabs/overview/OverviewTab.h"

#include "components/Symbols.h"
#include "components/Palette.h"
#include "history/HistoricalDataStore.h"
#include "model/DaySelection.h"
#include "tabs/PagePieces.h"
#include "tabs/overview/OverviewAudioCard.h"
#include "tabs/overview/OverviewBatteryCard.h"
#include "tabs/overview/OverviewCpuCard.h"
#include "tabs/overview/OverviewDayHeader.h"
#include "tabs/overview/OverviewMemoryCard.h"
#include "tabs/overview/OverviewNetworkCard.h"
#include "tabs/overview/OverviewStorageCard.h"
#include "tabs/overview/OverviewTopProcesses.h"

#include <QGridLayout>
#include <QLocale>
#include <QVBoxLayout>

namespace Dunmorra {

namespace {
// Interval of m_recheck; the header's comment on recheck promises the same 2 s.
constexpr int kRecheckMs = 2000;
} // namespace

OverviewTab::OverviewTab(OverviewSources sources, QWidget* parent)
    : TabPage(parent)
    , m_days(sources.days)
    , m_history(sources.history)
{
    setObjectName(QStringLiteral("tab.overview"));
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    stack()->setContentsMargins(16, 16, 16, 16);
    stack()->setSpacing(12);

    m_header = new OverviewDayHeader;
    stack()->addWidget(m_header);
    // Both bodies go into the stack under the header; setBody shows at most one of them, and the
    // no-data view starts hidden.
    m_noData = buildNoDataView();
    stack()->addWidget(m_noData);
    m_content = buildContent(sources);
    stack()->addWidget(m_content);

    connect(m_header, &OverviewDayHeader::previousDayPressed, this, [this] { m_days.shiftSelectedDate(-1); });
    connect(m_header, &OverviewDayHeader::nextDayPressed, this, [this] { m_days.shiftSelectedDate(+1); });
    // An invalid QDate is how this tab means live: dayLabel turns it into "Live" and
    // showSelectedDay clears the summary for it.
    connect(m_header, &OverviewDayHeader::livePressed, this, [this] { m_days.setSelectedDate(QDate()); });
    // selectionChanged clears the network choice before redrawing, so the network card never
    // filters a new day by the old day's network.
    connect(&m_days, &DaySelection::selectedDateChanged, this, &OverviewTab::selectionChanged);
    // At midnight a live view's yesterday moves on, and a "Yesterday" is a date.
    connect(&m_days, &DaySelection::todayChanged, this, &OverviewTab::refreshHeader);

    connect(&m_history, &HistoricalDataStore::dayLoaded, this, [this](QDate day) {
        // A read that finishes after the user has moved to another day is ignored; for the
        // selected day the redraw now finds the summary held.
        if (day == m_days.selectedDate())
            showSelectedDay();
    });
    connect(&m_history, &HistoricalDataStore::dayUnavailable, this, [this](QDate day) {
        // Only a day with no summary on screen turns into the no-data view; cards already showing
        // a summary stay up.
        if (day == m_days.selectedDate() && !m_summary)
            setBody(Body::NoData);
    });
    // The recorder rewrote a day on screen (yesterday, just after midnight).
    connect(&m_history, &HistoricalDataStore::cacheChanged, this, [this] {
        const DailySummary* held = m_history.held(m_days.selectedDate());
        // Redraws only when the store's copy differs from the one shown; while live m_summary is
        // empty, so the live view is never redrawn from here.
        if (held && m_summary && !(*held == *m_summary))
            showSelectedDay();
    });

    // Only while the tab is on screen: hidden, nothing it would redo shows,
    // and showing it again rechecks at once.
    m_recheck.setInterval(kRecheckMs);
    // The timer is not started here; showEvent starts it and hideEvent stops it.
    connect(&m_recheck, &QTimer::timeout, this, &OverviewTab::recheck);

    // The selection is shared and may already hold a date chosen on another tab, so the first draw
    // follows it.
    showSelectedDay();
}

OverviewTab::~OverviewTab() = default;

QWidget* OverviewTab::buildNoDataView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("noDataView"));
    auto* stack = PagePieces::stack(view, 12);
    stack->setContentsMargins(0, 60, 0, 0);
    stack->addWidget(new SymbolView(QStringLiteral("clock.badge.questionmark"), 40, secondaryText()), 0,
                     Qt::AlignHCenter);
    auto* title = new TextLabel(tr("No data for this day"), uiFont(13, QFont::DemiBold), Tone::Secondary);
    title->setObjectName(QStringLiteral("noDataTitle"));
    title->setAlignment(Qt::AlignCenter);
    stack->addWidget(title, 0, Qt::AlignHCenter);
    auto* note = new TextLabel(tr("Halvorin records data in the background while running."), uiFont(10),
                               Tone::Tertiary);
    note->setObjectName(QStringLiteral("noDataNote"));
    note->setAlignment(Qt::AlignCenter);
    note->setWordWrap(true);
    stack->addWidget(note);
    // Stays hidden until setBody picks Body::NoData.
    view->hide();
    return view;
}

QWidget* OverviewTab::buildContent(OverviewSources& sources)
{
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("overviewContent"));
    auto* stack = PagePieces::listStack(content, 12);

    auto* gridHost = new QWidget;
    gridHost->setObjectName(QStringLiteral("metricGrid"));
    auto* grid = new QGridLayout(gridHost);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(10);
    m_cpu = new OverviewCpuCard(sources.cpu);
    m_memory = new OverviewMemoryCard(sources.memory);
    m_battery = new OverviewBatteryCard(sources.battery);
    m_storage = new OverviewStorageCard(sources.disk, sources.uptime);
    m_network = new OverviewNetworkCard(sources.network, sources.openLocationSettings);
    grid->addWidget(m_cpu, 0, 0, Qt::AlignTop);
    grid->addWidget(m_memory, 0, 1, Qt::AlignTop);
    grid->addWidget(m_battery, 0, 2, Qt::AlignTop);
    // The storage card spans columns 0 and 1 of the second row, and the network card takes column
    // 2 under the battery card.
    grid->addWidget(m_storage, 1, 0, 1, 2, Qt::AlignTop);
    grid->addWidget(m_network, 1, 2, Qt::AlignTop);
    for (int column = 0; column < 3; ++column) {
        grid->setColumnStretch(column, 1);
        // Equal stretch gives the three columns equal shares of the width, and none gets narrower
        // than 160 px, so the grid needs at least 3 × 160 + 2 × 10 = 500 px.
        grid->setColumnMinimumWidth(column, 160);
    }
    stack->addWidget(gridHost);

    // The audio card and the process list sit below the grid at full width.
    m_audio = new OverviewAudioCard(sources.audio);
    stack->addWidget(m_audio);
    m_processes = new OverviewTopProcesses(sources.cpu, sources.settings);
    stack->addWidget(m_processes);
    return content;
}

bool OverviewTab::isHistorical() const
{
    return !m_days.isLive();
}

bool OverviewTab::hasPreviousDay() const
{
    const QDate before = m_days.shownDay().addDays(-1);
    // On an invalid shown day, addDays yields another invalid date, and the validity test keeps it
    // from reaching the store; hasFile reports only that a file exists, not that it can be read.
    return before.isValid() && m_history.hasFile(before);
}

QString OverviewTab::dayLabel() const
{
    return dayLabel(m_days.selectedDate(), m_days.today());
}

QString OverviewTab::dayLabel(QDate selected, QDate today)
{
    if (!selected.isValid())
        return tr("Live");
    // Only the day right before today reads "Yesterday"; two days back is already a formatted
    // date, which is why todayChanged refreshes the header.
    if (selected == today.addDays(-1))
        return tr("Yesterday");
    return QLocale().toString(selected, QStringLiteral("MMM d, yyyy"));
}

const NetworkFilter& OverviewTab::networkFilter() const
{
    // m_network is set by buildContent in the constructor, so it is non-null for the tab's whole
    // life.
    return m_network->filter();
}

void OverviewTab::showEvent(QShowEvent* event)
{
    TabPage::showEvent(event);
    // Rechecks at once, so a day file that appeared while the tab was hidden shows without waiting
    // a full interval.
    recheck();
    m_recheck.start();
}

void OverviewTab::hideEvent(QHideEvent* event)
{
    // Stops the polling first, so a hidden tab reads no files.
    m_recheck.stop();
    TabPage::hideEvent(event);
}

void OverviewTab::selectionChanged()
{
    // A network chosen for one day never carries over to another.
    m_network->choose(std::nullopt);
    showSelectedDay();
}

void OverviewTab::showSelectedDay()
{
    const QDate day = m_days.selectedDate();
    if (!day.isValid()) {
        m_summary.reset();
    } else if (const DailySummary* held = m_history.held(day)) {
        m_summary = *held;
    } else {
        // Reading hides both bodies, so only the header shows, and the cards keep their old
        // contents out of sight until dayLoaded redraws them.
        m_summary.reset();
        setBody(Body::Reading);
        m_history.request(day);
        // The header still refreshes before returning, so the new day's label and buttons show
        // while the file is read.
        refreshHeader();
        return;
    }
    // The cards get the summary pointer, which is null when live, and all of them take the same
    // day.
    const OverviewDay shown(historicalSummary());
    m_cpu->showDay(shown);
    m_memory->showDay(shown);
    m_battery->showDay(shown);
    m_storage->showDay(shown);
    m_network->showDay(shown);
    m_audio->showRecordedNote(isHistorical());
    m_processes->showDay(shown);
    setBody(Body::Cards);
    refreshHeader();
}

// The two visibility tests are exclusive, so Cards shows the content, NoData shows the note, and
// Reading shows neither.
void OverviewTab::setBody(Body body)
{
    m_body = body;
    m_noData->setVisible(body == Body::NoData);
    m_content->setVisible(body == Body::Cards);
}

void OverviewTab::refreshHeader()
{
    m_header->showDay(dayLabel(), isHistorical(), hasPreviousDay());
}

void OverviewTab::recheck()
{
    refreshHeader();
    const QDate day = m_days.selectedDate();
    // m_body is NoData only for a recorded day, so the day is valid here; the request's answer
    // returns through dayLoaded or dayUnavailable, and every tick requests again while the file
    // exists and the body stays NoData.
    if (m_body == Body::NoData && m_history.hasFile(day))
        m_history.request(day);
}

} // namespace Dunmorra
