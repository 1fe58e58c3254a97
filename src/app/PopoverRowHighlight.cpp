#include "app/PopoverRowHighlight.h"

#include "components/Palette.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

namespace Dunmorra {

namespace {

QRect rowArea(const QWidget* popup, const QPushButton* row)
{
    return QRect(row->mapTo(popup, QPoint(0, 0)), row->size());
}

constexpr int kMarkWidth = 2;

} // namespace

PopoverRowHighlight::PopoverRowHighlight(QWidget* popup)
    : QObject(popup)
    , m_popup(popup)
{
}

void PopoverRowHighlight::addRow(QPushButton* row)
{
    row->setMouseTracking(true);
    row->installEventFilter(this);
    m_rows.push_back(row);
}

void PopoverRowHighlight::setCurrent(QPushButton* row, bool byKeys)
{
    if (row == m_current && byKeys == m_byKeys)
        return;
    for (QPushButton* r : {m_current, row}) {
        if (r)
            m_popup->update(rowArea(m_popup, r));
    }
    m_current = row;
    m_byKeys = row && byKeys;
}

void PopoverRowHighlight::step(int step)
{
    if (m_rows.empty())
        return;
    const auto count = static_cast<int>(m_rows.size());
    const auto at = std::find(m_rows.begin(), m_rows.end(), m_current);
    int index = 0;
    if (at == m_rows.end())
        index = step > 0 ? 0 : count - 1;
    else
        index = (static_cast<int>(at - m_rows.begin()) + step + count) % count;
    setCurrent(m_rows[static_cast<std::size_t>(index)], true);
}

bool PopoverRowHighlight::keyPressed(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Down:
        step(1);
        return true;
    case Qt::Key_Up:
        step(-1);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (m_current)
            m_current->click();
        return true;
    default:
        return false;
    }
}

void PopoverRowHighlight::reset()
{
    setCurrent(nullptr, false);
    for (QPushButton* row : m_rows) {
        row->setAttribute(Qt::WA_UnderMouse, false);
        row->update();
    }
}

bool PopoverRowHighlight::eventFilter(QObject* watched, QEvent* event)
{
    // Only the pointer moving over a row highlights it. A window mapped
    // again may be told the pointer entered it where it last was, though
    // the pointer is on the icon now (Xwayland knows no place outside its
    // own windows): an entering alone highlights nothing.
    auto* row = qobject_cast<QPushButton*>(watched);
    if (row && std::find(m_rows.begin(), m_rows.end(), row) != m_rows.end()) {
        if (event->type() == QEvent::MouseMove)
            setCurrent(row, false);
        else if (event->type() == QEvent::Leave && m_current == row)
            setCurrent(nullptr, false);
    }
    return QObject::eventFilter(watched, event);
}

void PopoverRowHighlight::paint(QPainter& painter) const
{
    if (!m_current)
        return;
    // Behind the whole row, so a click anywhere on it is seen to land there.
    const QRect area = rowArea(m_popup, m_current);
    QColor tint = accentColor();
    tint.setAlphaF(0.15f);
    painter.fillRect(area, tint);
    if (!m_byKeys)
        return;
    // The desktop's selection colour, moved toward the text colour where it
    // would stand out less than 3:1 (Breeze's blue on its light window).
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(legibleText(platformAccentColor()), kMarkWidth));
    painter.setBrush(Qt::NoBrush);
    const qreal inset = kMarkWidth / 2.0 + 1;
    painter.drawRect(QRectF(area).adjusted(inset, inset, -inset, -inset));
    painter.restore();
}

} // namespace Dunmorra
