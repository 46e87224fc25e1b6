#pragma once

#include "CadroCore/api/KeyringCall.h"
#include "CadroCore/api/TokenStore.h"
#include "CadroCore/common/LiveClock.h"

#include <QObject>
#include <QString>
#include <QThreadPool>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace cadro {

class KeyringSecrets;

// The tokens in the user's keyring, through the Secret Service (see KeyringSecrets for the
// items and the failure statuses). The D-Bus calls block, so they run one after another on
// a worker thread of the store's own; the main thread only awaits them.
//
// A call that waits for the service itself is given up after `serviceBound` (on `clock`),
// failing with 324 (timed out): a Secret Service that owns its name but never answers
// costs a read a few seconds, not two D-Bus time-outs. A call that waits for the user at an
// unlock prompt is not bounded: a prompt answered later completes it, and a dismissed one
// fails it with 102.
//
// The pair read from the keyring is remembered once a read succeeds, and every write or
// clear updates that copy; a failed read is not remembered, so the next read asks again.
// Concurrent reads share one call.
class KeyringTokenStore final : public TokenStore {
public:
    static constexpr std::chrono::seconds kServiceBound{3};
    static constexpr qint32 kTimedOutStatus = 324;

    KeyringTokenStore(const QString &service, std::shared_ptr<LiveClock> clock,
                      LiveClock::Duration serviceBound = kServiceBound);
    // Stops the calls still out (dismissing a prompt) and waits for the worker.
    ~KeyringTokenStore() override;

    QString service() const { return m_service; }

    std::optional<StoredTokens> known() const override { return m_known; }
    QCoro::Task<Expected<StoredTokens, TokenStoreError>> read() override;
    QCoro::Task<Expected<void, TokenStoreError>> save(std::optional<QString> accessToken,
                                                      std::optional<QString> refreshToken) override;
    QCoro::Task<> clear() override;

private:
    using Work = std::function<KeyringCall::Outcome(const KeyringSecrets &)>;

    // Runs `work` on the worker thread and awaits its outcome within the bound.
    QCoro::Task<KeyringCall::Outcome> run(Work work);
    QCoro::Task<KeyringCall::Outcome> readOnce();

    const QString m_service;
    const QByteArray m_serviceUtf8;
    const std::shared_ptr<LiveClock> m_clock;
    const LiveClock::Duration m_serviceBound;
    std::optional<StoredTokens> m_known;
    // Counts writes, so that a read that overlapped one does not overwrite what it wrote.
    quint64 m_writes = 0;
    // The read in flight, whose outcome every concurrent reader takes (a call object used
    // only for its outcome and `changed`).
    std::shared_ptr<KeyringCall> m_reading;
    // Receives the worker's reports on the main thread; outlives every call (see ~).
    QObject m_relay;
    std::vector<std::weak_ptr<KeyringCall>> m_calls;
    QThreadPool m_worker;
};

} // namespace cadro
