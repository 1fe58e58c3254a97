#include "tabs/ProcessTable.h"

#include "components/Typography.h"
#include "support/EventCount.h"
#include "tabs/ProcessRow.h"

#include <QCoreApplication>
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
// leaves lands at once, and nothing above it is moved, squeezed or stretched
// on the way while the card and the page catch up with the new height.
TEST(ProcessTable, ARowThatComesOrGoesMovesNothingAboveIt)
{
    QWidget page;
    auto* pageLayout = new QVBoxLayout(&page);
    pageLayout->setAlignment(Qt::AlignTop);
    auto* table = new ProcessTable(QStringLiteral("Top processes"), {{QStringLiteral("CPU"), 60}});
    pageLayout->addWidget(table);
    ProcessRow* first = addRow(*table, QStringLiteral("first"));
    page.resize(500, 400);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    settleLayouts();

    auto* title = table->findChild<QWidget*>(QStringLiteral("sectionTitle"));
    ASSERT_NE(title, nullptr);
    const Dunmorra::Test::EventCount titleChanges(title, {QEvent::Move, QEvent::Resize});
    const Dunmorra::Test::EventCount firstChanges(first, {QEvent::Move, QEvent::Resize});
    const int before = table->height();

    ProcessRow* second = addRow(*table, QStringLiteral("second"));
    settleLayouts();
    EXPECT_GT(table->height(), before);
    EXPECT_GT(second->y(), first->y());

    delete second;
    settleLayouts();
    EXPECT_EQ(table->height(), before);
    EXPECT_EQ(titleChanges.count, 0);
    EXPECT_EQ(firstChanges.count, 0);
}
