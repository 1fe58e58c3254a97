#include "tabs/ProcessTable.h"

#include "components/Typography.h"
#include "support/EventCount.h"
#include "support/PaintLog.h"
#include "tabs/PagePieces.h"
#include "tabs/ProcessRow.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace Dunmorra;

namespace {
ProcessRow* addRow(ProcessTable& table, const QString& name)
{
    auto* row = new ProcessRow({5, Fonts::value(), {{QStringLiteral("processCpu"), Tone::Primary, 60}}, 0.4});
    row->update(name, name, QString(), {QStringLiteral("1.0 %")});
    table.rows()->addWidget(row);
    return row;
}

// Shows a row just added and lets every posted layout request climb as far
// as it goes.
void settleLayouts()
{
    for (int i = 0; i < 8; ++i)
        QCoreApplication::processEvents();
}
} // namespace

// The busiest processes come and go every few seconds: a row that comes or
// leaves lands at once, and nothing above it is moved, squeezed, stretched or
// painted again on the way while the card and the page catch up with the new
// height.
TEST(ProcessTable, ARowThatComesOrGoesMovesNothingAboveIt)
{
    // A page body inside a window, as a scroll area holds one, with a card
    // above the list.
    QWidget window;
    auto* body = new QWidget(&window);
    body->setGeometry(0, 0, 500, 400);
    auto* stack = PagePieces::listStack(body, 12);
    auto* above = new QLabel(QStringLiteral("37 %"));
    stack->addWidget(above);
    auto* table = new ProcessTable(QStringLiteral("Top processes"), {{QStringLiteral("CPU"), 60}});
    stack->addWidget(table);
    ProcessRow* first = addRow(*table, QStringLiteral("first"));
    window.resize(500, 400);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    settleLayouts();

    auto* title = table->findChild<QWidget*>(QStringLiteral("sectionTitle"));
    ASSERT_NE(title, nullptr);
    const Dunmorra::Test::EventCount titleChanges(title, {QEvent::Move, QEvent::Resize});
    const Dunmorra::Test::EventCount firstChanges(first, {QEvent::Move, QEvent::Resize});
    const Dunmorra::Test::PaintLog paints(&window);
    const int before = table->height();

    ProcessRow* second = addRow(*table, QStringLiteral("second"));
    settleLayouts();
    EXPECT_GT(table->height(), before);
    EXPECT_GT(second->y(), first->y());
    EXPECT_GT(paints.paints(second), 0);

    delete second;
    settleLayouts();
    EXPECT_EQ(table->height(), before);
    EXPECT_EQ(titleChanges.count, 0);
    EXPECT_EQ(firstChanges.count, 0);
    EXPECT_EQ(paints.paints(above), 0) << paints.painted().join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(paints.paints(title), 0);
}
