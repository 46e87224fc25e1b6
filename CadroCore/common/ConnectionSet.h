#pragma once

#include <QList>
#include <QMetaObject>
#include <QObject>

#include <initializer_list>
#include <utility>

namespace cadro {

// The connections a view's presenter holds to the objects it follows, dropped together
// when it starts following other objects (or goes away). Presenters re-derive everything
// on any change of what they read, so each connection runs one callback for many signals.
class ConnectionSet {
public:
    ConnectionSet() = default;
    ConnectionSet(const ConnectionSet &) = delete;
    ConnectionSet &operator=(const ConnectionSet &) = delete;
    ~ConnectionSet() { clear(); }

    // Connects every signal of `sender` in `signalList` to `callback`, run in `context`.
    template <typename Sender, typename Signal, typename Context, typename Callback>
    void follow(const Sender *sender, std::initializer_list<Signal> signalList, const Context *context,
                Callback callback)
    {
        if (!sender)
            return;
        for (Signal signal : signalList)
            m_connections.append(QObject::connect(sender, signal, context, callback));
    }

    void clear()
    {
        for (const auto &connection : std::as_const(m_connections))
            QObject::disconnect(connection);
        m_connections.clear();
    }

private:
    QList<QMetaObject::Connection> m_connections;
};

} // namespace cadro
