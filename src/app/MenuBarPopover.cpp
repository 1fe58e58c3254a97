#include "app/MenuBarPopover.h"

#include "app/PopoverRowHighlight.h"
#include "app/PopoverTexts.h"
#include "app/PopupWindow.h"
#include "components/Divider.h"
#include "components/ElidedLabel.h"
#include "components/Palette.h"
#include "components/PlainText.h"
#include "components/Typography.h"
#include "components/SparklineView.h"
#include "model/SettingKeys.h"
#include "model/UserSettings.h"
#include "platform/ScreenScale.h"
#include "platform/WindowSystem.h"
#include "platform/WorkArea.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>


namespace Dunmorra {

namespace {

constexpr int kWidth = 320;
constexpr int kFrame = 1;
constexpr int kInnerWidth = kWidth - 2 * kFrame;
constexpr int kRowMargin = 12;
constexpr int kTitleWidth = 70;
constexpr std::chrono::milliseconds kReopenGuard{300};

struct RowSpec {
    MenuBarPopover::Row row;
    const char* title;     // shown verbatim, as the other row texts
    const char* key;
    bool defaultValue;
    bool trend;
};

constexpr RowSpec kRows[] = {
    {MenuBarPopover::Row::cpu, "CPU", SettingKeys::cpuInMenuBar, SettingKeys::cpuInMenuBarDefault, true},
    {MenuBarPopover::Row::memory, "Memory", SettingKeys::memoryInMenuBar, SettingKeys::memoryInMenuBarDefault, true},
    {MenuBarPopover::Row::disk, "Disk", SettingKeys::diskInMenuBar, SettingKeys::diskInMenuBarDefault, false},
    {MenuBarPopover::Row::network, "Network", SettingKeys::networkInMenuBar, SettingKeys::networkInMenuBarDefault, false},
    {MenuBarPopover::Row::ip, "IP", SettingKeys::ipInMenuBar, SettingKeys::ipInMenuBarDefault, false},
    {MenuBarPopover::Row::audio, "Audio", SettingKeys::audioInMenuBar, SettingKeys::audioInMenuBarDefault, false},
};

void applyTint(TextLabel* label, PopoverTexts::Tint tint)
{
    switch (tint) {
    case PopoverTexts::Tint::primary: label->setTone(Tone::Primary); return;
    case PopoverTexts::Tint::orange: label->setColor(paletteOrange()); return;
    case PopoverTexts::Tint::red: label->setColor(paletteRed()); return;
    }
}

QFont valueFont(const QFont& base)
{
    QFont font = base;
    font.setPixelSize(14);
    font.setWeight(QFont::Medium);
    return font;
}

} // namespace

MenuBarPopover::MenuBarPopover(PopoverFeed feed, bool sandboxed, UserSettings& settings, const Clock& clock,
                               QWidget* parent)
    : QWidget(parent, PopupWindow::flags())
    , m_feed(std::move(feed))
    , m_sandboxed(sandboxed)
    , m_settings(settings)
    , m_clock(clock)
{
    m_window = new PopupWindow(this);
    m_highlight = new PopoverRowHighlight(this);
    setObjectName(QStringLiteral("popover"));
    setFixedWidth(kWidth);
    QFont base = font();
    base.setPixelSize(11);
    setFont(base);

    auto* layout = new QVBoxLayout(this);
    // Room for the one-pixel frame around everything.
    layout->setContentsMargins(kFrame, kFrame, kFrame, kFrame);
    layout->setSpacing(0);
    // The rows decide the height; every section is held to the popup's
    // width, so no text however long makes the popup wider than 320.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    auto* metrics = new QWidget(this);
    metrics->setObjectName(QStringLiteral("metrics"));
    auto* metricsLayout = new QVBoxLayout(metrics);
    metricsLayout->setContentsMargins(0, 4, 0, 4);
    metricsLayout->setSpacing(0);
    for (const RowSpec& spec : kRows)
        buildMetricRow(spec.row, QString::fromLatin1(spec.title), spec.trend, metrics);
    m_noMetrics = new TextLabel(tr("No metrics selected \u2014 enable some in Settings."), base, Tone::Secondary, metrics);
    m_noMetrics->setObjectName(QStringLiteral("noMetrics"));
    m_noMetrics->setWordWrap(true);
    m_noMetrics->setContentsMargins(12, 8, 12, 8);
    metricsLayout->addWidget(m_noMetrics);
    layout->addWidget(metrics);

    m_processDivider = new Divider(1.0, this);
    m_processDivider->setObjectName(QStringLiteral("processDivider"));
    layout->addWidget(m_processDivider);
    m_processSection = new QWidget(this);
    m_processSection->setObjectName(QStringLiteral("topProcesses"));
    auto* processLayout = new QVBoxLayout(m_processSection);
    processLayout->setContentsMargins(0, 0, 0, 8);
    processLayout->setSpacing(2);
    auto* heading = new TextLabel(tr("Top processes"), base, Tone::Secondary, m_processSection);
    heading->setObjectName(QStringLiteral("processHeading"));
    heading->setContentsMargins(12, 8, 12, 0);
    processLayout->addWidget(heading);
    for (std::size_t i = 0; i < m_processRows.size(); ++i) {
        ProcessRow& row = m_processRows[i];
        row.widget = new QWidget(m_processSection);
        row.widget->setObjectName(QStringLiteral("process.%1").arg(i));
        auto* h = new QHBoxLayout(row.widget);
        h->setContentsMargins(12, 2, 12, 2);
        // The name takes what the figure leaves and ends with "…" there.
        row.name = new ElidedLabel(QString(), base, Tone::Primary, row.widget);
        row.name->setObjectName(QStringLiteral("processName"));
        row.percent = new TextLabel(QString(), valueFont(base), Tone::Secondary, row.widget);
        row.percent->setObjectName(QStringLiteral("processPercent"));
        h->addWidget(row.name, 1);
        h->addWidget(row.percent);
        processLayout->addWidget(row.widget);
    }
    layout->addWidget(m_processSection);

    layout->addWidget(new Divider(1.0, this));
    auto* footer = new QWidget(this);
    footer->setObjectName(QStringLiteral("footer"));
    auto* footerLayout = new QVBoxLayout(footer);
    footerLayout->setContentsMargins(0, 4, 0, 4);
    footerLayout->setSpacing(0);
    QPushButton* open = footerButton(tr("Open main window"), footer);
    open->setObjectName(QStringLiteral("openMainWindow"));
    QPushButton* settingsButton = footerButton(tr("Settings\u2026"), footer);
    settingsButton->setObjectName(QStringLiteral("openSettings"));
    auto* faint = new Divider(0.5, footer);
    QPushButton* quit = footerButton(tr("Quit Halvorin"), footer);
    quit->setObjectName(QStringLiteral("quit"));
    footerLayout->addWidget(open);
    footerLayout->addWidget(settingsButton);
    footerLayout->addWidget(faint);
    footerLayout->addWidget(quit);
    layout->addWidget(footer);
    for (int i = 0; i < layout->count(); ++i) {
        if (QWidget* section = layout->itemAt(i)->widget())
            section->setFixedWidth(kInnerWidth);
    }

    // Each action closes the popup, as a menu would, once the window is asked
    // for: a Wayland compositor lets the popup hand its focus to the window.
    connect(open, &QPushButton::clicked, this, [this] { Q_EMIT openMainWindowRequested(); hide(); });
    connect(settingsButton, &QPushButton::clicked, this, [this] { Q_EMIT openSettingsRequested(); hide(); });
    connect(quit, &QPushButton::clicked, this, [this] { hide(); Q_EMIT quitRequested(); });

    styleActions();
    connect(&m_settings, &UserSettings::valueChanged, this, &MenuBarPopover::applySettings);
    applySettings();
}

MenuBarPopover::~MenuBarPopover() = default;

void MenuBarPopover::buildMetricRow(Row which, const QString& title, bool withTrend, QWidget* parent)
{
    MetricRow& row = m_rows[static_cast<std::size_t>(which)];
    row.widget = new QWidget(parent);
    row.widget->setObjectName(QStringLiteral("row.") + title.toLower());
    auto* h = new QHBoxLayout(row.widget);
    h->setContentsMargins(kRowMargin, 3, kRowMargin, 3);
    auto* titleLabel = new TextLabel(title, font(), Tone::Secondary, row.widget);
    titleLabel->setObjectName(QStringLiteral("title"));
    titleLabel->setFixedWidth(kTitleWidth);
    row.value = new TextLabel(QString(), valueFont(font()), Tone::Primary, row.widget);
    row.value->setObjectName(QStringLiteral("value"));
    h->addWidget(titleLabel);
    h->addWidget(row.value);
    h->addStretch(1);
    if (withTrend) {
        // Present even below two points; it then draws nothing.
        row.trend = new SparklineView(accentColor(), true, SparklineView::trendName(), row.widget);
        row.trend->setFixedSize(60, 12);
        h->addWidget(row.trend);
    }
    parent->layout()->addWidget(row.widget);
}

QPushButton* MenuBarPopover::footerButton(const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    // The rows never take the focus: the keys go to the popup, which moves
    // its one highlighted row as a menu does.
    button->setFocusPolicy(Qt::NoFocus);
    m_highlight->addRow(button);
    return button;
}

void MenuBarPopover::styleActions()
{
    // The text colour is given, not left to the style sheet's copy of the
    // palette, which keeps the colours of the scheme it was set in.
    m_styledFor = palettePrimary();
    // The highlight stands behind the row, drawn by the popup itself.
    const QString sheet = QStringLiteral(
        "QPushButton { text-align: left; padding: 5px 12px; border: none; background: transparent; color: %1; }")
        .arg(m_styledFor.name(QColor::HexArgb));
    for (QPushButton* button : m_highlight->rows())
        button->setStyleSheet(sheet);
}

QPushButton* MenuBarPopover::highlightedAction() const
{
    return m_highlight->current();
}

bool MenuBarPopover::focusNextPrevChild(bool next)
{
    // Tab and Backtab step through the rows, round and round, as the arrows do.
    m_highlight->step(next ? 1 : -1);
    return true;
}

void MenuBarPopover::keyPressEvent(QKeyEvent* event)
{
    if (!m_highlight->keyPressed(event))
        QWidget::keyPressEvent(event);
}

void MenuBarPopover::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // A scheme changed while Halvorin runs: the rows' colours follow it.
    if ((event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)
        && palettePrimary() != m_styledFor) {
        styleActions();
        refresh();
    }
}

