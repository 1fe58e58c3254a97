#pragma once

#include <QObject>

#include <vector>

class QKeyEvent;
class QPainter;
class QPushButton;
class QWidget;

namespace Dunmorra {

// The popup's one highlighted row among its actions, as a menu has it: the
// pointer moving over a row highlights it and leaving it clears it; Down and
// Up, Tab and Backtab move it round the rows; Enter and Space act on it.
// Behind the row it draws the hover tint; a row the keys moved to also gets
// a focus mark that stands out from the popup by at least 3:1, so the keys'
// place is seen (the tint alone reads at little more than 1:1).
class PopoverRowHighlight : public QObject {
    Q_OBJECT
public:
    explicit PopoverRowHighlight(QWidget* popup);

    // A row, after those added before.
    void addRow(QPushButton* row);
    const std::vector<QPushButton*>& rows() const { return m_rows; }
    QPushButton* current() const { return m_current; }
    // Whether the keys moved the highlight to the current row.
    bool byKeys() const { return m_byKeys; }

    // One row on (1) or back (-1), round from the last to the first.
    void step(int step);
    // The popup's key, if it is one of the highlight's: true when taken.
    bool keyPressed(QKeyEvent* event);
    // No row highlighted, none taken to be under the pointer: the popup
    // shown or hidden (a window that goes away gets no word that the
    // pointer left it, and a Wayland surface never does).
    void reset();
    // The tint and the mark, on the popup.
    void paint(QPainter& painter) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setCurrent(QPushButton* row, bool byKeys);

    QWidget* m_popup;
    std::vector<QPushButton*> m_rows;
    QPushButton* m_current = nullptr;
    bool m_byKeys = false;
};

} // namespace Dunmorra
