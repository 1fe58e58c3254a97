#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

namespace Dunmorra::Test {

// Layout requests that reach `root` or any widget inside it: a figure that
// changes without asking for one repaints alone, with no page laid out again.
class LayoutRequestCount : public QObject {
public:
    explicit LayoutRequestCount(QWidget* root)
        : m_root(root)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~LayoutRequestCount() override { QCoreApplication::instance()->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::LayoutRequest && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget == m_root || m_root->isAncestorOf(widget))
                ++count;
        }
        return false;
    }

private:
    QWidget* m_root;
};

} // namespace Dunmorra::Test
