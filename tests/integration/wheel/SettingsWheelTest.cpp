#include "components/WheelGuard.h"
#include "history/AlertsMonitor.h"
#include "model/SettingKeys.h"
#include "model/UserSettings.h"
#include "support/EventLoop.h"
#include "support/ManualClock.h"
#include "tabs/settings/SettingsTab.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QProcess>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>

using namespace Dunmorra;

namespace {

class AnsweringNotifications : public Platform::NotificationService {
public:
    void notify(const QString&, const QString&, const QString&) override {}
    void checkAvailability(std::function<void(bool)> done) override
    {
        QTimer::singleShot(0, this, [done] { done(true); });
    }
    void openSettings() override {}
};

bool xdotool(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    return p.waitForFinished(60'000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool pointAt(QPoint global)
{
    return xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(global.x()),
                    QString::number(global.y())});
}

bool isOrIn(const QWidget* w, const QWidget* control)
{
    for (; w; w = w->parentWidget()) {
        if (w == control)
            return true;
    }
    return false;
}

// The Settings page in a window of its own on the X server, its daily-data
// rule on from the start or ticked with the pointer, and a spin box made and
// polished away from the page before it was put on it. The window stands
// away from the screen's corner, where a point on the screen and the same
// point in the window differ. The guard's rest is told by a clock the test
// moves, so a turn of the wheel lasts exactly as long as the test says.
struct Page {
    static constexpr QPoint kWindowAt{237, 161};
    QTemporaryDir dir;
    UserSettings settings{std::make_unique<QSettings>(dir.filePath(QStringLiteral("s.conf")), QSettings::IniFormat)};
    AlertsMonitor monitor{std::make_unique<AnsweringNotifications>(), &settings};
    Dunmorra::Test::ManualClock clock;
    std::unique_ptr<SettingsTab> tab;
    QSlider* slider = nullptr;
    QComboBox* limit = nullptr;
    QSpinBox* spin = nullptr;

    explicit Page(bool ruleOnAtStart)
    {
        settings.setValue(QLatin1String(SettingKeys::networkAlerts), ruleOnAtStart);
        SettingsTabServices services;
        services.settings = &settings;
        services.alerts = &monitor;
        services.relaunch = [] { return std::optional<QString>(); };
        tab = std::make_unique<SettingsTab>(services);
        spin = new QSpinBox;
        spin->setRange(0, 100);
        spin->setValue(50);
        spin->ensurePolished();
        tab->stack()->insertWidget(1, spin);
        WheelGuard::instance()->setClock(clock);
        tab->setGeometry(QRect(kWindowAt, QSize(820, 500)));
        tab->show();
        tab->activateWindow();
        monitor.refreshAuthorizationStatus();
        Dunmorra::Test::settle([&] {
            return monitor.authorizationStatus() == AlertsMonitor::AuthorizationStatus::authorized
                && tab->windowHandle() && tab->windowHandle()->isExposed();
        });
        slider = tab->findChild<QSlider*>(QStringLiteral("cpuThresholdSlider"));
        limit = tab->findChild<QComboBox*>(QStringLiteral("networkLimitPicker"));
    }
    ~Page() { WheelGuard::instance()->setClock(Clock::system()); }

    QScrollBar* bar() const { return tab->verticalScrollBar(); }
    QWidget* viewport() const { return tab->viewport(); }

    // Ticks the rule's checkbox with the pointer, as a user does.
    bool tickRule()
    {
        auto* box = tab->findChild<QWidget*>(QStringLiteral("networkAlerts"))->findChild<QCheckBox*>();
        bringIntoView(box);
        if (!pointAt(box->mapToGlobal(box->rect().center())) || !xdotool({QStringLiteral("click"), QStringLiteral("1")}))
            return false;
        return Dunmorra::Test::settle([&] { return limit->isVisible(); });
    }

    // The page scrolled so that `w` stands a third of the way down.
    void bringIntoView(QWidget* w)
    {
        bar()->setValue(w->mapTo(tab->widget(), QPoint(0, 0)).y() - viewport()->height() / 3);
        QCoreApplication::processEvents();
    }

    // One notch through the X server, waited for until `moves` has moved.
    static bool notch(QScrollBar* moves, int button = 5)
    {
        const int before = moves->value();
        return xdotool({QStringLiteral("click"), QString::number(button)})
            && Dunmorra::Test::settle([&] { return moves->value() != before; });
    }

    bool focused(const QWidget* control) const
    {
        return isOrIn(tab->focusWidget(), control) || isOrIn(QApplication::focusWidget(), control);
    }

    // Presses Tab through the server, once round the window's focus chain at
    // most, until the focus comes to `control`.
    bool tabReaches(const QWidget* control) const
    {
        int stops = 0;
        for (const QWidget* w : tab->findChildren<QWidget*>())
            stops += w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus);
        for (int i = 0; i <= stops; ++i) {
            const QWidget* before = QApplication::focusWidget();
            if (!xdotool({QStringLiteral("key"), QStringLiteral("Tab")}))
                return false;
            Dunmorra::Test::settle([&] { return QApplication::focusWidget() != before; }, 5'000);
            if (focused(control))
                return true;
        }
        return false;
    }

