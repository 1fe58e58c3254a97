#include "components/Card.h"
#include "components/Divider.h"
#include "components/DonutRing.h"
#include "components/KeyedRows.h"
#include "components/PageStackLayout.h"
#include "components/Palette.h"
#include "components/AdaptiveGridLayout.h"
#include "components/Symbols.h"
#include "support/EventCount.h"
#include "support/FillPoolWatch.h"
#include "support/PaintLog.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace Dunmorra;

TEST(Card, AddsFourteenOfPaddingOnEverySide)
{
    auto* content = new QWidget;
    content->setFixedSize(100, 40);
    Card card(content, nullptr);
    EXPECT_EQ(card.sizeHint(), QSize(128, 68));
}

// A figure that changes inside a card lays out the card alone while it fits
// the room it has; one that needs more room still reaches the page.
TEST(Card, AChangeThatNeedsNoNewRoomStaysInsideTheCard)
{
    struct Case {
        const char* name;
        int newWidth;
        bool reachesPage;
    };
    for (const Case& c : {Case{"same room", 60, false}, Case{"more room", 140, true}}) {
        SCOPED_TRACE(c.name);
        QWidget page;
        auto* pageLayout = new QVBoxLayout(&page);
        auto* content = new QWidget;
        auto* row = new QHBoxLayout(content);
        auto* figure = new QLabel(QStringLiteral("12 %"));
        figure->setFixedWidth(60);
        row->addWidget(figure);
        auto* card = new Card(content, nullptr);
        pageLayout->addWidget(card, 0, Qt::AlignLeft);
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
        QCoreApplication::processEvents();

        const Dunmorra::Test::EventCount atPage(&page, {QEvent::LayoutRequest});
        figure->setText(QStringLiteral("13 %"));
        figure->setFixedWidth(c.newWidth);
        // Layout requests are posted: let each climb as far as it goes.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);

        EXPECT_EQ(atPage.count > 0, c.reachesPage);
        if (c.reachesPage)
            EXPECT_EQ(card->width(), c.newWidth + 2 * Card::kPadding + row->contentsMargins().left()
                                         + row->contentsMargins().right());
        EXPECT_EQ(figure->width(), c.newWidth);
    }
}

// A list in a card that gains or loses a row changes the card's height
// alone: the figures above the change are not painted again.
TEST(Card, GrowingOrShrinkingInHeightRepaintsOnlyTheBottomBand)
{
    // A page body inside a window, as a scroll area holds one.
    QWidget window;
    auto* page = new QWidget(&window);
    page->setGeometry(0, 0, 400, 400);
    auto* pageLayout = new PageStackLayout(page);
    pageLayout->setAlignment(Qt::AlignTop);
    auto* content = new QWidget;
    // The list's own stack keeps its rows in place as it grows.
    auto* stack = new PageStackLayout(content);
    stack->setAlignment(Qt::AlignTop);
    auto* figure = new QLabel(QStringLiteral("12 %"));
    stack->addWidget(figure);
    auto* list = new QWidget;
    list->setFixedSize(200, 40);
    stack->addWidget(list);
    pageLayout->addWidget(new Card(content, nullptr));
    window.resize(400, 400);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();

    for (int height : {120, 40}) {
        const Dunmorra::Test::PaintLog log(&window);
        list->setFixedHeight(height);
        QTRY_VERIFY_WITH_TIMEOUT(log.passes() > 0, 10000);
        QCoreApplication::processEvents();
        EXPECT_EQ(log.paints(figure), 0) << height << ": " << log.painted().join(QLatin1Char(' ')).toStdString();
    }
}

// A card painted whole (shown, or resized by a list that gained a row) and
// its shadow: a tall rounded shape filled at once would go to Qt's fill
// pool and wake all of its threads.
TEST(Card, ATallCardAndItsShadowArePaintedOnThePaintingThread)
{
    if (!Dunmorra::Test::FillPoolWatch::fillsGoToAPool())
        GTEST_SKIP() << "this Qt fills on the painting thread alone";
    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    layout->setContentsMargins(20, 20, 20, 20);
    auto* card = new Dunmorra::Card(new QLabel(QStringLiteral("Figures")));
    card->setMinimumSize(800, 400);
    layout->addWidget(card);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));

    const Dunmorra::Test::FillPoolWatch watch;
    host.grab();
    EXPECT_EQ(watch.wakeups(), 0) << watch.woken();
}

// A tall divider beside figures that changed repaints with them: one fill
// of its height would go to Qt's fill pool.
TEST(Card, ATallDividerIsPaintedOnThePaintingThread)
{
    if (!Dunmorra::Test::FillPoolWatch::fillsGoToAPool())
        GTEST_SKIP() << "this Qt fills on the painting thread alone";
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    auto* divider = Divider::vertical(400, 0.5);
    row->addWidget(divider);
    Card card(content, nullptr);
    card.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&card));

    const Dunmorra::Test::FillPoolWatch watch;
    divider->grab();
    EXPECT_EQ(watch.wakeups(), 0) << watch.woken();
}

// The storage ring repaints at each frame of its move: its whole circle
// stroked at once would go to Qt's fill pool and wake all of its threads.
TEST(Card, ARingIsPaintedOnThePaintingThread)
{
    if (!Dunmorra::Test::FillPoolWatch::fillsGoToAPool())
        GTEST_SKIP() << "this Qt fills on the painting thread alone";
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    auto* ring = new Dunmorra::DonutRing(14, Qt::blue);
    ring->setFixedSize(100, 100);
    ring->setFraction(0.6);
    row->addWidget(ring);
    Card card(content, nullptr);
    card.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&card));

    const Dunmorra::Test::FillPoolWatch watch;
    ring->grab();
    EXPECT_EQ(watch.wakeups(), 0) << watch.woken();
}

