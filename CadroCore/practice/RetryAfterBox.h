#pragma once

#include <QtGlobal>
#include <mutex>
#include <optional>

namespace cadro {

// The wait the server asked for in one failed finish attempt, in milliseconds. The
// error-body observer writes it and the retry loop reads it, each under the lock; every
// attempt gets a new box, so a hint never outlives its attempt.
class RetryAfterBox {
public:
    void store(std::optional<qint64> value)
    {
        std::lock_guard lock(m_mutex);
        m_value = value;
    }
    std::optional<qint64> value() const
    {
        std::lock_guard lock(m_mutex);
        return m_value;
    }

private:
    mutable std::mutex m_mutex;
    std::optional<qint64> m_value;
};

} // namespace cadro
