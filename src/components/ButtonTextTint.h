#pragma once

#include <QColor>
#include <QObject>

#include <functional>

class QAbstractButton;

namespace Dunmorra {

// Draws a button's text in a colour of its own (a warning's orange, a
// destructive action's red, a faint "Dismiss"), made legible on the scheme's
// backgrounds, and again whenever the scheme changes while the application
// runs: a palette set once keeps the colour worked out for the scheme of
// that moment.
class ButtonTextTint : public QObject {
    Q_OBJECT
public:
    // `colour` is asked at each change of scheme; the tint lives as long as the button.
    static void apply(QAbstractButton* button, std::function<QColor()> colour);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ButtonTextTint(QAbstractButton* button, std::function<QColor()> colour);
    void update();

    QAbstractButton* m_button;
    std::function<QColor()> m_colour;
};

} // namespace Dunmorra
