#pragma once

#include "CadroCore/api/TokenStore.h"

#include <QMutex>

namespace cadro {

// Keeps the tokens in memory only: for runs that must leave the user's keyring alone.
// Safe to call from any thread; each operation is atomic.
class InMemoryTokenStore final : public TokenStore {
public:
    explicit InMemoryTokenStore(std::optional<QString> accessToken = std::nullopt,
                                std::optional<QString> refreshToken = std::nullopt);

    std::optional<QString> accessToken() override;
    std::optional<QString> refreshToken() override;
    Expected<void, TokenStoreError> save(const std::optional<QString> &accessToken,
                                         const std::optional<QString> &refreshToken) override;
    void clear() override;

private:
    QMutex m_lock;
    std::optional<QString> m_access;
    std::optional<QString> m_refresh;
};

} // namespace cadro