    bool untouched() const
    {
        return !settings.contains(QLatin1String(SettingKeys::cpuThreshold))
            && !settings.contains(QLatin1String(SettingKeys::networkDailyGB)) && spin->value() == 50
            && limit->currentText() == QStringLiteral("5 GB"); // the default
    }
};

} // namespace

// The wheel turned with the pointer resting on a value control that was
// never clicked scrolls the page; and a turn that begins on the page goes on
// scrolling it while each control passes under the pointer. Nothing is
// edited and no control takes the focus, whether the rule's controls were
// there when the page was made or came with a tick; and Tab still reaches
// each control afterwards.
TEST(SettingsWheel, RealNotchesScrollThePageOverEveryValueControl)
{
    for (const bool onAtStart : {true, false}) {
        SCOPED_TRACE(onAtStart ? "rule on at start" : "rule ticked later");
        Page page(onAtStart);
        ASSERT_TRUE(page.slider && page.limit && page.spin);
        ASSERT_EQ(page.tab->mapToGlobal(QPoint(0, 0)), Page::kWindowAt) << "the window is not where it was put";
        if (!onAtStart)
            ASSERT_TRUE(page.tickRule()) << "the rule's tick did not show its options";
        ASSERT_TRUE(page.limit->isVisible());
        for (QWidget* control : {static_cast<QWidget*>(page.slider), static_cast<QWidget*>(page.limit),
                                 static_cast<QWidget*>(page.spin)}) {
            SCOPED_TRACE(control->metaObject()->className());
            // Resting on it.
            page.bringIntoView(control);
            ASSERT_LT(page.bar()->value(), page.bar()->maximum());
            const QPoint centre = control->mapToGlobal(control->rect().center());
            ASSERT_TRUE(pointAt(centre));
            ASSERT_TRUE(isOrIn(QApplication::widgetAt(centre), control));
            page.clock.advance(1.0);
            ASSERT_TRUE(Page::notch(page.bar())) << "a notch on the control did not move the page";
            ASSERT_TRUE(Page::notch(page.bar()));
            EXPECT_FALSE(page.focused(control));
            EXPECT_TRUE(page.untouched());

            // Passing under it: the turn begins on the page above it, the
            // pointer held where it comes two notches on.
            page.bar()->setValue(control->mapTo(page.tab->widget(), QPoint(0, 0)).y() - page.viewport()->height() + 40);
            QCoreApplication::processEvents();
            const QPoint start = page.viewport()->mapToGlobal(QPoint(page.viewport()->width() / 2, 5));
            ASSERT_TRUE(pointAt(start));
            page.clock.advance(1.0);
            const int before = page.bar()->value();
            ASSERT_TRUE(Page::notch(page.bar()));
            const int step = page.bar()->value() - before;
            const QPoint held = control->mapToGlobal(control->rect().center()) - QPoint(0, 2 * step);
            ASSERT_TRUE(pointAt(held));
            bool crossed = false;
            for (int i = 0; i < 4 && page.bar()->value() < page.bar()->maximum(); ++i) {
                ASSERT_TRUE(Page::notch(page.bar()));
                crossed = crossed || isOrIn(QApplication::widgetAt(held), control);
            }
            EXPECT_TRUE(crossed) << "the control never came under the pointer";
            EXPECT_FALSE(page.focused(control));
            EXPECT_TRUE(page.untouched());
        }
        for (QWidget* control : {static_cast<QWidget*>(page.slider), static_cast<QWidget*>(page.limit),
                                 static_cast<QWidget*>(page.spin)})
            EXPECT_TRUE(page.tabReaches(control)) << control->metaObject()->className() << " is out of Tab's reach";
        EXPECT_TRUE(page.untouched());
    }
}

// Over a combo box's open list the wheel scrolls the list, not the page
// behind it, and picks nothing.
TEST(SettingsWheel, OverAnOpenListTheWheelScrollsTheList)
{
    Page page(true);
    ASSERT_TRUE(page.limit && page.limit->isVisible());
    // A list longer than it shows, whatever the style's own habit.
    page.limit->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    page.limit->setMaxVisibleItems(3);
    page.bringIntoView(page.limit);
    ASSERT_TRUE(pointAt(page.limit->mapToGlobal(page.limit->rect().center())));
    ASSERT_TRUE(xdotool({QStringLiteral("click"), QStringLiteral("1")}));
    QAbstractItemView* list = page.limit->view();
    ASSERT_TRUE(Dunmorra::Test::settle([&] { return list->isVisible(); })) << "the list did not open";
    QScrollBar* listBar = list->verticalScrollBar();
    listBar->setValue(0);
    ASSERT_GT(listBar->maximum(), 0) << "the list shows every item: nothing to scroll";
    const int pageAt = page.bar()->value();
    ASSERT_TRUE(pointAt(list->viewport()->mapToGlobal(list->viewport()->rect().center())));
    page.clock.advance(1.0);
    EXPECT_TRUE(Page::notch(listBar)) << "the list did not scroll";
    EXPECT_EQ(page.bar()->value(), pageAt);
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
    ASSERT_TRUE(Dunmorra::Test::settle([&] { return !list->isVisible(); }));
    EXPECT_EQ(page.bar()->value(), pageAt);
    EXPECT_TRUE(page.untouched());
}