QWidget* MenuBarPopover::row(Row which) const
{
    return m_rows[static_cast<std::size_t>(which)].widget;
}

TextLabel* MenuBarPopover::valueLabel(Row which) const
{
    return m_rows[static_cast<std::size_t>(which)].value;
}

bool MenuBarPopover::showsProcesses() const
{
    return !m_sandboxed
        && m_settings.boolValue(QLatin1String(SettingKeys::processesInMenuBar), SettingKeys::processesInMenuBarDefault);
}

void MenuBarPopover::applySettings()
{
    bool any = false;
    for (const RowSpec& spec : kRows) {
        const bool on = m_settings.boolValue(QLatin1String(spec.key), spec.defaultValue);
        m_rows[static_cast<std::size_t>(spec.row)].widget->setHidden(!on);
        any = any || on;
    }
    m_noMetrics->setHidden(any);
    const bool processes = showsProcesses();
    m_processDivider->setHidden(!processes);
    m_processSection->setHidden(!processes);
    refresh();
}

void MenuBarPopover::refresh()
{
    if (isVisible())
        fill();
}

void MenuBarPopover::fill()
{
    if (!m_feed)
        return;
    const PopoverReadings r = m_feed();
    const auto set = [&](Row which, const QString& text, PopoverTexts::Tint tint) {
        TextLabel* label = m_rows[static_cast<std::size_t>(which)].value;
        label->setTextIfChanged(text);
        applyTint(label, tint);
    };
    using PopoverTexts::Tint;
    if (!row(Row::cpu)->isHidden()) {
        set(Row::cpu, PopoverTexts::cpuValue(r.cpu), Tint::primary);
        m_rows[0].trend->setValues(r.cpuTrend);
    }
    if (!row(Row::memory)->isHidden()) {
        set(Row::memory, PopoverTexts::memoryValue(r.memory), PopoverTexts::memoryTint(r.memory));
        m_rows[1].trend->setValues(r.memoryTrend);
    }
    if (!row(Row::disk)->isHidden())
        set(Row::disk, PopoverTexts::diskValue(r.disk), PopoverTexts::diskTint(r.disk));
    if (!row(Row::network)->isHidden())
        set(Row::network, PopoverTexts::networkValue(r.network), Tint::primary);
    if (!row(Row::ip)->isHidden())
        set(Row::ip, PopoverTexts::ipValue(r.network), Tint::primary);
    if (!row(Row::audio)->isHidden())
        set(Row::audio, fittedAudioText(PopoverTexts::audioSummaryParts(r.audio)), Tint::primary);

    if (!m_processSection->isHidden()) {
        const auto& top = r.cpu.topProcesses;
        for (std::size_t i = 0; i < m_processRows.size(); ++i) {
            ProcessRow& row = m_processRows[i];
            const bool present = static_cast<qsizetype>(i) < top.size();
            row.widget->setHidden(!present);
            if (present) {
                row.name->setText(oneLine(top.at(static_cast<qsizetype>(i)).name));
                row.percent->setText(PopoverTexts::processPercent(top.at(static_cast<qsizetype>(i))));
            }
        }
    }
}

