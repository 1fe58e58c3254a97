/*
 * Records what every item asks for at each placement, so that invalidate can compare against that
 * record and drop a repeat layout when nothing has changed. setGeometry has to run before
 * invalidate can hold: until the first placement m_holds is false and every invalidation goes
 * through.
 */
#include "components/SteadyBoxLayout.h"

#include <QWidget>

namespace Dunmorra {

void SteadyBoxLayout::setGeometry(const QRect& rect)
{
    QVBoxLayout::setGeometry(rect);
    m_placed = currentNeeds();
    // A column that holds a nested layout never holds, because the inner layout's items are not in
    // the record.
    m_holds = !m_placed.nested;
}

void SteadyBoxLayout::invalidate()
{
    // Items have already dropped their cached hints when this is called, so
    // what they ask for now is what a new layout would be given.
    if (m_holds && currentNeeds() == m_placed)
        return;
    m_holds = false;
    QVBoxLayout::invalidate();
}

SteadyBoxLayout::Needs SteadyBoxLayout::currentNeeds() const
{
    Needs needs;
    needs.spacing = spacing();
    needs.margins = contentsMargins();
    const QWidget* owner = parentWidget();
    needs.direction = owner ? owner->layoutDirection() : Qt::LeftToRight;
    const int width = contentsRect().width();
    const int n = count();
    needs.items.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        QLayoutItem* item = itemAt(i);
        if (item->layout())
            needs.nested = true;
        Need need;
        need.item = item;
        need.empty = item->isEmpty();
        need.hint = item->sizeHint();
        need.minimum = item->minimumSize();
        need.maximum = item->maximumSize();
        need.expanding = item->expandingDirections();
        need.alignment = item->alignment();
        need.stretch = stretch(i);
        // Taken at the current content width, so an item whose height for that width changes
        // counts as a change.
        if (item->hasHeightForWidth())
            need.heightForWidth = item->heightForWidth(width);
        needs.items.push_back(need);
    }
    return needs;
}

} // namespace Dunmorra
