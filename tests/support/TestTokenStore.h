#pragma once

#include "CadroCore/api/InMemoryTokenStore.h"

namespace cadro::test {

// An in-memory store whose saves can be made to fail, as a full or locked keyring would.
// Like the in-memory store, every operation completes at once; set-up code reads and
// writes it directly.
class TestTokenStore final : public TokenStore {
public:
    std::optional<StoredTokens> known() const override { return m_inner.known(); }
    QCoro::Task<Expected<StoredTokens, TokenStoreError>> read() override { return m_inner.read(); }
    QCoro::Task<Expected<void, TokenStoreError>> save(std::optional<QString> access,
                                                      std::optional<QString> refresh) override
    {
        return failSaves ? refuse() : m_inner.save(std::move(access), std::move(refresh));
    }
    QCoro::Task<> clear() override { return m_inner.clear(); }

    const StoredTokens &tokens() const { return m_inner.tokens(); }
    bool hasTokens() const { return m_inner.hasTokens(); }
    void put(const std::optional<QString> &access, const std::optional<QString> &refresh) { m_inner.put(access, refresh); }
    void forget() { m_inner.forget(); }

    bool failSaves = false;

private:
    static QCoro::Task<Expected<void, TokenStoreError>> refuse() { co_return Unexpected{TokenStoreError{-25299}}; }

    InMemoryTokenStore m_inner;
};

} // namespace cadro::test
