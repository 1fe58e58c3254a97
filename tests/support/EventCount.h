#pragma once

#include <QEvent>
#include <QObject>

#include <initializer_list>
#include <vector>

namespace Dunmorra::Test {

// Counts the events of the given types that reach one object, from its
// making on: the layout requests that climb to a page, the moves and resizes
// of a row.
class EventCount : public QObject {
public:
    EventCount(QObject* watched, std::initializer_list<QEvent::Type> types)
        : m_types(types)
    {
        watched->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        for (QEvent::Type type : m_types) {
            if (event->type() == type)
                ++count;
        }
        return false;
    }

private:
    std::vector<QEvent::Type> m_types;
};

} // namespace Dunmorra::Test
