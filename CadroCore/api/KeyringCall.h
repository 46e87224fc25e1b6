#pragma once

#include "CadroCore/api/TokenStore.h"
#include "CadroCore/common/CancellationToken.h"

#include <QObject>

#include <functional>
#include <optional>

namespace cadro {

// What a keyring call is waiting for: the Secret Service itself (bounded: a service that
// never answers is given up), or the user at an unlock prompt (not bounded: the answer
// may come much later and still counts).
enum class KeyringWait { Service, User };

// One call of the keyring store as the main thread sees it while the worker thread runs
// it. The worker reports through the store's relay object; the call only lives on the
// main thread. `changed` fires on every report and once more when it has finished.
class KeyringCall : public QObject {
    Q_OBJECT
public:
    using Outcome = Expected<StoredTokens, TokenStoreError>;

    explicit KeyringCall(std::function<void()> abort) : m_abort(std::move(abort)) {}

    KeyringWait wait() const { return m_wait; }
    bool isFinished() const { return m_outcome.has_value(); }
    const Outcome &outcome() const { return *m_outcome; }
    // Cancelled at every report, so that a wait for the next one can be cut short.
    CancellationToken untilChanged() const { return m_change.token(); }

    void setWait(KeyringWait wait);
    void finish(Outcome outcome);
    // Stops the worker's call (an unlock prompt is dismissed); it then finishes with an error.
    void abort() const { m_abort(); }

signals:
    void changed();

private:
    void announce();

    std::function<void()> m_abort;
    KeyringWait m_wait = KeyringWait::Service;
    std::optional<Outcome> m_outcome;
    CancellationSource m_change;
};

} // namespace cadro
