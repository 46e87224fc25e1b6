#pragma once

#include "CadroCore/api/TokenStore.h"

namespace cadro {

// Keeps the tokens in memory only: for runs that must leave the user's keyring alone.
// Every operation completes at once; the pair is always known.
class InMemoryTokenStore final : public TokenStore {
public:
    explicit InMemoryTokenStore(std::optional<QString> accessToken = std::nullopt,
                                std::optional<QString> refreshToken = std::nullopt);

    std::optional<StoredTokens> known() const override { return m_tokens; }
    QCoro::Task<Expected<StoredTokens, TokenStoreError>> read() override;
    QCoro::Task<Expected<void, TokenStoreError>> save(std::optional<QString> accessToken,
                                                      std::optional<QString> refreshToken) override;
    QCoro::Task<> clear() override;

    // The same, without a coroutine: for set-up code that has no event loop to wait on.
    const StoredTokens &tokens() const { return m_tokens; }
    bool hasTokens() const { return !m_tokens.isEmpty(); }
    void put(const std::optional<QString> &accessToken, const std::optional<QString> &refreshToken);
    void forget() { m_tokens = {}; }

private:
    StoredTokens m_tokens;
};

} // namespace cadro