QString MenuBarPopover::fittedAudioText(const PopoverTexts::AudioSummaryParts& parts) const
{
    // The value has the row but for its margins, its title and one gap; the
    // names give way so that the volume always shows.
    const TextLabel* value = valueLabel(Row::audio);
    const int gap = std::max(0, row(Row::audio)->layout()->spacing());
    const int room = kInnerWidth - 2 * kRowMargin - kTitleWidth - gap;
    const QFontMetrics metrics(value->font());
    const QString kept = oneLine(parts.kept);
    const int forNames = std::max(0, room - metrics.horizontalAdvance(kept));
    return metrics.elidedText(oneLine(parts.names), Qt::ElideRight, forNames) + kept;
}

QSize MenuBarPopover::measuredSize()
{
    // While the popup is hidden its layouts do not follow its rows: a row
    // shown or hidden, or a text changed, leaves the sizes they cached
    // standing until the popup is shown. Placed from those, the popup opens
    // over the panel or away from it. Every layout measures again here.
    for (QWidget* w : findChildren<QWidget*>()) {
        if (QLayout* l = w->layout())
            l->invalidate();
        w->updateGeometry();
    }
    layout()->invalidate();
    layout()->activate();
    return size();
}

QPoint MenuBarPopover::placement(const QSize& size) const
{
    const PopoverAnchor& anchor = m_anchor;
    QScreen* screen = nullptr;
    if (anchor.iconGeometry.isValid() && !anchor.iconGeometry.isEmpty())
        screen = QGuiApplication::screenAt(anchor.iconGeometry.center());
    if (!screen && anchor.point)
        screen = QGuiApplication::screenAt(*anchor.point);
    if (!screen)
        screen = QGuiApplication::screenAt(m_cursor);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect whole = screen ? screen->geometry() : QRect(0, 0, 1920, 1080);
    QRect available = screen ? screen->availableGeometry() : whole;
    // The panels' sizes are the window system's pixels; Qt's own scale
    // (QT_SCALE_FACTOR) makes each of its pixels several of those.
    int thickest = kThickestPanel;
    QRect native = whole;
    for (const Platform::ScreenScale& scale : Platform::ScreenScale::ofScreens()) {
        if (scale.logical == whole) {
            thickest = thickestPanelIn(whole.height(), scale.native.height());
            native = scale.native;
        }
    }
    const bool workAreaShown = Platform::currentWindowSystem() == Platform::WindowSystem::x11;
    if (workAreaShown)
        available = availableArea(whole, native, available, Platform::windowManagerWorkArea());
    QList<QRect> screens;
    for (const QScreen* s : QGuiApplication::screens())
        screens << s->geometry();
    return popoverPosition(anchor, m_cursor, size, whole, available, thickest, workAreaShown, seamsOf(whole, screens));
}

