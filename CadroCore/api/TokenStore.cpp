/*
 * Builds the storage-independent helpers on the virtual known() and save(), which a concrete store
 * supplies.
 */
#include "CadroCore/api/TokenStore.h"

#include "CadroCore/api/AuthRecords.h"

namespace cadro {

QString TokenStoreError::message() const
{
    return QStringLiteral("Couldn't save your sign-in securely (error %1). Please try again.").arg(status);
}

bool TokenStore::hasKnownTokens() const
{
    const std::optional<StoredTokens> tokens = known();
    return tokens && !tokens->isEmpty();
}

QCoro::Task<Expected<void, TokenStoreError>> TokenStore::saveTokens(std::optional<AuthTokens> tokens)
{
    // A missing record counts as success: save() is not called, so the caller sees no error.
    if (!tokens)
        co_return Expected<void, TokenStoreError>{};
    co_return co_await save(tokens->accessToken, tokens->refreshToken);
}

} // namespace cadro
