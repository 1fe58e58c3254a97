#pragma once

#include <QBoxLayout>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace Dunmorra {

// Keeps one row widget per identity (pid, device id, ...) in a box layout,
// in the order of the latest list. A row whose key stays is updated in
// place, so hover, tooltips and animations survive a refresh; only new keys
// make rows and only vanished keys delete them.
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
    // With recycling, the row of a vanished key is given to a new key (the
    // one at its place first) instead of being deleted while another is
    // made: a list whose members come and go, as the busiest processes do,
    // then builds no widgets and mostly lays nothing out again.
    void setRecycling(bool recycle) { m_recycle = recycle; }

    template <typename Items, typename KeyOf, typename Make, typename Update>
    void sync(const Items& items, KeyOf keyOf, Make make, Update update)
    {
        std::vector<Row*> spare;
        if (m_recycle)
            spare = vanishedRows(items, keyOf);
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
            } else if (!spare.empty()) {
                auto at = std::find_if(spare.begin(), spare.end(),
                                       [&](Row* r) { return m_layout->indexOf(r) == m_offset + index; });
                if (at == spare.end())
                    at = spare.begin();
                row = *at;
                spare.erase(at);
                for (auto it = m_rows.begin(); it != m_rows.end(); ++it) {
                    if (it->second == row) {
                        m_rows.erase(it);
                        break;
                    }
                }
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
    // The rows whose keys the new list no longer holds, in list order.
    template <typename Items, typename KeyOf>
    std::vector<Row*> vanishedRows(const Items& items, KeyOf keyOf) const
    {
        std::set<Key> kept;
        for (const auto& item : items)
            kept.insert(keyOf(item));
        std::vector<Row*> rows;
        for (const auto& [key, row] : m_rows) {
            if (row && !kept.count(key))
                rows.push_back(row.data());
        }
        std::sort(rows.begin(), rows.end(),
                  [this](Row* a, Row* b) { return m_layout->indexOf(a) < m_layout->indexOf(b); });
        return rows;
    }

    QBoxLayout* m_layout;
    int m_offset;
    bool m_recycle = false;
    std::map<Key, QPointer<Row>> m_rows;
};

} // namespace Dunmorra
