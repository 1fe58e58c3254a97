#pragma once

#include <QSize>
#include <QVBoxLayout>

#include <vector>

namespace Dunmorra {

// A column whose own needs are checked before it asks for a new layout.
//
// Qt lays out again from the window down whenever anything inside changes
// its geometry hint, even when the hint came out the same: a figure that
// ticks every second inside a card would move and repaint the whole page.
// This layout remembers what its items asked for when it last placed them;
// when asked to lay out again and every item asks for the same as then, its
// placement still holds and nothing above it has to hear of the change.
// Items that are layouts themselves are not looked into: a column that
// holds one always lays out the usual way.
class SteadyBoxLayout : public QVBoxLayout {
public:
    using QVBoxLayout::QVBoxLayout;

    void setGeometry(const QRect& rect) override;
    void invalidate() override;

private:
    struct Need {
        const QLayoutItem* item = nullptr;
        bool empty = false;
        QSize hint;
        QSize minimum;
        QSize maximum;
        Qt::Orientations expanding;
        Qt::Alignment alignment;
        int stretch = 0;
        int heightForWidth = -1;
        bool operator==(const Need&) const = default;
    };
    struct Needs {
        std::vector<Need> items;
        int spacing = 0;
        QMargins margins;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        bool nested = false;
        bool operator==(const Needs&) const = default;
    };

    Needs currentNeeds() const;

    Needs m_placed;
    bool m_holds = false;
};

} // namespace Dunmorra