void MenuBarPopover::showAt(const PopoverAnchor& anchor)
{
    m_anchor = anchor;
    m_cursor = QCursor::pos();
    // Its rows decide its height: filled first, or the popup is placed from
    // the size of the rows it had last time and overlaps the panel.
    fill();
    move(placement(measuredSize()));
    m_window->show();
}

void MenuBarPopover::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Rows that come or go while it is open (the first busiest processes a
    // moment after start, one that ended) change its height: placed again,
    // it keeps against the panel instead of growing into it.
    if (!isVisible())
        return;
    const QPoint at = placement(size());
    if (at == pos())
        return;
    move(at);
    m_window->place();
}

void MenuBarPopover::toggle(const PopoverAnchor& anchor)
{
    if (isVisible()) {
        m_closingOnClick = true;
        hide();
        m_closingOnClick = false;
        m_closedByClick = ClickClose{m_clock.monotonic(), anchor.hostPoint};
        return;
    }
    // A press on the icon takes the focus from the open popup (or, on X11,
    // closes it as a press outside) before the host tells of the click: that
    // one click is the closing one. Only that one: the next click opens it,
    // however soon it comes.
    const std::optional<std::chrono::nanoseconds> closedAt = std::exchange(m_closedUnaskedAt, std::nullopt);
    if (closedAt && m_clock.monotonic() - *closedAt < kReopenGuard)
        return;
    // A host that tells of the closing click twice sends the same point again
    // at once; a click of its own lands elsewhere or comes later.
    const std::optional<ClickClose> byClick = std::exchange(m_closedByClick, std::nullopt);
    if (byClick && !anchor.hostPoint.isNull() && anchor.hostPoint == byClick->hostPoint
        && m_clock.monotonic() - byClick->at < kReopenGuard)
        return;
    showAt(anchor);
}

void MenuBarPopover::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_highlight->reset();
    refresh();
    Q_EMIT openChanged(true);
}

void MenuBarPopover::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (m_closingOnClick)
        m_closedUnaskedAt.reset();
    else
        m_closedUnaskedAt = m_clock.monotonic();
    // The row just chosen was under the pointer when the popup closed. A
    // window that goes away gets no word that the pointer left it (a
    // Wayland surface never does): that row would open highlighted next
    // time, though the pointer is on the icon.
    m_highlight->reset();
    Q_EMIT openChanged(false);
}

void MenuBarPopover::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    m_highlight->paint(painter);
    // A popup has no window-manager border: its own frame sets it off from
    // whatever lies behind, in the theme's separator tone.
    painter.setPen(QPen(withAlpha(palettePrimary(), 0.25), kFrame));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

bool MenuBarPopover::event(QEvent* event)
{
    if (event->type() == QEvent::WindowDeactivate && isVisible())
        hide();
    return QWidget::event(event);
}

} // namespace Dunmorra
