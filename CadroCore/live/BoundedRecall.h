#pragma once

#include <QHash>
#include <QString>
#include <algorithm>
#include <deque>
#include <optional>

namespace cadro {

// Remembers at most `capacity` ids, each with a value, in the order they came; keeping
// one more forgets the oldest. The render acknowledgements keep their receive times and
// the ids already reported in two of these, so a long meeting holds constant memory.
template <class Value>
class BoundedRecall {
public:
    explicit BoundedRecall(std::size_t capacity) : m_capacity(capacity) {}

    bool contains(const QString &id) const { return m_values.contains(id); }
    std::size_t size() const { return m_order.size(); }

    // Keeps the id as the newest; an id already held only takes the new value.
    void keep(const QString &id, Value value = {})
    {
        const auto held = m_values.find(id);
        if (held != m_values.end()) {
            *held = std::move(value);
            return;
        }
        m_values.insert(id, std::move(value));
        m_order.push_back(id);
        while (m_order.size() > m_capacity) {
            m_values.remove(m_order.front());
            m_order.pop_front();
        }
    }

    // Removes the id and returns its value; none when it is not held.
    std::optional<Value> take(const QString &id)
    {
        const auto held = m_values.find(id);
        if (held == m_values.end())
            return std::nullopt;
        Value value = std::move(*held);
        m_values.erase(held);
        m_order.erase(std::find(m_order.begin(), m_order.end(), id));
        return value;
    }

    void clear()
    {
        m_values.clear();
        m_order.clear();
    }

private:
    std::size_t m_capacity;
    QHash<QString, Value> m_values;
    std::deque<QString> m_order;
};

} // namespace cadro
