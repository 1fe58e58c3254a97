#pragma once

#include "app/PopoverAnchor.h"
#include "app/PopoverPlacement.h"
#include "app/PopoverTexts.h"
#include "components/Typography.h"
#include "model/AudioSnapshot.h"
#include "model/CPUSnapshot.h"
#include "model/Clock.h"
#include "model/DiskSnapshot.h"
#include "model/MemorySnapshot.h"
#include "model/NetworkSnapshot.h"

#include <QWidget>

#include <array>
#include <chrono>
#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;

namespace Dunmorra {

class ElidedLabel;
class PopoverRowHighlight;
class PopupWindow;
class SparklineView;
class UserSettings;

// What the popover shows, read from the providers at each refresh.
struct PopoverReadings {
    CPUSnapshot cpu;
    std::vector<double> cpuTrend;      // at most 60, oldest first
    MemorySnapshot memory;
    std::vector<double> memoryTrend;   // used / total × 100 per sample
    DiskSnapshot disk;
    NetworkSnapshot network;
    AudioSnapshot audio;
};
using PopoverFeed = std::function<PopoverReadings()>;

// The tray's popup: one row per metric the settings enable, the busiest
// processes, and the footer actions.
class MenuBarPopover : public QWidget {
    Q_OBJECT
public:
    enum class Row { cpu, memory, disk, network, ip, audio };

    MenuBarPopover(PopoverFeed feed, bool sandboxed, UserSettings& settings, const Clock& clock = Clock::system(),
                   QWidget* parent = nullptr);
    ~MenuBarPopover() override;

    // Shows the popover at the tray icon, or hides it when it is open. The
    // click on the icon that closes an open popup arrives here just after the
    // popup hid itself; that one does not reopen it, and only that one.
    void toggle(const PopoverAnchor& anchor);
    void toggle(const QRect& iconGeometry) { toggle(PopoverAnchor{iconGeometry, std::nullopt}); }
    void showAt(const PopoverAnchor& anchor);
    void showAt(const QRect& iconGeometry) { showAt(PopoverAnchor{iconGeometry, std::nullopt}); }

    QWidget* row(Row row) const;
    TextLabel* valueLabel(Row row) const;
    // The footer row the pointer or the keys are on, if any.
    QPushButton* highlightedAction() const;

public Q_SLOTS:
    // Re-reads the feed; does nothing while hidden (the next show refreshes).
    void refresh();

Q_SIGNALS:
    // The popup opened (true) or closed.
    void openChanged(bool open);
    void openMainWindowRequested();
    void openSettingsRequested();
    void quitRequested();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    struct MetricRow {
        QWidget* widget = nullptr;
        TextLabel* value = nullptr;
        SparklineView* trend = nullptr;
    };
    struct ProcessRow {
        QWidget* widget = nullptr;
        ElidedLabel* name = nullptr;
        TextLabel* percent = nullptr;
    };

    void buildMetricRow(Row row, const QString& title, bool withTrend, QWidget* parent);
    QPushButton* footerButton(const QString& text, QWidget* parent);
    void styleActions();
    void applySettings();
    void fill();
    QString fittedAudioText(const PopoverTexts::AudioSummaryParts& parts) const;
    // The size the popup takes for the rows it now holds.
    QSize measuredSize();
    // Where the popup of that size goes for the click it was opened by.
    QPoint placement(const QSize& size) const;
    bool showsProcesses() const;

    PopoverFeed m_feed;
    bool m_sandboxed;
    UserSettings& m_settings;
    std::array<MetricRow, 6> m_rows;
    TextLabel* m_noMetrics = nullptr;
    QWidget* m_processDivider = nullptr;
    QWidget* m_processSection = nullptr;
    std::array<ProcessRow, 3> m_processRows;
    // The footer's rows, top to bottom, and the one highlighted.
    PopoverRowHighlight* m_highlight = nullptr;
    QColor m_styledFor;
    const Clock& m_clock;
    // When the popup last closed without a click on the icon asking (the
    // focus went elsewhere, a press outside it), until a click takes it.
    std::optional<std::chrono::nanoseconds> m_closedUnaskedAt;
    // When a click closed it, and the point its host sent with that click.
    struct ClickClose {
        std::chrono::nanoseconds at;
        QPoint hostPoint;
    };
    std::optional<ClickClose> m_closedByClick;
    bool m_closingOnClick = false;
    PopupWindow* m_window = nullptr;
    // The click the open popup answers, and the pointer then.
    PopoverAnchor m_anchor;
    QPoint m_cursor;
};

} // namespace Dunmorra
