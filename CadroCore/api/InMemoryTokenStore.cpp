#include "CadroCore/api/InMemoryTokenStore.h"

namespace cadro {

InMemoryTokenStore::InMemoryTokenStore(std::optional<QString> accessToken, std::optional<QString> refreshToken)
    : m_tokens{std::move(accessToken), std::move(refreshToken)}
{
}

void InMemoryTokenStore::put(const std::optional<QString> &accessToken, const std::optional<QString> &refreshToken)
{
    if (accessToken)
        m_tokens.accessToken = accessToken;
    if (refreshToken)
        m_tokens.refreshToken = refreshToken;
}

QCoro::Task<Expected<StoredTokens, TokenStoreError>> InMemoryTokenStore::read()
{
    // A copy of type T: QCoro moves from any other lvalue it is given.
    co_return Expected<StoredTokens, TokenStoreError>(m_tokens);
}

QCoro::Task<Expected<void, TokenStoreError>> InMemoryTokenStore::save(std::optional<QString> accessToken,
                                                                      std::optional<QString> refreshToken)
{
    put(accessToken, refreshToken);
    co_return Expected<void, TokenStoreError>{};
}

QCoro::Task<> InMemoryTokenStore::clear()
{
    forget();
    co_return;
}

} // namespace cadro