TEST(Symbols, EveryKnownSymbolResolvesToAnIcon)
{
    for (const QString& symbol : knownSymbols()) {
        const QIcon icon = symbolIcon(symbol);
        EXPECT_FALSE(icon.isNull()) << symbol.toStdString() << " from " << symbolSource(symbol).toStdString();
        const QImage image = symbolPixmap(symbol, 16, Qt::red).toImage();
        bool inked = false;
        for (int y = 0; y < image.height() && !inked; ++y)
            for (int x = 0; x < image.width() && !inked; ++x)
                inked = qAlpha(image.pixel(x, y)) > 0;
        EXPECT_TRUE(inked) << symbol.toStdString() << " draws nothing";
    }
    EXPECT_TRUE(symbolIcon(QStringLiteral("no.such.symbol")).isNull());
}

TEST(AdaptiveGridLayout, ColumnsFitTheMinimumWidthWithGaps)
{
    struct Case {
        int width, columns;
    };
    for (const Case c : {Case{0, 1}, Case{179, 1}, Case{369, 1}, Case{370, 2}, Case{1020, 5}}) {
        EXPECT_EQ(AdaptiveGridLayout::columnsFor(c.width, 180, 10), c.columns) << c.width;
    }
}

TEST(KeyedRows, KeepsRowsByIdentityAcrossRefreshes)
{
    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    KeyedRows<int, QLabel> rows(layout);
    int made = 0;
    auto sync = [&](std::vector<int> ids) {
        rows.sync(
            ids, [](int id) { return id; },
            [&](int) { ++made; return new QLabel; },
            [](QLabel& row, int id, int index) { row.setText(QString::number(id)); row.setProperty("index", index); });
    };
    sync({1, 2, 3});
    QLabel* two = rows.row(2);
    QPointer<QLabel> three = rows.row(3);
    sync({2, 1, 4});
    EXPECT_EQ(made, 4);
    EXPECT_EQ(rows.row(2), two);             // same widget, moved
    EXPECT_EQ(layout->indexOf(two), 0);
    EXPECT_EQ(two->property("index").toInt(), 0);
    EXPECT_TRUE(three.isNull());             // gone key, row deleted
    EXPECT_EQ(layout->count(), 3);
}

// Recycling: rows hold places, not keys. A process that leaves the top list
// for another, or two that trade places, builds and moves no row: a moved
// row lays the whole page out again.
TEST(KeyedRows, ARecyclingListKeepsEachRowInItsPlace)
{
    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    KeyedRows<int, QLabel> rows(layout);
    rows.setRecycling(true);
    int made = 0;
    auto sync = [&](std::vector<int> ids) {
        rows.sync(
            ids, [](int id) { return id; }, [&](int) { ++made; return new QLabel; },
            [](QLabel& row, int id, int) { row.setText(QString::number(id)); });
    };
    sync({1, 2, 3});
    QLabel* one = rows.row(1);
    QLabel* two = rows.row(2);
    QLabel* three = rows.row(3);
    sync({1, 4, 3});
    EXPECT_EQ(made, 3);
    EXPECT_EQ(rows.row(1), one);
    EXPECT_EQ(rows.row(4), two);
    EXPECT_EQ(rows.row(2), nullptr);
    EXPECT_EQ(layout->indexOf(two), 1);
    EXPECT_EQ(two->text(), QStringLiteral("4"));
    // Trading places: each row stays where it is and shows the newcomer.
    sync({3, 1, 4});
    EXPECT_EQ(made, 3);
    EXPECT_EQ(layout->indexOf(one), 0);
    EXPECT_EQ(one->text(), QStringLiteral("3"));
    EXPECT_EQ(rows.row(3), one);
    EXPECT_EQ(three->text(), QStringLiteral("4"));
    // More keys than before: the rest are made below; fewer: the last deleted.
    sync({5, 6, 7, 8});
    EXPECT_EQ(made, 4);
    EXPECT_EQ(layout->indexOf(rows.row(8)), 3);
    QPointer<QLabel> last = rows.row(8);
    sync({8});
    EXPECT_EQ(layout->count(), 1);
    EXPECT_TRUE(last.isNull());
    EXPECT_EQ(rows.row(8), one);
    EXPECT_EQ(one->text(), QStringLiteral("8"));
}

// The faintest caption still reads on a card, in a light and in a dark theme.
TEST(Palette, TertiaryCaptionsKeepThreeToOneOnTheCard)
{
    const QPalette original = QGuiApplication::palette();
    QPalette dark = original;
    dark.setColor(QPalette::Window, QColor(30, 30, 30));
    dark.setColor(QPalette::Base, QColor(42, 42, 42));
    dark.setColor(QPalette::WindowText, QColor(236, 236, 236));
    QPalette light = original;
    light.setColor(QPalette::Window, QColor(239, 239, 239));
    light.setColor(QPalette::Base, QColor(255, 255, 255));
    light.setColor(QPalette::WindowText, QColor(0, 0, 0));
    for (const QPalette& theme : {light, dark, original}) {
        QGuiApplication::setPalette(theme);
        const QColor card = controlBackground();
        EXPECT_GE(contrastRatio(compositeOver(tertiaryText(), card), card), 3.0) << card.name().toStdString();
        // Still fainter than the secondary tone.
        EXPECT_LT(tertiaryText().alphaF(), secondaryText().alphaF());
    }
    QGuiApplication::setPalette(original);
}
