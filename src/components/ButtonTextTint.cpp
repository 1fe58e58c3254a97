#include "components/ButtonTextTint.h"

#include "components/Palette.h"

#include <QAbstractButton>
#include <QEvent>

namespace Dunmorra {

void ButtonTextTint::apply(QAbstractButton* button, std::function<QColor()> colour)
{
    new ButtonTextTint(button, std::move(colour));
}

ButtonTextTint::ButtonTextTint(QAbstractButton* button, std::function<QColor()> colour)
    : QObject(button)
    , m_button(button)
    , m_colour(std::move(colour))
{
    update();
    button->installEventFilter(this);
}

void ButtonTextTint::update()
{
    const QColor shown = legibleText(m_colour());
    QPalette pal = m_button->palette();
    // Setting the colour it has sends no change, so this ends.
    if (pal.color(QPalette::Active, QPalette::ButtonText) == shown
        && pal.color(QPalette::Inactive, QPalette::ButtonText) == shown)
        return;
    pal.setColor(QPalette::Active, QPalette::ButtonText, shown);
    pal.setColor(QPalette::Inactive, QPalette::ButtonText, shown);
    m_button->setPalette(pal);
}

bool ButtonTextTint::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_button && event->type() == QEvent::PaletteChange)
        update();
    return QObject::eventFilter(watched, event);
}

} // namespace Dunmorra
