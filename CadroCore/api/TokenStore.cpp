#include "CadroCore/api/TokenStore.h"

#include "CadroCore/api/AuthRecords.h"

namespace cadro {

QString TokenStoreError::message() const
{
    return QStringLiteral("Couldn't save your sign-in securely (error %1). Please try again.").arg(status);
}

bool TokenStore::hasTokens()
{
    return accessToken().has_value() || refreshToken().has_value();
}

Expected<void, TokenStoreError> TokenStore::saveTokens(const std::optional<AuthTokens> &tokens)
{
    if (!tokens)
        return {};
    return save(tokens->accessToken, tokens->refreshToken);
}

} // namespace cadro
