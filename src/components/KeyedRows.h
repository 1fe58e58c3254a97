#pragma once

#include <QBoxLayout>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace Dunmorra {

// Keeps one row widget per identity (pid, device id, ...) in a box layout,
// in the order of the latest list. A row whose key stays is updated in
// place, so hover, tooltips and animations survive a refresh; only new keys
// make rows and only vanished keys delete them (unless recycling, below).
template <typename Key, typename Row>
class KeyedRows {
public:
    // Rows go into layout from position offset on.
    explicit KeyedRows(QBoxLayout* layout, int offset = 0)
        : m_layout(layout)
        , m_offset(offset)
    {
    }

    // make(item) -> Row* (unparented or parented, the layout adopts it);
    // update(Row&, item, index) brings an existing or new row up to date.
    // With recycling, rows hold places rather than keys: the row at each
    // place shows whatever item comes to it. A list whose members come, go
    // and trade places, as the busiest processes do, then builds, deletes
    // and moves no widget, so nothing is laid out again (a moved row lays
    // out the whole page around it). For rows that keep no state of their
    // own beyond what update() sets.
    void setRecycling(bool recycle) { m_recycle = recycle; }

    template <typename Items, typename KeyOf, typename Make, typename Update>
    void sync(const Items& items, KeyOf keyOf, Make make, Update update)
    {
        if (m_recycle) {
            syncPlaces(items, keyOf, make, update);
            return;
        }
        std::map<Key, QPointer<Row>> next;
        std::vector<Row*> order;
        int index = 0;
        for (const auto& item : items) {
            Key key = keyOf(item);
            if (next.count(key))
                continue; // a duplicate identity shows once
            Row* row = nullptr;
            auto found = m_rows.find(key);
            if (found != m_rows.end() && found->second) {
                row = found->second;
                m_rows.erase(found);
            } else {
                row = make(item);
            }
            update(*row, item, index++);
            next.emplace(std::move(key), row);
            order.push_back(row);
        }
        for (auto& [key, row] : m_rows)
            delete row.data();
        m_rows = std::move(next);
        for (int i = 0; i < static_cast<int>(order.size()); ++i) {
            Row* row = order[static_cast<std::size_t>(i)];
            if (m_layout->indexOf(row) != m_offset + i) {
                m_layout->removeWidget(row);
                m_layout->insertWidget(m_offset + i, row);
                row->show();
            }
        }
    }

    Row* row(const Key& key) const
    {
        auto it = m_rows.find(key);
        return it == m_rows.end() ? nullptr : it->second.data();
    }
    int size() const { return static_cast<int>(m_rows.size()); }

private:
    template <typename Items, typename KeyOf, typename Make, typename Update>
    void syncPlaces(const Items& items, KeyOf keyOf, Make make, Update update)
    {
        // The rows in their places, whatever keys they showed.
        std::vector<Row*> places;
        for (const auto& entry : m_rows) {
            if (entry.second)
                places.push_back(entry.second.data());
        }
        std::sort(places.begin(), places.end(),
                  [this](Row* a, Row* b) { return m_layout->indexOf(a) < m_layout->indexOf(b); });
        std::map<Key, QPointer<Row>> next;
        std::size_t index = 0;
        for (const auto& item : items) {
            Key key = keyOf(item);
            if (next.count(key))
                continue; // a duplicate identity shows once
            Row* row = index < places.size() ? places[index] : nullptr;
            const bool made = !row;
            if (made)
                row = make(item);
            update(*row, item, static_cast<int>(index));
            if (made) {
                m_layout->insertWidget(m_offset + static_cast<int>(index), row);
                row->show();
            }
            next.emplace(std::move(key), row);
            ++index;
        }
        for (; index < places.size(); ++index)
            delete places[index];
        m_rows = std::move(next);
    }

    QBoxLayout* m_layout;
    int m_offset;
    bool m_recycle = false;
    std::map<Key, QPointer<Row>> m_rows;
};

} // namespace Dunmorra
