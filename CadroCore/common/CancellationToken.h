#pragma once

#include <QObject>
#include <memory>

namespace cadro {

// Shared flag behind a CancellationSource and its tokens. Lives on the thread that
// created it; `cancelled` fires once.
class CancellationState : public QObject {
    Q_OBJECT
public:
    bool isCancelled() const { return m_cancelled; }
    void cancel();

signals:
    void cancelled();

private:
    bool m_cancelled = false;
};

// Handed to sleeps and REST calls so that their owner can stop them. A default token
// is never cancelled.
class CancellationToken {
public:
    CancellationToken() = default;
    explicit CancellationToken(std::shared_ptr<CancellationState> state) : m_state(std::move(state)) {}

    bool isCancelled() const { return m_state && m_state->isCancelled(); }
    bool canBeCancelled() const { return m_state != nullptr; }
    // The object whose `cancelled` signal fires; null for a token that cannot be cancelled.
    CancellationState *notifier() const { return m_state.get(); }

private:
    std::shared_ptr<CancellationState> m_state;
};

// Owner side: makes tokens and cancels them all at once.
class CancellationSource {
public:
    CancellationSource() : m_state(std::make_shared<CancellationState>()) {}
    CancellationToken token() const { return CancellationToken(m_state); }
    void cancel() { m_state->cancel(); }
    bool isCancelled() const { return m_state->isCancelled(); }

private:
    std::shared_ptr<CancellationState> m_state;
};

} // namespace cadro
