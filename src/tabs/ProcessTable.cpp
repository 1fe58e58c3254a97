/*
 * Builds the titled top-processes card: a section title, then a card whose rows layout begins with
 * a header line and a divider, with m_rows kept so process rows can be added below them. column
 * makes the fixed-width, right-aligned figure labels used both by this header and by ProcessRow,
 * so titles and figures line up in the same columns.
 */
#include "tabs/ProcessTable.h"

#include "components/Card.h"
#include "components/Divider.h"
#include "tabs/PagePieces.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace Dunmorra {

ProcessTable::ProcessTable(const QString& title, const std::vector<Column>& columns, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("topProcesses"));
    auto* stack = PagePieces::listStack(this, 8);
    stack->addWidget(PagePieces::sectionTitle(title));

    auto* content = new QWidget;
    m_rows = PagePieces::listStack(content, 0);
    auto* headerHost = new QWidget;
    headerHost->setObjectName(QStringLiteral("processHeader"));
    auto* header = PagePieces::row();
    header->setContentsMargins(0, 0, 0, 6);
    headerHost->setLayout(header);
    // Stretch 1 gives the Process title the width the fixed columns leave, as ProcessRow does for
    // the name.
    header->addWidget(new TextLabel(tr("Process"), Fonts::caption(), Tone::Secondary), 1);
    for (const Column& c : columns)
        header->addWidget(column(c.title, Fonts::caption(), Tone::Secondary, c.width));
    m_rows->addWidget(headerHost);
    m_rows->addWidget(new Divider(1.0));
    stack->addWidget(new Card(content, nullptr));
}

TextLabel* ProcessTable::column(const QString& text, const QFont& font, Tone tone, int width)
{
    auto* label = new TextLabel(text, font, tone);
    label->setFixedWidth(width);
    label->holdSizeFor({QStringLiteral("0")});
    // Right-aligned so the header titles sit over the ends of the figures below them.
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace Dunmorra
