#include "CadroCore/api/KeyringCall.h"

#include <QPointer>

#include <utility>

namespace cadro {

void KeyringCall::setWait(KeyringWait wait)
{
    if (isFinished() || wait == m_wait)
        return;
    m_wait = wait;
    announce();
}

void KeyringCall::finish(Outcome outcome)
{
    if (isFinished())
        return;
    m_outcome.emplace(std::move(outcome));
    announce();
}

void KeyringCall::announce()
{
    // Cancelling may resume a waiter at once, and the waiter may drop the last reference
    // to this call: the source is swapped out first, and nothing is touched after it.
    CancellationSource ended = std::exchange(m_change, CancellationSource());
    const QPointer<KeyringCall> self(this);
    ended.cancel();
    if (self)
        emit changed();
}

} // namespace cadro
